#pragma once
// What a player has played on the keno table, summed over finished games: for the stats panel
// (this visit, and all time as the store keeps it) and the driver's `stats`. A game counts
// once its balls have come to rest; a free game stakes nothing, and a free-game pot counts as
// won with the last free game, whose start pays it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace keno {

struct FinishedGame {
  int64_t stakeCents = 0;  // what the game cost (0 for a free game)
  int64_t wonCents = 0;    // what it credited to the wallet, a pot paid at its start included
  bool free = false;
};

struct PlayTotals {
  int64_t games = 0;
  int64_t stakedCents = 0;
  int64_t wonCents = 0;
  int64_t biggestWinCents = 0;  // the most one game credited
  int64_t freeGames = 0;

  void Add(const FinishedGame& game);  // sums saturate
  // Won ÷ staked; none before anything was staked.
  std::optional<double> Return() const;

  // The figures as the panel and the driver show them, in this order.
  struct Figure {
    const char* key;      // "games", "staked", "won", "biggest", "free", "return"
    const char* caption;  // "GAMES PLAYED"...
    std::string text;     // "12", "$3.40", "28.33 %", "n/a"
  };
  static constexpr int kFigures = 6;
  std::array<Figure, kFigures> Figures() const;
};

}  // namespace keno
