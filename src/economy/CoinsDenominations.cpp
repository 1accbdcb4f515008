/*
 * Keeps the chosen coin index inside the list, in the settings and on the showing screen.
 * SetValues fills the panel's coin list first, because SetDefaultDenomination loops over it to
 * mark what the wallet can pay for. That path and SetSelectedDenomination both end in SendLines,
 * which writes the coin's label and the wallet counted in that coin; only a selection also stores
 * the pick and closes the panel.
 */
#include "economy/CoinsDenominations.h"

#include <string>

#include "economy/GameScreen.h"
#include "economy/GameStateManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "rules/Money.h"
#include "services/AudioController.h"

namespace {

constexpr char kDefaultCoinsKey[] = "defaultCoins";
const eng::Color kAffordable = eng::Colors::Red;
const eng::Color kTooDear = eng::Colors::White;

int32_t InList(int32_t index) {
  return index >= 0 && index < int32_t(keno::Money::kCoinCents.size()) ? index : CoinsDenominations::kDefaultIndex;
}

int64_t Wallet() { return GameStateManager::Instance ? GameStateManager::Instance->gameCents : 0; }

// A stored integer ignores the fallback, so both reads agree. A value of another type answers each
// fallback, 0 and then 1, and the reads differ. An absent key would look the same, so callers test
// HasKey first.
bool StoredAsInt(const eng::Settings& settings) {
  return settings.GetInt(kDefaultCoinsKey, 0) == settings.GetInt(kDefaultCoinsKey, 1);
}

}  // namespace

int32_t CoinsDenominations::StoredIndex(const eng::Settings& settings) {
  // An absent key answers 0 only until SetValues runs, which stores kDefaultIndex for it.
  if (!settings.HasKey(kDefaultCoinsKey)) return 0;
  if (!StoredAsInt(settings)) return kDefaultIndex;
  return InList(settings.GetInt(kDefaultCoinsKey));
}

void CoinsDenominations::StoreIndex(eng::Settings& settings, int32_t index) {
  settings.SetInt(kDefaultCoinsKey, InList(index));
  settings.Save();
}

std::string CoinsDenominations::StoredIndexProblem(const eng::Settings& settings) {
  if (!settings.HasKey(kDefaultCoinsKey)) return {};
  const std::string use = "; the coin value at index " + std::to_string(kDefaultIndex) + " is used";
  if (!StoredAsInt(settings)) return std::string("coins: stored \"") + kDefaultCoinsKey + "\" is not an integer" + use;
  const int32_t v = settings.GetInt(kDefaultCoinsKey);
  // InList changes only an index outside the list: 16 comes back as 3, while 15 stays 15.
  if (InList(v) != v)
    return std::string("coins: stored \"") + kDefaultCoinsKey + "\" " + std::to_string(v) + " is outside 0-15" + use;
  return {};
}

int64_t CoinsDenominations::CoinCentsAt(int32_t index) const {
  // Never zero or less: amounts are divided by it.
  if (index >= 0 && size_t(index) < coinCents.size() && coinCents[size_t(index)] > 0) return coinCents[size_t(index)];
  return keno::Money::CoinCents(index);
}

void CoinsDenominations::SetValues() {
  coinCents.assign(keno::Money::kCoinCents.begin(), keno::Money::kCoinCents.end());
  eng::Settings& s = world().settings();
  int32_t index = kDefaultIndex;
  if (s.HasKey(kDefaultCoinsKey)) {
    index = StoredIndex(s);
    // Once per panel and bad value, not at every opening of the panel.
    const std::string problem = StoredIndexProblem(s);
    if (!problem.empty() && problem != reportedProblem_) eng::Debug::LogError(problem);
    // A good value empties this, so the same bad value is logged again if it returns.
    reportedProblem_ = problem;
  } else {
    s.SetInt(kDefaultCoinsKey, kDefaultIndex);
    s.Save();
  }
  if (GameScreen* screen = GameScreen::Showing()) screen->SetCoinIndex(index);
  SetDefaultDenomination(index);
}

void CoinsDenominations::SetDefaultDenomination(int32_t index) {
  index = InList(index);
  const int64_t wallet = Wallet();
  for (size_t k = 0; k < coinCents.size(); ++k) {
    // A coin equal to the wallet still counts as affordable: with 100 cents the 100-cent coin
    // stays enabled and the next larger one does not.
    const bool affordable = coinCents[k] <= wallet;
    if (k < allButtons.size() && allButtons[k]) allButtons[k]->interactable = affordable;
    if (k < allTexts.size() && allTexts[k]) allTexts[k]->SetColor(affordable ? kAffordable : kTooDear);
  }
  // At index 3, a $1 coin, a wallet of 2500 cents is sent as 25 credits.
  SendLines(index, keno::Money::CoinsIn(wallet, CoinCentsAt(index)));
}

void CoinsDenominations::SetSelectedDenomination(int32_t index) {
  index = InList(index);
  const int64_t credits = keno::Money::CoinsIn(Wallet(), CoinCentsAt(index));
  if (GameScreen* screen = GameScreen::Showing()) screen->SetCoinIndex(index);
  SendLines(index, credits);
  eng::Settings& s = world().settings();
  s.SetInt(kDefaultCoinsKey, index);
  s.Save();
  Dismiss();
}

void CoinsDenominations::OpenStore() {
  if (GameScreen* screen = GameScreen::Showing()) screen->ShowStore();
  Dismiss();
}

void CoinsDenominations::Dismiss() {
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
  gameObject().SetActive(false);
}

void CoinsDenominations::SendLines(int32_t index, int64_t credits) {
  // Both callers pass an index already through InList, so the cast never sees a negative; an index
  // without a text gives an empty label.
  const std::string label =
      size_t(index) < allTexts.size() && allTexts[size_t(index)] ? allTexts[size_t(index)]->text : std::string();
  const std::string digits = std::to_string(credits);
  if (GameScreen* screen = GameScreen::Showing()) {
    screen->UpdateBetText(label);
    screen->UpdateCreditsText(digits);
  }
}
