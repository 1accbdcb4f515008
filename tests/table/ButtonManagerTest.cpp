/*
 * Drives the table's buttons in a headless world and checks the sounds, events and scene changes
 * that follow. Each test loads a scene, calls a press handler or holds the start button down, then
 * reads the audio log, the event hub or the controllers. Simulated time moves forward when a test
 * runs frames or seconds, so the long press and the scene change need no real waiting.
 */
#include "table/ButtonManager.h"

#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>

#include "services/AdRequests.h"

namespace {

class ButtonManagerTest : public table_test::TableTest {
 protected:
  ButtonManager& Buttons() { return *world->Find("Buttons")->GetComponent<ButtonManager>(); }
  eng::Button& StartButton() { return *world->Find("Buttons/StartButton")->GetComponent<eng::Button>(); }
};

TEST_F(ButtonManagerTest, TableButtonsWithoutControllersOnlyTap) {
  LoadTable({.display = false, .table = false, .keno = false});
  // With no handler on the hub, events these presses raise reach nobody, so the sound log is the
  // one output left to check.
  ASSERT_EQ(EventManager::HandlerCount(), 0u);
  Audio().Drain();
  ButtonManager& b = Buttons();
  b.OnCard1HoldPressed();
  b.OnCard5HoldPressed();
  b.OnBetOnePressed();
  b.OnBetMaxPressed();
  b.OnBetCleared();
  b.OnQuickPickPressed();
  b.OnErasePressed();
  b.OnDealPressed(true);
  const auto lines = Audio().Drain();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "source 1 play tap"), 5);
  EXPECT_EQ(lines.size(), 5u);
}

TEST_F(ButtonManagerTest, LobbyButtonLeavesAndAsksForAnInterstitialInTheSamePress) {
  LoadTable();
  int interstitials = 0;
  AdRequests::showAdInterstial = [&] { ++interstitials; };
  Audio().Drain();
  Buttons().onLobbyPressed();
  // The callback holds a reference to a local of this test and would outlive it if left in place.
  AdRequests::showAdInterstial = nullptr;
  EXPECT_EQ(interstitials, 1);
  EXPECT_TRUE(world->HasPendingLoad());
  EXPECT_TRUE(Contains(Audio().Drain(), "source 1 play tap"));
  // The press leaves the load pending; the scene changes when the next frame runs.
  world->RunFrames(1);
  EXPECT_EQ(world->activeSceneName(), "Lobby");
  // The table's components unhooked; the wallet and the sound player stay.
  EXPECT_EQ(EventManager::HandlerCount(), 0u);
  EXPECT_TRUE(GameStateManager::Instance);
  EXPECT_TRUE(AudioController::Instance);
  EXPECT_FALSE(GameManager::Instance);
}

TEST_F(ButtonManagerTest, ReleasingBeforeTheLongPressStartsNoAutomaticPlay) {
  LoadTable();
  table_test::HubProbe probe;
  StartButton().PointerDown();
  world->RunSeconds(1.0);
  StartButton().PointerUp();
  world->RunSeconds(1.0);  // past the press's own check
  EXPECT_FALSE(KenoGameManager::SharedInstance()->isAutoSpin);
  EXPECT_EQ(probe.gameStarts, 0);
}

TEST_F(ButtonManagerTest, HoldingTheStartButtonStartsAutomaticPlayAtThatMoment) {
  LoadTable();
  table_test::HubProbe probe;
  StartButton().PointerDown();
  world->RunSeconds(1.2);
  EXPECT_EQ(probe.gameStarts, 0);
  // The second wait brings the hold to 1.3 s, so the long press must fire between 1.2 s and 1.3 s.
  world->RunSeconds(0.1);
  EXPECT_TRUE(KenoGameManager::SharedInstance()->isAutoSpin);
  EXPECT_EQ(probe.gameStarts, 1);  // still held: the first game needs no release
  StartButton().PointerUp();
}

}  // namespace
