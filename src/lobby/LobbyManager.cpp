/*
 * Links the lobby's labels, panels and buttons to the wallet, the timer, the ads and the sounds.
 * Start hides the panels, registers this lobby with the timer and draws the first cash line; later
 * balance changes arrive through the subscription held between OnEnable and OnDisable. The button
 * actions sound a tap and then show a panel or pass the call on. Labels, panels and services are
 * tested before use, and a missing one just drops its step.
 */
#include "lobby/LobbyManager.h"

#include "economy/Balance.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "economy/Timer.h"
#include "lobby/Alert.h"
#include "platform/World.h"
#include "rules/Money.h"
#include "services/Admanager.h"
#include "services/AudioController.h"

void LobbyManager::OnEnable() { subscriptions_.Add(Balance::OnChanged, this, &LobbyManager::OnBalanceChanged); }

void LobbyManager::OnDisable() { subscriptions_.Clear(); }

// The cash line reads the wallet itself.
void LobbyManager::OnBalanceChanged(int64_t /*cents*/) { UpdateCoinsText(); }

void LobbyManager::Start() {
  if (alertInstance) alertInstance->gameObject().SetActive(false);
  if (store) store->SetActive(false);
  if (coinsSelection) coinsSelection->SetActive(false);
  if (settingsPanel) settingsPanel->SetActive(false);
  if (AudioController::Instance) AudioController::Instance->PlayLobbyMusic("lobby_music2");
  if (Timer::Instance) Timer::Instance->lobby = this;
  // The timer's link is what tells that a lobby shows.
  GameScreen::lobbyLink = []() -> GameScreen* {
    // Looked up through the timer on each call rather than captured, so the function holds no
    // pointer to a lobby that has gone.
    return Timer::Instance && Timer::Instance->lobby ? Timer::Instance->lobby.get() : nullptr;
  };
  if (coinsSelection)
    if (auto* panel = coinsSelection->GetComponent<CoinsDenominations>()) panel->SetValues();
  UpdateCoinsText();
}

void LobbyManager::UpdateCoinsText() {
  // Without a GameStateManager the line shows zero; 12345 cents read "CASH: $123.45".
  const int64_t cents = GameStateManager::Instance ? GameStateManager::Instance->gameCents : 0;
  if (coinsText) coinsText->SetText(kCashPrefix + keno::Money::TwoDecimals(cents));
}

void LobbyManager::UpdateBetText(const std::string& text) {
  if (betText) betText->SetText(text);
}

void LobbyManager::UpdateCreditsText(const std::string& text) {
  if (creditsText) creditsText->SetText(kCreditsPrefix + text);
}

void LobbyManager::LobbyBannerAction(int32_t index) {
  // The variant is recorded before the scene load is asked for.
  if (GameStateManager::Instance) GameStateManager::Instance->gameType = CurrentGameType(index);
  Tap();
  world().LoadScene("keno");
}

void LobbyManager::VideoAction() {
  Tap();
  if (Admanager::Instance) Admanager::Instance->ShowInterstitial();
}

// Only forwards, so that the tap sounds once.
void LobbyManager::OfferwallAction() { VideoAction(); }
void LobbyManager::InterstitialAction() { VideoAction(); }

void LobbyManager::StoreAction() {
  Tap();
  if (store) store->SetActive(true);
}

void LobbyManager::SettingsAction() {
  Tap();
  if (settingsPanel) settingsPanel->SetActive(true);
}

void LobbyManager::BonusAction() {
  Tap();
  if (Timer::Instance) Timer::Instance->ButtonClick();
}

void LobbyManager::showCoinsSelection() {
  Tap();
  if (!coinsSelection) return;
  coinsSelection->SetActive(true);
  // Start has already set the values once; they are set again at each opening to be current.
  if (auto* panel = coinsSelection->GetComponent<CoinsDenominations>()) panel->SetValues();
}

void LobbyManager::ShowAlert(const std::string& text) {
  if (!alertInstance) return;
  // The text goes in before the box shows, so an old message does not flash up.
  alertInstance->Updatetext(text);
  alertInstance->gameObject().SetActive(true);
}

bool LobbyManager::AlertShown() const { return alertInstance && alertInstance->gameObject().activeSelf(); }

void LobbyManager::ShowBonus(const std::string& text, bool pressable) {
  if (rewardText) rewardText->SetText(text);
  if (bonusButton) bonusButton->interactable = pressable;
}

void LobbyManager::Tap() {
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
}
