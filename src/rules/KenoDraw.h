#pragma once
// The keno draw: the 20 balls of a game in drop order, with the must-win forcing and the
// last-ball guard, and the ticket's quick pick. Pure functions of their inputs and the
// generator, so the table and the simulator make the same draw from the same random numbers.
//
// Random numbers, each exactly uniform, are taken in a fixed order: the 20 picks from the
// ascending pool of undrawn numbers (positions in [0, 80 - i), from four 64-bit draws cut
// into 32-bit words); then, only while forcing, one rng.Range per forced hit choosing the
// marked number and the ball it replaces together; then, only for the guard,
// rng.Range(1, 20). KenoDrawSteps.h spells out the mapping; KenoDraw.cpp draws it portably and
// picks the AVX2 path (KenoDrawAvx2.cpp) on processors that have it.
#include <array>
#include <cstdint>
#include <span>

#include "platform/Rng.h"
#include "rules/MarkSet.h"

namespace keno {

struct DrawResult {
  // Drop order: [0] falls first, [19] last. Filled by Draw (left unset by construction, which
  // would cost the simulator a zeroing per game).
  std::array<int32_t, 20> droppingBalls;
  int32_t hits = 0;               // marked numbers among the 20
  bool lastBallHit = false;       // droppingBalls[19] is marked
  int32_t hitsBeforeForcing = 0;  // marked numbers among the plain 20 picks
};

class KenoDraw {
 public:
  static constexpr int kBalls = 20;
  static constexpr int kNumbers = 80;
  static constexpr int kMustWinHits = 4;

  // Draws a game for the marked numbers.
  //  mustWin: force marked numbers into positions 1..18 until 4 are drawn; a ticket of 2 or 3
  //    marks stops once all its marks are drawn (it can never reach 4).
  //  freeSpinsPending: free games are still pending after this game's free-game step; a marked
  //    last ball is then swapped with a random position 1..19 (19 keeps it in place).
  static DrawResult Draw(const MarkSet& marks, bool mustWin, bool freeSpinsPending, eng::Rng& rng);

  // The same draw without CPU-specific instructions (Draw picks the fastest path at run time;
  // tests check that both agree).
  static DrawResult DrawPortable(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                                 eng::Rng& rng);

  // Quick pick: `count` distinct numbers 1..80 in pick order, each pick a uniform position of
  // the ascending pool of positions still free (the ticket marks them in this order).
  static std::array<int32_t, 10> QuickPick(eng::Rng& rng, int count = 10);
};

}  // namespace keno
