#pragma once
// The keno table's all-time totals in the settings store: one key per figure, each an int64 as
// decimal text (the store's integers are 32-bit). The keno controller adds every finished game
// in the batch that pays it, so the totals and the wallet never disagree after a crash.
#include <string>

#include "rules/PlayTotals.h"

namespace eng {
class Settings;
}

struct LifetimeStats {
  static constexpr const char* kGamesKey = "statsGames";
  static constexpr const char* kStakedKey = "statsStakedCents";
  static constexpr const char* kWonKey = "statsWonCents";
  static constexpr const char* kBiggestKey = "statsBiggestWinCents";
  static constexpr const char* kFreeGamesKey = "statsFreeGames";

  // The stored totals; a key that is missing reads 0, one that is not a whole number (a damaged
  // or edited file) reads 0 too and `problem` names it, for the log.
  static keno::PlayTotals Load(const eng::Settings& settings, std::string* problem = nullptr);
  static void Store(eng::Settings& settings, const keno::PlayTotals& totals);
  // Load, add the game, store.
  static void Add(eng::Settings& settings, const keno::FinishedGame& game);
};
