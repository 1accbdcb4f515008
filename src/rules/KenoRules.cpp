/*
 * Resets the state for a visit, picks the next step from what BeginGame and Payout left in it, and
 * builds the alert texts.
 */
#include "rules/KenoRules.h"

namespace keno {

void KenoRules::StartVisit(KenoState& s, eng::Rng& rng) {
  s = KenoState{};
  s.mustWinCounter = rng.Range(5, 9);
}

FollowUp KenoRules::ChooseFollowUp(const KenoState& s) {
  // isAutoSpin is also set while free games run, so it counts here only once none are left.
  if (s.isAutoSpin && s.freeSpins == 0) return FollowUp::kStartAutoSpin;
  if (s.freeSpins <= 0) return FollowUp::kEnableButtons;
  // Payout sets this only when an award finds no free games pending; an award during a run goes on
  // without a new celebration.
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

std::string KenoRules::ResumeAlertText(int32_t freeSpins, int64_t potCoins, bool potPaid) {
  std::string text = "Welcome back! Free Spins left: " + std::to_string(freeSpins) + ". ";
  if (potPaid) return text + "Your 2X pot was paid.";
  return text + "Pot so far: " + std::to_string(potCoins) + " Credits, paid 2X.";
}

}  // namespace keno
