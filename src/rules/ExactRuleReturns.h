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
  kForced,   // must-win on: marked numbers forced in until 4 (or every mark of a 2- or 3-mark
             // ticket)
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

// Expectations per paid game (per coin bet) over a visit of the table, or in the long run:
// the figures keno-sim measures, as sums over the visit divided by its paid games.
struct RuleFigures {
  double won = 0;           // coins credited: immediate wins and doubled pots
  double paidFaceWon = 0;   // wins of paid games at face value
  double mustWinExtra = 0;  // forced games' wins less what their plain draw would have paid
  double winningGames = 0;  // games (paid or free) that win more than 0
  double games = 0;         // paid and free
  double freeGames = 0;
  double awards = 0;        // free-game awards, retriggers included
  double mustWinGames = 0;  // draws made with must-win on

  double TotalReturn() const { return won; }
  double HitFrequency() const { return games > 0 ? winningGames / games : 0; }
  double FreeGameReturn() const { return won - paidFaceWon; }
  double MustWinReturn() const { return mustWinExtra; }
  double AwardRate() const { return awards; }

  RuleFigures& operator+=(const RuleFigures& o);
  RuleFigures& operator*=(double k);
};

struct RuleSwitches {
  bool mustWin = true;    // the must-win rule
  bool freeGames = true;  // last-ball awards of free games
};

// The table's rules for one ticket size and paytable entry. A visit starts fresh (must-win
// off, no games counted), draws its counter uniformly from 5..8, plays `paidGames` paid games
// and then every free game still pending, as keno-sim's visits do.
//
// The state between paid games is the must-win count and flag. A paid game either leads to the
// next such state or awards free games; free games never force (a paying game switched must-win
// off, and the counter switches it off while they are pending) and their outcomes do not depend
// on the state, so what a run of free games wins is a constant, and only where it leaves the
// count needs a chain: a guarded game either steps one free game down or, awarding, adds 12, so
// leaving a level is a fixed point over the count, solved by iteration.
class ExactRules {
 public:
  static constexpr int kFirstCounter = 5, kLastCounter = 8;
  static constexpr int64_t kLongRun = 0;  // as a visit length: the limit of ever longer visits

  ExactRules(const PaytableEntry& entry, int marks, RuleSwitches switches = {});

  // A visit of `paidGames` paid games (kLongRun: the limit), for one counter value, or averaged
  // over the four.
  RuleFigures Visit(int64_t paidGames, int counter) const;
  RuleFigures Visit(int64_t paidGames) const;

  int Marks() const { return marks_; }

 private:
  static constexpr int kMaxStates = 2 * kLastCounter;  // must-win count 0..counter-1, flag
  struct Chain {
    int states = 0;
    std::array<std::array<double, kMaxStates>, kMaxStates> move{};  // [from][to]
    std::array<RuleFigures, kMaxStates> game{};  // what a paid game from each state adds
    std::array<double, kMaxStates> stationary{};
  };
  Chain chains_[kLastCounter - kFirstCounter + 1];
  int marks_ = 0;
};

}  // namespace keno
