// The splash screen and the lobby on the real scenes: the play button's timing, the lobby's
// lines on a first launch, its buttons, the alert box, and which screen the app addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameStateManager.h"
#include "economy/Timer.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyManager.h"
#include "economy/GameScreen.h"
#include "services/Admanager.h"
#include "services/AudioController.h"
#include "services/NotificationsManager.h"

namespace {

using lobby_test::LobbyFixture;

// Walks the real scenes from splash to lobby to table and reads back texts, active flags, sound
// lines and stored settings. Most tests enter through GoToLobby, which passes the splash, where
// the objects that outlive scene changes first appear. Those objects are the shared state:
// GameStateManager holds the money in cents, and Timer holds the link through which tests reach
// the LobbyManager. Sounds() empties its log, so a call before a tap discards earlier lines.
float Alpha(eng::GameObject& o) { return o.GetComponent<eng::Image>()->color.a; }

TEST_F(LobbyFixture, ThePlayButtonShowsFromTwoSecondsAndFadesIn) {
  Load("splash");
  EXPECT_EQ(Sounds().back(), "source 5 play splash loop");
  // Looked up while the button is still hidden, and not used again once the tap leaves the splash.
  eng::GameObject* play = nullptr;
  for (const auto& root : world->roots())
    if (root->name == "Splash") play = root->FindChild("PlayButton");
  ASSERT_NE(play, nullptr);
  Seconds(1.9);
  EXPECT_FALSE(play->activeInHierarchy());
  EXPECT_EQ(Alpha(*play), 0.0f);
  Seconds(0.15);
  ASSERT_TRUE(play->activeInHierarchy());
  // The clock stands at 2.05 s, so the fade has barely begun; one second later it must be
  // complete.
  EXPECT_LT(Alpha(*play), 0.2f);
  Seconds(1.0);
  EXPECT_EQ(Alpha(*play), 1.0f);
  EXPECT_EQ(play->FindChild("Label")->GetComponent<eng::Text>()->color.a, 1.0f);
  // It waits for the player however long it takes.
  Seconds(600);
  EXPECT_EQ(world->activeSceneName(), "splash");
  Sounds();
  Tap("PlayButton");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"source 1 play tap"});
  Frames(1);
  EXPECT_EQ(world->activeSceneName(), "Lobby");
}

TEST_F(LobbyFixture, TheSplashBringsTheSixObjectsKeptForTheRun) {
  Load("splash");
  EXPECT_TRUE(GameStateManager::Instance);
  EXPECT_TRUE(AudioController::Instance);
  EXPECT_TRUE(Timer::Instance);
  EXPECT_TRUE(Admanager::Instance);
  Seconds(2.1);
  Tap("PlayButton");
  Frames(2);
  Tap("KenoBanner");
  Frames(2);
  Tap("LobbyButton");
  Frames(2);
  int wallets = 0, schedulers = 0;
  for (const auto& root : world->roots()) {
    // A root on its way out can still be in the list and must not count as a second copy. The
    // route loads the lobby twice, so a copy left behind by a scene load would show up here.
    if (root->IsDestroying()) continue;
    if (root->GetComponent<GameStateManager>()) ++wallets;
    if (root->GetComponent<NotificationsManager>()) ++schedulers;
  }
  EXPECT_EQ(wallets, 1);
  EXPECT_EQ(schedulers, 1);
}

TEST_F(LobbyFixture, AFirstLaunchShowsTwentyFiveDollarsAndTwentyFiveCredits) {
  GoToLobby();
  EXPECT_EQ(TextOf("coinsText"), "CASH: $25.00");
  EXPECT_EQ(TextOf("betText"), "$1");
  // 2500 cents at the opening coin value of $1 make 25 credits.
  EXPECT_EQ(TextOf("creditsText"), "CREDITS 25");
  EXPECT_FALSE(Active("AlertBox"));
  EXPECT_FALSE(Active("StorePanel"));
  EXPECT_FALSE(Active("CoinPanel"));
  const std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(sounds.back(), "source 5 play lobby_music2 loop");
  // The wallet is written only when it changes or the app quits.
  EXPECT_FALSE(world->settings().HasKey("gameCoins"));
  // Unlike the wallet, the coin choice is already stored at this point.
  EXPECT_EQ(world->settings().GetInt("defaultCoins"), 3);
}

TEST_F(LobbyFixture, TheLobbyIsOnScreenExactlyWhileItsLinkIsLive) {
  EXPECT_EQ(GameScreen::Lobby(), nullptr);
  GoToLobby();
  ASSERT_TRUE(Timer::Instance->lobby);
  EXPECT_EQ(GameScreen::Lobby(), Timer::Instance->lobby.get());
  GoToTable();
  EXPECT_EQ(GameScreen::Lobby(), nullptr);
}

TEST_F(LobbyFixture, TheCoinPanelOpensFilledAndItsChoiceReachesTheLines) {
  GoToLobby();
  Tap("CoinButton");
  ASSERT_TRUE(Active("CoinPanel"));
  EXPECT_TRUE(ButtonOf("Coin 5").interactable);
  EXPECT_FALSE(ButtonOf("Coin 6").interactable);
  Tap("Coin 2");
  EXPECT_FALSE(Active("CoinPanel"));
  EXPECT_EQ(TextOf("betText"), "$0.25");
  // The cash is unchanged, but $25.00 at $0.25 a coin makes 100 credits.
  EXPECT_EQ(TextOf("creditsText"), "CREDITS 100");
  EXPECT_EQ(Timer::Instance->lobby->coinIndex, 2);
  Tap("CoinButton");
  Tap("CoinPanel/StoreButton");
  EXPECT_FALSE(Active("CoinPanel"));
  EXPECT_TRUE(Active("StorePanel"));
}

TEST_F(LobbyFixture, TheKenoBannerRecordsItsVariantAndOpensTheTable) {
  GoToLobby();
  // Starts from another variant, so that kNone below can only come from the tap. It is checked
  // before the next frame, while the lobby is still showing.
  GameStateManager::Instance->gameType = CurrentGameType::kDeucesWild;
  Sounds();
  Tap("KenoBanner");
  EXPECT_EQ(Sounds().front(), "source 1 play tap");
  EXPECT_EQ(GameStateManager::Instance->gameType, CurrentGameType::kNone);
  Frames(1);
  EXPECT_EQ(world->activeSceneName(), "keno");
}

TEST_F(LobbyFixture, TheAdButtonsWithoutAVideoOnlyTap) {
  GoToLobby();
  for (const char* button : {"VideoButton", "OfferwallButton", "InterstitialButton"}) {
    Sounds();
    Tap(button);
    Frames(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"source 1 play tap"}) << button;
    EXPECT_EQ(world->activeSceneName(), "Lobby");
    EXPECT_FALSE(Active("AlertBox"));
    EXPECT_FALSE(Active("StorePanel"));
  }
  EXPECT_EQ(Ads().Count("show rewarded video"), 0);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
}

TEST_F(LobbyFixture, EachAdButtonShowsARewardedVideoWhenOneIsAvailable) {
  GoToLobby();
  Ads().SetRewardedVideoAvailable(true);
  int shown = 0;
  for (const char* button : {"VideoButton", "OfferwallButton", "InterstitialButton"}) {
    Tap(button);
    // The running count rises by exactly one for each button, so a video shown twice fails too.
    EXPECT_EQ(Ads().Count("show rewarded video"), ++shown) << button;
    Tap("AlertBox/CloseButton");
  }
  // Three videos at 10 cents each on top of the opening 2500.
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2530);
}

TEST_F(LobbyFixture, ASecondAlertReplacesTheFirstInTheSameBox) {
  GoToLobby();
  LobbyManager* lobby = Timer::Instance->lobby.get();
  lobby->ShowAlert("first");
  lobby->ShowAlert("second");
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("alerttext"), "second");
  Tap("AlertBox/CloseButton");
  EXPECT_FALSE(Active("AlertBox"));
}

TEST_F(LobbyFixture, TheCashLineShowsTwoDecimals) {
  GoToLobby();
  LobbyManager* lobby = Timer::Instance->lobby.get();
  struct Case {
    int64_t cents;
    const char* text;
  };
  // The minus sign follows the dollar sign and must survive when the whole part is zero, as in -5
  // cents. 214748364800 cents are 2^31 dollars, one more than a signed 32-bit integer holds, and
  // the last case needs its single cent kept, which a 32-bit float would lose.
  for (const Case& c : {Case{0, "CASH: $0.00"}, Case{2600, "CASH: $26.00"}, Case{10, "CASH: $0.10"},
                        Case{-500, "CASH: $-5.00"}, Case{-5, "CASH: $-0.05"},
                        Case{214748364800, "CASH: $2147483648.00"}, Case{99999900, "CASH: $999999.00"},
                        Case{10000000001, "CASH: $100000000.01"}}) {
    // Writing the balance directly leaves the line as it was, so the refresh is called by hand.
    GameStateManager::Instance->gameCents = c.cents;
    lobby->UpdateCoinsText();
    EXPECT_EQ(TextOf("coinsText"), c.text);
  }
}

// Skips the splash, so the wallet and the Timer with its lobby link must be there without it.
TEST_F(LobbyFixture, OpeningTheLobbyFirstStillWorks) {
  Load("Lobby");
  Frames(1);
  EXPECT_EQ(TextOf("coinsText"), "CASH: $25.00");
  EXPECT_EQ(TextOf("creditsText"), "CREDITS 25");
  EXPECT_TRUE(Timer::Instance->lobby);
}

}  // namespace
