// The balance signal in the real app: every way money moves raises it, and every balance label on
// screen (the lobby's cash line; the table's credit and cash lines and the keno labels) shows what
// it carries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/Balance.h"
#include "economy/GameStateManager.h"
#include "economy/IAPManager.h"
#include "keno/KenoGameManager.h"
#include "lobby/LobbyFixture.h"
#include "rules/Money.h"
#include "services/Admanager.h"
#include "table/GameManager.h"

namespace {

struct BalanceProbe {
  std::vector<int64_t> seen;
  BalanceProbe() { Balance::OnChanged.Add(this, &BalanceProbe::Changed); }
  ~BalanceProbe() { Balance::OnChanged.Remove(this, &BalanceProbe::Changed); }
  BalanceProbe(const BalanceProbe&) = delete;
  BalanceProbe& operator=(const BalanceProbe&) = delete;
  void Changed(int64_t cents) { seen.push_back(cents); }
};

class BalanceSignalTest : public lobby_test::LobbyFixture {
 protected:
  int64_t Wallet() { return GameStateManager::Instance->gameCents; }
  std::string Cash(int64_t cents) { return "$" + keno::Money::TwoDecimals(cents); }
  std::string Coins(int64_t cents) { return std::to_string(keno::Money::CoinsIn(cents, 100)); }  // $1 coins

  // Runs one way money moves and checks that it raised the signal with the new balance and that
  // every label on screen shows that balance.
  void Move(const char* what, const std::function<void()>& move, bool atTable) {
    SCOPED_TRACE(what);
    const int64_t before = atTable ? GameManager::Credits() : Wallet();
    const size_t raised = probe.seen.size();
    move();
    const int64_t now = atTable ? GameManager::Credits() : Wallet();
    EXPECT_NE(now, before);
    ASSERT_GT(probe.seen.size(), raised);
    EXPECT_EQ(probe.seen.back(), now);
    EXPECT_EQ(Wallet(), now);
    if (atTable) {
      ExpectTableLabels(now);
    } else {
      EXPECT_EQ(TextOf("coinsText"), "CASH: " + Cash(now));
    }
    if (Active("AlertBox")) Tap("AlertBox/CloseButton");
  }
  void ExpectTableLabels(int64_t cents) {
    EXPECT_EQ(TextOf("creditText"), Coins(cents));
    EXPECT_EQ(TextOf("cashText"), Cash(cents));
    EXPECT_EQ(TextOf("creditsCount"), Coins(cents));
    EXPECT_EQ(TextOf("cashCount"), Cash(cents));
  }
  void Buy() {
    IAPManager::Instance->PurchaseProductAtIndex(0);
    ASSERT_TRUE(Store().Approve());
  }
  // Frames until the running draw has ended; -1 when it has not within a minute.
  int RunUntilDrawEnds() {
    for (int frame = 0; frame < 3600; ++frame, Frames(1))
      if (!KenoGameManager::SharedInstance()->IsDrawRunning()) return frame;
    return -1;
  }
  void WatchVideo() {
    Ads().SetRewardedVideoAvailable(true);
    Admanager::Instance->ShowInterstitial();
  }

  BalanceProbe probe;
};

TEST_F(BalanceSignalTest, EveryWayMoneyMovesReachesEveryLabelThroughIt) {
  GoToLobby();
  Move("a pack in the lobby", [&] { Buy(); }, false);
  Move("a reward in the lobby", [&] { WatchVideo(); }, false);
  Move("the bonus", [&] {
    WaitOutBonus();
    Tap("BonusButton");
  }, false);
  // The lobby's cash line reads the wallet whenever the signal comes.
  GameStateManager::Instance->gameCents = 4321;
  Balance::OnChanged.Raise(4321);
  EXPECT_EQ(TextOf("coinsText"), "CASH: $43.21");
  GameStateManager::Instance->gameCents = 2500;

  if (HasFatalFailure()) return;
  GoToTable();
  Seconds(0.6);  // the opening quick pick
  ASSERT_NE(KenoGameManager::SharedInstance(), nullptr);
  KenoGameManager& keno = *KenoGameManager::SharedInstance();
  Move("the stake", [&] { Tap("StartButton"); }, true);
  ASSERT_GE(RunUntilDrawEnds(), 0);
  Move("a win", [&] {
    keno.hits = 4;  // ten marks: four hits pay a coin
    keno.lastBallBonus = false;
    keno.OnDrawFinished();
  }, true);
  Move("the free-games pot", [&] {
    keno.freeSpins = 1;
    keno.winAmtInFreeSpins = 37;
    keno.StartFreeSpin();
  }, true);
  ASSERT_GE(RunUntilDrawEnds(), 0);
  Move("a pack at the table", [&] { Buy(); }, true);
  Move("a reward at the table", [&] { WatchVideo(); }, true);
  // What the labels show is what the signal carries.
  Balance::OnChanged.Raise(123456);
  ExpectTableLabels(123456);
}

// A label whose scene is gone must not be called: the table's listeners leave with it.
TEST_F(BalanceSignalTest, NoLabelListensOnceItsSceneIsGone) {
  GoToLobby();
  const size_t inLobby = Balance::OnChanged.Count();
  GoToTable();
  EXPECT_EQ(Balance::OnChanged.Count(), inLobby + 1) << "the table display and the keno labels, not the lobby";
  Tap("LobbyButton");
  Frames(2);
  ASSERT_EQ(world->activeSceneName(), "Lobby");
  EXPECT_EQ(Balance::OnChanged.Count(), inLobby);
  world.reset();
  EXPECT_EQ(Balance::OnChanged.Count(), 1u) << "only the probe";
}

}  // namespace
