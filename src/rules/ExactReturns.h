#pragma once
// Exact odds of a plain keno game (20 of 80 drawn, no must-win, no free games) from the
// hypergeometric distribution, and the return and hit frequency a paytable entry gives with
// them. The simulator and the return tables compare their measurements against these.
#include <array>
#include <cstdint>

#include "rules/Paytable.h"

namespace keno {

struct ExactReturn {
  double baseReturn = 0;                    // expected win per coin bet
  double hitFrequency = 0;                  // chance that a game wins something
  std::array<double, 11> hitProbability{};  // by hit count 0..10
};

class ExactReturns {
 public:
  // Ways to catch `hits` of `marks` numbers among the 20 drawn: C(marks, hits) *
  // C(80 - marks, 20 - hits), out of Draws() equally likely draws. Exact in 64 bits.
  static uint64_t Ways(int marks, int hits);
  static uint64_t Draws();  // C(80, 20)
  static double HitProbability(int marks, int hits);

  // The entry as the table pays it for `marks` numbers (0 hits never pays).
  static ExactReturn For(const PaytableEntry& entry, int marks);
};

}  // namespace keno
