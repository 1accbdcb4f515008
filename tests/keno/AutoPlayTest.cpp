// Automatic play: the long press, arming on release, the next game 1.5 s after each one, and
// every way it stops.
#include "keno/KenoFixture.h"

namespace keno_test {
namespace {

using AutoPlayTest = KenoFixture;

// These tests time automatic play between ordinary games; an award would take play over for its
// celebration. The fixture's seed draws none in them, so a change of seed, draw or rules that
// brings one fails here instead of leaving the timing unchecked.
constexpr const char* kAwardTookOver = "a free-game award took over: the test needs games that award none";

TEST_F(AutoPlayTest, HoldingStartForAQuarterPastOneSecondStartsItAndReleaseArmsIt) {
  OpenTable();
  KenoGameManager& k = Keno();
  Down("StartButton");
  Seconds(1.25 - kFrame);
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_FALSE(k.isAutoSpin);
  Seconds(2 * kFrame);
  // The first game starts while the button is still held.
  ASSERT_TRUE(k.IsDrawRunning());
  EXPECT_TRUE(k.isAutoSpin);
  EXPECT_EQ(TextOf("spinActivetext"), "AUTO ACTIVE");

  // Release: its click is a deal press before arming, which does not cancel.
  Up("StartButton");
  EXPECT_TRUE(k.isAutoSpin);
  EXPECT_FALSE(k.autoSpinBegin);
  Seconds(0.5 - kFrame);
  EXPECT_FALSE(k.autoSpinBegin);
  Seconds(2 * kFrame);
  EXPECT_TRUE(k.autoSpinBegin);

  // Armed: a tap cancels, and the running game ends the run.
  Tap("StartButton");
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_FALSE(k.autoSpinBegin);
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");
  FinishDraw();
  Seconds(3);
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_TRUE(ButtonOf("QuickPickButton").interactable);
}

TEST_F(AutoPlayTest, AShortPressDealsOneOrdinaryGame) {
  OpenTable();
  Down("StartButton");
  Seconds(1.0);
  Up("StartButton");
  ASSERT_TRUE(Keno().IsDrawRunning());
  Seconds(0.5);
  EXPECT_FALSE(Keno().isAutoSpin);
}

TEST_F(AutoPlayTest, NextGameStartsOneAndAHalfSecondsAfterTheLastRests) {
  OpenTable();
  KenoGameManager& k = Keno();
  k.StartAutoSpin();
  for (int game = 0; game < 3; ++game) {
    FinishDraw();
    ASSERT_EQ(k.freeSpins, 0) << kAwardTookOver;
    const double gap = RunUntil([&] { return k.IsDrawRunning(); }, 5);
    EXPECT_NEAR(gap, 1.5, kFrame + 1e-3) << "game " << game;
    EXPECT_EQ(TextOf("spinActivetext"), "AUTO ACTIVE");
  }
}

// A cancel in the pause between two automatic games withdraws the next one.
TEST_F(AutoPlayTest, CancelBetweenGamesWithdrawsTheScheduledGame) {
  OpenTable();
  KenoGameManager& k = Keno();
  k.StartAutoSpin();
  FinishDraw();
  ASSERT_EQ(k.freeSpins, 0) << kAwardTookOver;
  ASSERT_TRUE(k.IsInvoking("StartAutoSpin"));
  Seconds(0.5);
  k.CancelAutoSpin();
  EXPECT_FALSE(k.IsInvoking("StartAutoSpin"));
  Seconds(3);
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");
}

// The player's tap in the pause cancels and deals one ordinary game, after which play stops.
TEST_F(AutoPlayTest, ArmedTapBetweenGamesPlaysOneManualGameThenStops) {
  OpenTable();
  KenoGameManager& k = Keno();
  Down("StartButton");
  Seconds(1.3);
  Up("StartButton");
  FinishDraw();
  ASSERT_EQ(k.freeSpins, 0) << kAwardTookOver;
  ASSERT_TRUE(k.autoSpinBegin);
  Seconds(0.5);
  Tap("StartButton");
  ASSERT_TRUE(k.IsDrawRunning());
  EXPECT_FALSE(k.isAutoSpin);
  const double took = RunUntil([&] { return !k.IsDrawRunning(); });
  EXPECT_NEAR(took, 6.57, kFrame + 1e-3);
  Seconds(3);
  EXPECT_FALSE(k.IsDrawRunning());
}

TEST_F(AutoPlayTest, WalletThatCannotPayStopsItAndOpensTheStore) {
  world->settings().SetFloat("gameCoins", 2.0f);
  OpenTable();
  KenoGameManager& k = Keno();
  k.StartAutoSpin();
  ASSERT_GE(RunUntil([&] { return Active("StorePanel"); }, 600), 0);
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_TRUE(ButtonOf("QuickPickButton").interactable);
  EXPECT_LE(GameManager::Credits(), 100);
}

// The table's refusal of a ticket with too few marks ends automatic play: nothing is left
// armed or showing "AUTO ACTIVE", and the start button deals one ordinary game again.
TEST_F(AutoPlayTest, LongPressWithOneMarkIsRefusedAndEndsAutomaticPlay) {
  OpenTable();
  KenoGameManager& k = Keno();
  MarkOnly({5});
  Down("StartButton");
  Seconds(1.3);
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("AlertBox/Panel/alerttext"), "You must pick atleast 2 numbers to Start.");
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");

  // The release arms nothing, and nothing plays later.
  Up("StartButton");
  Seconds(3);
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_FALSE(k.autoSpinBegin);
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");

  // With a second mark a tap plays one game at the manual pace, and play stops after it.
  Obj("AlertBox").SetActive(false);
  Tap("Cell 6");
  Tap("StartButton");
  ASSERT_TRUE(k.IsDrawRunning());
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_NEAR(RunUntil([&] { return !k.IsDrawRunning(); }), 6.57, kFrame + 1e-3);
  ASSERT_EQ(k.freeSpins, 0) << kAwardTookOver;
  Seconds(3);
  EXPECT_FALSE(k.IsDrawRunning());
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");
}

TEST_F(AutoPlayTest, LongPressDuringFreeGamesDoesNothing) {
  OpenTable();
  Keno().freeSpins = 3;
  Keno().StartAutoSpin();
  EXPECT_FALSE(Keno().isAutoSpin);
  EXPECT_FALSE(Keno().IsDrawRunning());
}

}  // namespace
}  // namespace keno_test
