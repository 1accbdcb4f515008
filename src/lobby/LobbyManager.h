#pragma once
// The lobby screen: the cash, bet and credit lines, the free bonus button, the store and
// coin-value panels, the ad and settings buttons and the game banners. One per lobby scene; it
// links itself to the free bonus timer when it starts, and from then on the wallet, the coin
// panel, the store and the rewards address it (through that link) until the scene goes.
#include <cstdint>
#include <string>

#include "lobby/LobbyScreen.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class Alert;

class LobbyManager : public eng::Component, public LobbyScreen {
 public:
  eng::Ref<eng::GameObject> store;
  eng::Ref<eng::GameObject> coinsSelection;  // carries CoinsDenominations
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
  void UpdateCoinsText() override;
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
  void StoreAction() override;
  void SettingsAction();
  void BonusAction();
  void showCoinsSelection();
  void ShowAlert(const std::string& text);

  void Start() override;
  const char* TypeName() const override { return "LobbyManager"; }

 private:
  void Tap();
};
