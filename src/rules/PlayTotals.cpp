/*
 * Folds finished games one by one into saturating totals and turns those into display text; the
 * return is derived on request, never stored.
 */
#include "rules/PlayTotals.h"

#include <algorithm>

#include "rules/KenoOdds.h"
#include "rules/Money.h"

namespace keno {

void PlayTotals::Add(const FinishedGame& game) {
  games = Money::SaturatingAdd(games, 1);
  stakedCents = Money::SaturatingAdd(stakedCents, game.stakeCents);
  wonCents = Money::SaturatingAdd(wonCents, game.wonCents);
  biggestWinCents = std::max(biggestWinCents, game.wonCents);
  if (game.free) freeGames = Money::SaturatingAdd(freeGames, 1);
}

// 340 cents won on 1200 staked gives about 0.2833. Free games alone leave the stake at zero, so
// even with winnings there is no ratio and Figures shows "n/a".
std::optional<double> PlayTotals::Return() const {
  if (stakedCents <= 0) return std::nullopt;
  return double(wonCents) / double(stakedCents);
}

std::array<PlayTotals::Figure, PlayTotals::kFigures> PlayTotals::Figures() const {
  const auto r = Return();
  // BuildStatsPanel names its labels after these keys, so changing one renames scene objects.
  return {{
      {"games", "GAMES PLAYED", std::to_string(games)},
      {"staked", "STAKED", "$" + Money::TwoDecimals(stakedCents)},
      {"won", "WON", "$" + Money::TwoDecimals(wonCents)},
      {"biggest", "BIGGEST WIN", "$" + Money::TwoDecimals(biggestWinCents)},
      {"free", "FREE GAMES", std::to_string(freeGames)},
      {"return", "RETURN SO FAR", r ? Odds::Percent(*r) : "n/a"},
  }};
}

}  // namespace keno
