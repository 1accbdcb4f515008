#include "rules/Money.h"

#include <cmath>
#include <cstdio>

namespace keno {

int64_t Money::CoinCents(int32_t index) {
  if (index < 0 || index >= int32_t(kCoinCents.size())) index = kDefaultCoinIndex;
  return kCoinCents[size_t(index)];
}

float Money::CentsToCash(int64_t cents) {
  // int64 to double is exact up to 2^53 cents, far beyond what play reaches.
  return float(double(cents) / 100.0);
}

int64_t Money::CashToCents(float cash) {
  return SaturatingTruncate<int64_t>(std::round(double(cash) * 100.0));
}

bool Money::SameWallet(int64_t cents, float cash) {
  const float exact = CentsToCash(cents);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  return cash == exact || cash == std::nextafter(exact, kInf) || cash == std::nextafter(exact, -kInf);
}

std::string Money::TwoDecimals(int64_t cents) {
  // Magnitude in unsigned arithmetic: the most negative int64 has no positive counterpart.
  const uint64_t magnitude = cents < 0 ? 0 - uint64_t(cents) : uint64_t(cents);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", cents < 0 ? "-" : "", (unsigned long long)(magnitude / 100),
                (unsigned long long)(magnitude % 100));
  return buf;
}

}  // namespace keno
