// The splash and the lobby as built: the objects the driver, the tests and the desktop keys find
// by name (docs/objects-lobby.md).
#include "scenes/SceneFixture.h"

namespace {

using LobbySceneTest = scenes_test::SceneFixture;

const std::vector<std::string> kKept = {"GameStateManager", "AudioController", "Timer", "IAPManager", "Admanager"};

TEST_F(LobbySceneTest, EveryDocumentedSplashObjectExists) {
  Load("splash");
  std::vector<std::string> names = {"Splash", "Logo", "Subtitle", "Footer", "PlayButton", "PlayButton/Label",
                                    "SplashLoader", "NotificationsManager"};
  names.insert(names.end(), kKept.begin(), kKept.end());
  for (const auto& n : names) EXPECT_NE(FindAny(n), nullptr) << n;
  EXPECT_FALSE(Active("PlayButton"));  // until two seconds have passed
}

TEST_F(LobbySceneTest, EveryDocumentedLobbyObjectExists) {
  Load("Lobby");
  std::vector<std::string> names = {
      "Lobby", "Lobby/SafeArea", "TopBar", "coinsText", "betText", "creditsText", "CoinButton", "StoreButton",
      "SettingsButton", "Logo", "KenoBanner", "BonusButton", "rewardText", "VideoButton", "OfferwallButton",
      "InterstitialButton", "LobbyManager", "CoinPanel/StoreButton", "CoinPanel/CloseButton",
      "StorePanel/VideoButton", "StorePanel/CloseButton", "AlertBox/alerttext", "AlertBox/CloseButton"};
  names.insert(names.end(), kKept.begin(), kKept.end());
  for (int i = 0; i < 16; ++i) names.push_back("CoinPanel/Coin " + std::to_string(i) + "/Label");
  for (int i = 0; i < 6; ++i) {
    names.push_back("StorePanel/Pack " + std::to_string(i) + "/Coins");
    names.push_back("StorePanel/Pack " + std::to_string(i) + "/Price/Label");
  }
  for (const auto& n : names) EXPECT_NE(FindAny(n), nullptr) << n;
  // The lobby's controller hides the panels when it starts.
  for (const char* n : {"CoinPanel", "StorePanel", "AlertBox"}) EXPECT_FALSE(Active(n)) << n;
  // The plain names find the lobby's own buttons, not the store panel's.
  EXPECT_EQ(Obj("VideoButton").parent()->name, "AdArea");
  EXPECT_EQ(Obj("StoreButton").parent()->name, "TopBar");
}

}  // namespace
