#include "rules/ExactReturns.h"

namespace keno {
namespace {

uint64_t Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  if (k > n - k) k = n - k;
  // Each partial product is itself a binomial coefficient, so the division is exact; the
  // 128-bit product keeps C(80, 20) (about 3.5e18) from overflowing on the way.
  __extension__ using U128 = unsigned __int128;
  uint64_t c = 1;
  for (int i = 1; i <= k; ++i) c = uint64_t(U128(c) * uint64_t(n - k + i) / uint64_t(i));
  return c;
}

}  // namespace

uint64_t ExactReturns::Ways(int marks, int hits) {
  return Choose(marks, hits) * Choose(80 - marks, 20 - hits);
}

uint64_t ExactReturns::Draws() { return Choose(80, 20); }

double ExactReturns::HitProbability(int marks, int hits) {
  return double(Ways(marks, hits)) / double(Draws());
}

ExactReturn ExactReturns::For(const PaytableEntry& entry, int marks) {
  ExactReturn r;
  for (int h = 0; h <= 10 && h <= marks; ++h) {
    const double p = HitProbability(marks, h);
    r.hitProbability[size_t(h)] = p;
    const int row = entry.RowFor(h);
    if (row < 0) continue;
    const double win = double(entry.WinCoins(row));
    r.baseReturn += p * win;
    if (win > 0) r.hitFrequency += p;
  }
  return r;
}

}  // namespace keno
