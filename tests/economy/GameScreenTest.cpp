// Which screen the wallet, the store and the rewards talk to: the lobby while its link is live,
// otherwise the table display.
#include <gtest/gtest.h>

#include "economy/FakeLobby.h"
#include "economy/GameScreen.h"
#include "economy/Timer.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyManager.h"
#include "services/Admanager.h"
#include "table_view/UIManager.h"

namespace {

using GameScreenTest = lobby_test::LobbyFixture;

TEST_F(GameScreenTest, TheLobbyAnswersWhileItsLinkIsLiveElseTheTableDisplay) {
  Load("splash");
  EXPECT_EQ(GameScreen::Showing(), nullptr);
  GoToLobby();
  EXPECT_EQ(GameScreen::Showing(), Timer::Instance->lobby.get());
  GoToTable();
  EXPECT_EQ(GameScreen::Showing(), UIManager::Instance.get());
  {
    FakeLobby lobby;  // a lobby beside the table comes first
    EXPECT_EQ(GameScreen::Showing(), &lobby);
    Admanager::Instance->provideRewards();
    EXPECT_EQ(lobby.calls.back(), "alert Rewarded 10 Credits.");
    EXPECT_FALSE(Active("AlertBox"));
  }
  EXPECT_EQ(GameScreen::Showing(), UIManager::Instance.get());
  Admanager::Instance->provideRewards();
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("alerttext"), "Rewarded 10 Credits.");
}

}  // namespace
