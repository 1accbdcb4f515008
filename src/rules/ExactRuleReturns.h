#pragma once
// The exact return of the keno table with every rule in force: must-win forcing with its
// per-visit counter, the last-ball guard while free games are pending, 12 free games whose pot
// (the awarding game's win included) is paid doubled, and retriggers. The draw's outcome
// distributions come from counting, and the rule state is a small Markov chain; the simulator
// plays the same rules and must agree within its standard error.
#include <array>
#include <cstdint>

#include "rules/Paytable.h"

namespace keno {

enum class DrawKind {
  kPlain,    // 20 of 80, nothing changed
  kForced,   // must-win on: marked numbers forced in until 4 (or every mark of a 2- or 3-mark ticket)
  kGuarded,  // free games pending: a marked last ball trades places with a random ball 1..19
};

// The chance of every (hits, last ball is a hit) pair of one draw.
struct DrawOdds {
  std::array<std::array<double, 2>, 11> p{};  // [hits 0..10][last ball hit]

  double Hits(int h) const { return p[size_t(h)][0] + p[size_t(h)][1]; }
  double LastBallHit() const {
    double s = 0;
    for (const auto& cell : p) s += cell[1];
    return s;
  }

  // Exact for 2..10 marks: the pool draw puts every ordering of the 20 numbers equally often,
  // so the last ball is marked with chance hits / 20, and forcing never touches it.
  static DrawOdds For(int marks, DrawKind kind);
};

}  // namespace keno
