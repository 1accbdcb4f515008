#pragma once
// The steps of the keno draw that its two paths share: the portable path and the dispatch in
// KenoDraw.cpp, the AVX2 path in KenoDrawAvx2.cpp. Internal to those two files.
//
// Nothing here is built for a particular processor: KenoDrawAvx2.cpp includes this before it
// switches its target on, so any out-of-line copy the linker keeps runs everywhere. The AVX2
// path gets the vector code by inlining these into its own functions.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/Rng.h"
#include "rules/KenoDraw.h"
#include "rules/MarkSet.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define KENO_DRAW_AVX2 1
#endif

namespace keno::draw_detail {

// Pick i is a uniform position ("rank") in the ascending pool of the 80 - i numbers not drawn
// yet. The ranks come in eight groups (3, 3, 3, 3, 2, 2, 2, 2 ranks), each from one 32-bit
// word: multiplying the word by each pool size in turn gives the digits of
// floor(word * product / 2^32) in mixed radix, and Lemire's rejection (a leftover below
// 2^32 mod product draws the group again) keeps every rank exactly uniform and independent.
// Words are the high then the low half of each 64-bit draw, in order.
inline constexpr uint32_t kPoolSizes[KenoDraw::kBalls] = {80, 79, 78, 77, 76, 75, 74, 73, 72, 71,
                                                          70, 69, 68, 67, 66, 65, 64, 63, 62, 61};
inline constexpr int kGroups = 8;
inline constexpr int kGroupStart[kGroups + 1] = {0, 3, 6, 9, 12, 14, 16, 18, 20};

constexpr uint32_t GroupThreshold(int g) {
  uint64_t product = 1;
  for (int i = kGroupStart[g]; i < kGroupStart[g + 1]; ++i) product *= kPoolSizes[i];
  return uint32_t((uint64_t(1) << 32) % product);
}
inline constexpr uint32_t kThresholds[kGroups] = {
    GroupThreshold(0), GroupThreshold(1), GroupThreshold(2), GroupThreshold(3),
    GroupThreshold(4), GroupThreshold(5), GroupThreshold(6), GroupThreshold(7)};

struct Ranks {
  alignas(32) uint8_t r[32];  // 20 ranks, then zeros
};

// The definition: groups in order, each taking words until one is accepted. Both paths fall
// back to it when a group would draw again.
void DrawRanksOneByOne(eng::Rng& rng, Ranks& ranks);

using Balls = std::array<int32_t, KenoDraw::kBalls>;

// x / d by a multiply with m = ceil(2^16 / d): exact while x * (m d - 2^16) < 2^16, which holds
// for every x below 10 numbers times d places (checked below).
struct Reciprocals {
  uint32_t of[KenoDraw::kBalls];
  constexpr Reciprocals() : of() {
    for (uint32_t d = 1; d < KenoDraw::kBalls; ++d) of[d] = (65536 + d - 1) / d;
  }
};
inline constexpr Reciprocals kReciprocals;
constexpr bool ReciprocalsExact() {
  for (uint32_t d = 1; d < KenoDraw::kBalls; ++d)
    for (uint32_t x = 0; x < 10 * d; ++x)
      if ((x * kReciprocals.of[d]) >> 16 != x / d) return false;
  return true;
}
static_assert(ReciprocalsExact());

// Balls 1..18, the ones forcing may replace.
inline constexpr uint32_t kMiddle = ((uint32_t(1) << (KenoDraw::kBalls - 1)) - 1) & ~uint32_t(1);

// How many hits must-win forcing makes sure of: a ticket of 2 or 3 marks can never reach 4
// and stops once all are drawn. Forcing never touches the last ball, so lastBallHit still
// holds after it.
inline int32_t ForcingTarget(const MarkSet& marks) {
  return std::min(KenoDraw::kMustWinHits, marks.Count());
}

// Must-win forcing: marked numbers not drawn replace misses at positions 1..18 until the
// target is reached. A pass of the plain loop (a random pool entry, kept when it is a marked
// number not drawn yet; then a random position 1..18, kept when its ball is a miss) accepts
// every pair of such a number and such a position equally often, so each forced hit takes
// that pair directly: one rng.Range(0, numbers * positions), split as number index
// (quotient) and position index (remainder), each counted in ascending order.
// candLo/candHi: the marked numbers not drawn (bit n - 1 and n - 65); free: bit p set for each
// missed ball p in 1..18. select(x, k): the k-th set bit of x as a one-bit mask. Always
// inlined, so each path compiles it for its own processor.
template <class Select>
[[gnu::always_inline]] inline int32_t ForceHitsBody(uint64_t candLo, uint64_t candHi,
                                                    uint32_t free, int32_t hits, int32_t target,
                                                    eng::Rng& rng, Balls& balls, Select select) {
  while (hits < target) {
    const int32_t loCount = __builtin_popcountll(candLo);
    const int32_t numbers = loCount + __builtin_popcountll(candHi);
    const int32_t positions = __builtin_popcount(free);
    if (numbers == 0 || positions == 0) break;  // cannot happen for targets up to 4
    const int32_t x = rng.Range(0, numbers * positions);
    const int32_t k = int32_t((uint32_t(x) * kReciprocals.of[positions]) >> 16);
    int32_t number;
    if (k < loCount) {
      const uint64_t bit = select(candLo, k);
      candLo &= ~bit;
      number = __builtin_ctzll(bit) + 1;
    } else {
      const uint64_t bit = select(candHi, k - loCount);
      candHi &= ~bit;
      number = __builtin_ctzll(bit) + 65;
    }
    const uint64_t place = select(free, x - k * positions);
    free &= ~uint32_t(place);
    balls[size_t(__builtin_ctzll(place))] = number;
    ++hits;
  }
  return hits;
}

// The last-ball guard: while free games are pending a marked last ball trades places with a
// random position 1..19 (19 keeps it).
[[gnu::always_inline]] inline void Guard(const MarkSet& marks, bool freeSpinsPending, eng::Rng& rng,
                                         DrawResult& d) {
  if (freeSpinsPending && d.lastBallHit) {
    const int32_t q = rng.Range(1, KenoDraw::kBalls);
    std::swap(d.droppingBalls[size_t(q)], d.droppingBalls[19]);
    d.lastBallHit = marks.Has(d.droppingBalls[19]);
  }
}

#ifdef KENO_DRAW_AVX2
// The draw for processors with AVX2, BMI, BMI2 and POPCNT, in KenoDrawAvx2.cpp. Only the
// dispatch in KenoDraw.cpp calls it, once it has checked all four.
DrawResult DrawAvx2(const MarkSet& marks, bool mustWin, bool freeSpinsPending, eng::Rng& rng);
#endif

}  // namespace keno::draw_detail
