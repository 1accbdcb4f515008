// The ad controller against the scriptable ad service: start-up, the two ways of asking for an
// ad, the reward in the lobby and at the table, the reward entry points and pause forwarding.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "economy/GameStateManager.h"
#include "economy/Timer.h"
#include "lobby/LobbyFixture.h"
#include "services/Admanager.h"
#include "services/AudioController.h"
#include "table/GameManager.h"

namespace {

using lobby_test::LobbyFixture;

TEST_F(LobbyFixture, StartsTheServiceOnceWithItsKeyAndKeepsAnInterstitialLoading) {
  Load("splash");
  const std::string key = Admanager::kDefaultAppKey;
  // Nine characters, each a digit or one of a to f. The uppercase test is needed because isxdigit
  // also accepts A to F.
  ASSERT_EQ(key.size(), 9u);
  for (char c : key) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << key;
  EXPECT_EQ(Ads().calls.at(0), "init " + key);
  EXPECT_EQ(Ads().calls.at(1), "validate integration");
  EXPECT_EQ(Ads().Count("load interstitial"), 1);
  // One handler for each of the seven interstitial events and the eight rewarded-video events.
  // Larger counts after the lobby has loaded would mean that an event runs its handler twice.
  EXPECT_EQ(Ads().InterstitialHandlerCount(), 7u);
  EXPECT_EQ(Ads().RewardedVideoHandlerCount(), 8u);
  // The lobby's copy stands down without touching the service.
  Seconds(2.1);
  Tap("PlayButton");
  Frames(2);
  EXPECT_EQ(Ads().Count("init " + key), 1);
  EXPECT_EQ(Ads().InterstitialHandlerCount(), 7u);
  EXPECT_EQ(Ads().RewardedVideoHandlerCount(), 8u);
}

TEST_F(LobbyFixture, TheInterstitialHandlersComeOffWhileTheControllerIsInactive) {
  Load("splash");
  Admanager::Instance->gameObject().SetActive(false);
  EXPECT_EQ(Ads().InterstitialHandlerCount(), 0u);
  // The rewarded-video handlers stay on while the controller is inactive, unlike the interstitial
  // ones.
  EXPECT_EQ(Ads().RewardedVideoHandlerCount(), 8u);
  Admanager::Instance->gameObject().SetActive(true);
  // Seven again and not fourteen: activation adds back just what deactivation removed.
  EXPECT_EQ(Ads().InterstitialHandlerCount(), 7u);
}

TEST_F(LobbyFixture, AWatchedVideoPaysTenCreditsInTheLobby) {
  GoToLobby();
  Ads().SetRewardedVideoAvailable(true);
  // Holds the video on screen until FinishRewardedVideo. Left on, the show call would run through
  // to the reward within the tap, and the checks in between would see nothing.
  Ads().playThrough = false;
  // The result is dropped on purpose: reading the sounds also clears them, so the check after the
  // tap sees the tap alone.
  Sounds();
  Tap("VideoButton");
  ASSERT_TRUE(Ads().rewardedVideoShowing());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"source 1 play tap"}));
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
  Seconds(5);  // the video plays; the button's tap has long ended
  // True means watched to the end, so 10 cents are added: 2500 + 10 = 2510, shown as $25.10.
  Ads().FinishRewardedVideo(true);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2510);
  EXPECT_EQ(TextOf("coinsText"), "CASH: $25.10");
  EXPECT_EQ(TextOf("alerttext"), "Rewarded 10 Credits.");
  // Resuming the audio after the reward plays no stray tap and does not restart the music.
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
  EXPECT_TRUE(AudioController::Instance->audioSources[AudioController::kMusicSource]->isPlaying());
}

TEST_F(LobbyFixture, AnAbandonedVideoPaysNothing) {
  GoToLobby();
  Ads().SetRewardedVideoAvailable(true);
  Ads().playThrough = false;
  Tap("VideoButton");
  Ads().FinishRewardedVideo(false);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
  EXPECT_FALSE(Active("AlertBox"));
}

TEST_F(LobbyFixture, TenRewardsAddUpToExactlyOneDollar) {
  GoToLobby();
  // Calls the payment directly, without an ad. Ten times 10 cents takes 2500 to 2600, and the
  // saved dollar value is then compared exactly.
  for (int i = 0; i < 10; ++i) Admanager::Instance->provideRewards();
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2600);  // float additions left 26.000004
  EXPECT_EQ(world->settings().GetFloat("gameCoins"), 26.0f);
  EXPECT_EQ(TextOf("coinsText"), "CASH: $26.00");
}

TEST_F(LobbyFixture, ARewardAtTheTableShowsInItsCreditsAtOnceAndSurvivesTheNextStake) {
  GoToLobby();
  GoToTable();
  Admanager::Instance->provideRewards();
  EXPECT_EQ(TextOf("creditText"), "25");  // 25.10 cash is 25 one-dollar coins
  EXPECT_EQ(TextOf("cashText"), "$25.10");
  // Credits() counts cents, so it still holds the 10 cents that the display in whole coins leaves
  // out.
  EXPECT_EQ(GameManager::Credits(), 2510);
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("alerttext"), "Rewarded 10 Credits.");
}

TEST_F(LobbyFixture, LeavingTheTableShowsAReadyInterstitialAndAlwaysLoadsTheNext) {
  GoToLobby();
  GoToTable();
  // Loads were already requested on the way here, so the checks below count from this number.
  const int loads = Ads().Count("load interstitial");
  Tap("LobbyButton");
  EXPECT_EQ(Ads().Count("show interstitial"), 0);
  EXPECT_EQ(Ads().Count("load interstitial"), loads + 1);
  Frames(2);
  ASSERT_EQ(world->activeSceneName(), "Lobby");

  GoToTable();
  Ads().SetInterstitialReady(true);
  // Keeps the interstitial open after the tap, so that the next lines can see it showing.
  Ads().playThrough = false;
  Tap("LobbyButton");
  EXPECT_TRUE(Ads().interstitialShowing());
  // The next load is requested while the current interstitial is still on screen.
  EXPECT_EQ(Ads().Count("load interstitial"), loads + 2);
  Frames(2);
  // The scene changes behind the open interstitial; leaving the table does not wait for it to
  // close.
  EXPECT_EQ(world->activeSceneName(), "Lobby");
}

TEST_F(LobbyFixture, TheRewardEntryPointsOfOtherAdServices) {
  GoToLobby();
  Admanager::Instance->OnZoneRewardGranted("zone", false, "coins", 10);
  Admanager::Instance->OnAdServiceEvent("REWARDDENIED");
  // Event names are matched with their case, so the lowercase form pays nothing, like the refused
  // zone and the denied event.
  Admanager::Instance->OnAdServiceEvent("rewardapproved");
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
  Admanager::Instance->OnZoneRewardGranted("zone", true, "coins", 10);
  Admanager::Instance->OnAdServiceEvent("REWARDAPPROVED");
  // Two payments of 10 cents, one from each entry point: 2500 + 10 + 10 = 2520.
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2520);
}

TEST_F(LobbyFixture, PauseAndResumeReachTheService) {
  Load("splash");
  world->Pause(true);
  EXPECT_TRUE(Ads().paused());
  world->Pause(false);
  EXPECT_FALSE(Ads().paused());
  EXPECT_EQ(Ads().Count("pause true"), 1);
  EXPECT_EQ(Ads().Count("pause false"), 1);
}

}  // namespace
