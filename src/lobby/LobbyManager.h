#pragma once
// The lobby screen: the cash, bet and credit lines, the free bonus button, the store and
// coin-value panels, the ad and settings buttons and the game banners. One per lobby scene; it
// links itself to the free bonus timer when it starts, and from then on it is the screen showing
// (GameScreen) for the wallet, the coin panel, the store and the rewards until the scene goes.
// Its cash line follows the balance signal while it is active.
#include <cstdint>
#include <string>

#include "economy/GameScreen.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Subscriptions.h"
#include "platform/Widgets.h"

class Alert;

class LobbyManager : public eng::Component, public GameScreen {
 public:
  eng::Ref<eng::GameObject> store;
  eng::Ref<eng::GameObject> coinsSelection;  // carries CoinsDenominations
  eng::Ref<eng::GameObject> settingsPanel;   // carries SettingsPanel
  eng::Ref<eng::Text> rewardText;
  eng::Ref<eng::Button> bonusButton;
  eng::Ref<eng::Text> coinsText;
  eng::Ref<eng::Text> betText;
  eng::Ref<eng::Text> creditsText;
  eng::Ref<Alert> alertInstance;
  int32_t coinIndex = 0;

  static constexpr const char* kCashPrefix = "CASH: $";
  static constexpr const char* kCreditsPrefix = "CREDITS ";

  // Cash line: "CASH: $" and the wallet with two decimals.
  void UpdateCoinsText();
  void UpdateBetText(const std::string& text) override;
  // Credit line: "CREDITS " and the text.
  void UpdateCreditsText(const std::string& text) override;
  void SetCoinIndex(int32_t index) override { coinIndex = index; }

  // Game banner: records the variant in the wallet and opens the keno table.
  void LobbyBannerAction(int32_t index);
  // The three ad buttons offer a rewarded video when one is available.
  void VideoAction();
  void OfferwallAction();
  void InterstitialAction();
  void StoreAction();
  // Opens the settings panel.
  void SettingsAction();
  void BonusAction();
  void showCoinsSelection();
  void ShowAlert(const std::string& text) override;

  // ---- the screen showing ----
  bool AlertShown() const override;
  // The coin panel's store button opens the store as the lobby's own button does, with its tap.
  void ShowStore() override { StoreAction(); }
  // The free bonus button: its countdown or "Collect Now", and whether it can be pressed.
  void ShowBonus(const std::string& text, bool pressable) override;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  const char* TypeName() const override { return "LobbyManager"; }

 private:
  eng::Subscriptions subscriptions_;  // what OnEnable adds, in its order
  void Tap();
  void OnBalanceChanged(int64_t cents);
};
