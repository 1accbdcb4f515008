// Every finished game goes into the game history with what the player saw and was paid.
#include "keno/KenoFixture.h"
#include "platform/GameHistory.h"
#include "platform/World.h"

namespace keno_test {
namespace {

using HistoryTest = KenoFixture;

eng::GameHistory& History(eng::World& w) { return *w.Get<eng::GameHistory>(); }

TEST_F(HistoryTest, APaidMustWinGameIsRecordedAsPlayedAndPaid) {
  // Four hits and up pay one coin: a must-win draw surely pays.
  world->resources().AddText("paytable", R"({"data":[{"hits":"2","win":"0"},{"hits":"3","win":"0"},)"
                                         R"({"hits":"4","win":"0"},{"hits":"5","win":"0"},{"hits":"6","win":"0"},)"
                                         R"({"hits":"7","win":"0"},{"hits":"8","win":"0"},{"hits":"9","win":"0"},)"
                                         R"({"hits":"4,5,6,7,8,9,10","win":"1,1,1,1,1,1,1"}]})");
  OpenTable();
  KenoGameManager& k = Keno();
  ASSERT_EQ(History(*world).Count(), 0u);
  k.matchesPlayed = k.mustWinCounter - 1;
  const std::vector<int> marks = Marked();
  Tap("StartButton");
  const int64_t staked = Table().Credits();
  FinishDraw();
  ASSERT_EQ(History(*world).Count(), 1u);
  const eng::GameRecord r = History(*world).Latest(1).at(0);
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(r.marks, marks);
  EXPECT_EQ(r.bet, GameManager::CurrentBet());
  EXPECT_EQ(r.coinCents, k.CoinCents());
  EXPECT_EQ(r.draw, k.droppingBalls);
  EXPECT_EQ(r.hits, k.hits);
  EXPECT_GT(r.winCents, 0);
  EXPECT_EQ(r.winCents, Table().Credits() - staked) << "the win is what the wallet got";
  EXPECT_TRUE(r.mustWin);
  EXPECT_FALSE(r.freeGame);
  EXPECT_EQ(r.timeTicks, world->clock().NowTicks());
}

TEST_F(HistoryTest, EachGameIsRecordedOnceAndFreeGamesSaySo) {
  OpenTable();
  KenoGameManager& k = Keno();
  Tap("StartButton");
  FinishDraw();
  k.freeSpins = 3;
  Tap("StartButton");
  FinishDraw();
  ASSERT_EQ(History(*world).Count(), 2u);
  const auto latest = History(*world).Latest(2);
  EXPECT_TRUE(latest[0].freeGame);
  EXPECT_FALSE(latest[1].freeGame);
  EXPECT_FALSE(latest[0].mustWin) << "free games keep the must-win rule off";
}

}  // namespace
}  // namespace keno_test
