#include "rules/KenoRules.h"

#include "rules/Money.h"

namespace keno {

void KenoRules::StartVisit(KenoState& s, eng::Rng& rng) {
  s = KenoState{};
  s.mustWinCounter = rng.Range(5, 9);
}

GameStart KenoRules::BeginGame(KenoState& s) {
  GameStart g;
  s.gotBonusSpins = false;

  s.matchesPlayed += 1;
  s.lastBallBonus = false;
  if (s.matchesPlayed >= s.mustWinCounter) {
    s.mustWin = !(s.freeSpins > 0);  // free games already give the player a run
    s.matchesPlayed = 0;
  }

  if (s.freeSpins > 0) {
    s.freeSpins -= 1;
    g.usedFreeGame = true;
    if (s.freeSpins == 0) {
      // The pot is paid before the last free game is drawn; that game pays at single value.
      g.lastFreeGame = true;
      CancelAutoSpin(s);
      g.potCoins = s.winAmtInFreeSpins;
      g.potPaidCoins = s.winAmtInFreeSpins * 2;
      s.winAmtInFreeSpins = 0;
    }
  }

  s.hits = 0;
  g.freeSpinsPending = s.freeSpins > 0;
  return g;
}

PayoutResult KenoRules::Payout(KenoState& s, const PaytableEntry& entry, int32_t currentBet,
                               float coinValue) {
  PayoutResult p;
  if (s.hits < 1) return p;  // a 0 in the table is shown, never paid
  const int row = entry.RowFor(s.hits);
  if (row < 0) return p;

  p.pays = true;
  p.row = row;
  p.winCoins = entry.WinAtBet(row, currentBet);
  if (s.lastBallBonus) {
    p.awardedFreeGames = true;
    if (s.freeSpins == 0) s.gotBonusSpins = true;
    s.freeSpins += kFreeGamesAwarded;
  }
  if (s.freeSpins > 0) {
    p.toPot = true;
    s.winAmtInFreeSpins += p.winCoins;
  } else {
    p.creditNow = true;
    p.winCredits = Money::WinCredits(coinValue, p.winCoins);
  }
  s.mustWin = false;
  s.matchesPlayed = 0;
  return p;
}

FollowUp KenoRules::ChooseFollowUp(const KenoState& s) {
  if (s.isAutoSpin && s.freeSpins == 0) return FollowUp::kStartAutoSpin;
  if (s.freeSpins <= 0) return FollowUp::kEnableButtons;
  if (s.gotBonusSpins) return FollowUp::kCelebrateFreeGames;
  return FollowUp::kNextFreeGame;
}

bool KenoRules::StartAutoSpin(KenoState& s) {
  if (s.freeSpins > 0) return false;
  s.isAutoSpin = true;
  return true;
}

std::string KenoRules::FreeSpinsText(int32_t freeSpins) {
  return "Free Spins: " + std::to_string(freeSpins);
}

std::string KenoRules::PotAlertText(int64_t potCoins) {
  return "Congratulations! You Won 2 * " + std::to_string(potCoins) + " = " +
         std::to_string(potCoins * 2) + " Credits";
}

}  // namespace keno
