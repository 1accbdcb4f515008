#pragma once
// Plays the keno table's rules over many games, as a visitor of the table would: each visit
// draws its must-win counter, quick-picks its marks, and plays a number of paid games plus
// every free game they award (the table locks its buttons until free games run out, so a
// visit never ends inside them). It calls the same KenoRules and KenoDraw as the table.
//
// Work is cut into chunks of whole visits, each with its own generator seeded from the seed,
// the mark count and the chunk number, and the chunks are summed in order: the figures are
// the same for a given seed whatever the number of threads.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "rules/Paytable.h"

namespace keno {

struct SimOptions {
  int32_t marks = 8;          // 2..10
  int64_t games = 1'000'000;  // paid games
  int32_t bet = 1;            // coins per game
  uint64_t seed = 1;
  int threads = 0;        // 0: every core
  int64_t visit = 100;    // paid games per visit of the table
  bool mustWin = true;    // the must-win rule
  bool freeGames = true;  // last-ball awards of free games
  bool repick = false;    // quick-pick new marks before every paid game, not per visit
};

struct SimResult {
  int32_t marks = 0;
  int64_t paidGames = 0;
  int64_t freeGames = 0;
  int64_t visits = 0;
  int64_t staked = 0;        // coins
  int64_t won = 0;           // coins credited: immediate wins and doubled pots
  int64_t paidFaceWon = 0;   // wins of paid games at face value (before any pot doubling)
  int64_t mustWinExtra = 0;  // what forcing added to the forced games' wins, at face value
  int64_t winningGames = 0;  // games (paid or free) whose win was above 0
  int64_t awards = 0;        // free-game awards
  int64_t mustWinGames = 0;  // draws made with must-win on
  int64_t largestWin = 0;    // largest single credit in coins (a win or a paid pot)
  std::array<int64_t, 11> hitCounts{};  // games by hit count
  // Paying games by hit count, a game whose win went to the pot counted twice (the pot is paid
  // doubled): the return is the sum of these times each row's pay, over the stake.
  std::array<int64_t, 11> paysByHits{};
  double totalReturn = 0;    // won / staked
  // Of totalReturn, from the spread between chunks; NaN (unknown) when fewer than two chunks
  // were played, as with a single visit: one sample has no spread.
  double standardError = std::numeric_limits<double>::quiet_NaN();
  double seconds = 0;        // wall time
  double cpuSeconds = 0;     // processor time of the playing threads, summed
  int threads = 0;

  int64_t Games() const { return paidGames + freeGames; }
  double HitFrequency() const { return Games() ? double(winningGames) / double(Games()) : 0; }
  // Return from free games: everything credited beyond the paid games' face-value wins.
  double FreeGameReturn() const { return staked ? double(won - paidFaceWon) / double(staked) : 0; }
  double MustWinReturn() const { return staked ? double(mustWinExtra) / double(staked) : 0; }
  double AwardRate() const { return paidGames ? double(awards) / double(paidGames) : 0; }
  // What a pay of one coin (per coin bet) for `hits` hits adds to the return.
  double ReturnPerCoin(int hits) const {
    return paidGames ? double(paysByHits[size_t(hits)]) / double(paidGames) : 0;
  }
};

class KenoSimulator {
 public:
  // `progress`, when given, is called from the calling thread now and then with the paid
  // games finished so far.
  static SimResult Run(const Paytable& table, const SimOptions& options,
                       const std::function<void(int64_t)>& progress = {});
};

}  // namespace keno
