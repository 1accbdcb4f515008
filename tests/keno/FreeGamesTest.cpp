// Free games: the award, the celebration, the pot and its doubled payment, the pace and the
// gaps between games.
#include "keno/KenoFixture.h"
#include "rules/KenoRules.h"
#include "rules/Money.h"

namespace keno_test {
namespace {

using FreeGamesTest = KenoFixture;

TEST_F(FreeGamesTest, LastBallHitAwardsTwelveAndCelebratesBeforeTheFirst) {
  OpenTable();
  KenoGameManager& k = Keno();
  k.hits = 4;  // ten marks: four hits pay 1 coin
  k.lastBallBonus = true;
  const int64_t credits = GameManager::Credits();
  k.OnDrawFinished();

  EXPECT_EQ(k.freeSpins, 12);
  EXPECT_TRUE(Active("FourX"));
  EXPECT_EQ(k.winAmtInFreeSpins, 1);  // the win went to the pot
  EXPECT_EQ(GameManager::Credits(), credits);
  EXPECT_EQ(TextOf("titleText"), "2X Rewards");
  EXPECT_TRUE(Active("Celebration"));

  Seconds(5.0 - kFrame);
  EXPECT_TRUE(Active("Celebration"));
  Seconds(2 * kFrame);
  EXPECT_FALSE(Active("Celebration"));
  Seconds(0.5 - 2 * kFrame);
  EXPECT_FALSE(k.IsDrawRunning());
  Seconds(2 * kFrame);
  ASSERT_TRUE(k.IsDrawRunning());
  EXPECT_EQ(k.freeSpins, 11);
  EXPECT_EQ(TextOf("spinActivetext"), "Free Spins: 11");
  EXPECT_FALSE(ButtonOf("StartButton").enabled());
  EXPECT_EQ(GameManager::Credits(), credits) << "free games cost nothing";
}

struct PotCase {
  int64_t pot;
  int coinIndex;
  const char* alert;
  int64_t credited;
};

class PotTest : public KenoFixture, public ::testing::WithParamInterface<PotCase> {};

// The last free game pays the pot doubled before it is drawn, and is drawn at the manual pace.
TEST_P(PotTest, LastFreeGamePaysThePotDoubled) {
  const PotCase& c = GetParam();
  world->settings().SetInt("defaultCoins", c.coinIndex);
  OpenTable();
  KenoGameManager& k = Keno();
  k.freeSpins = 1;
  k.winAmtInFreeSpins = c.pot;
  k.isAutoSpin = true;
  const int64_t credits = GameManager::Credits();

  k.StartFreeSpin();
  ASSERT_TRUE(k.IsDrawRunning());
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("AlertBox/Panel/alerttext"), c.alert);
  EXPECT_EQ(GameManager::Credits(), credits + c.credited) << "no stake, the doubled pot credited";
  EXPECT_EQ(k.winAmtInFreeSpins, 0);
  EXPECT_EQ(k.freeSpins, 0);
  EXPECT_FALSE(k.isAutoSpin);
  EXPECT_TRUE(ButtonOf("StartButton").enabled());
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");

  const double took = RunUntil([&] { return !k.IsDrawRunning(); });
  EXPECT_NEAR(took, 6.57, kFrame + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pots, PotTest,
                         ::testing::Values(PotCase{0, 3, "Congratulations! You Won 2 * 0 = 0 Credits", 0},
                                           PotCase{37, 2, "Congratulations! You Won 2 * 37 = 74 Credits", 1850},
                                           PotCase{150, 3, "Congratulations! You Won 2 * 150 = 300 Credits", 30000}),
                         [](const auto& p) { return "pot" + std::to_string(p.param.pot); });

// A real run of free games after an award, every game drawn by the table. The award is made
// directly so the run does not hang on a seed's luck.
using FreeGameRunTest = KenoFixture;

TEST_F(FreeGameRunTest, TwelveFreeGamesCollectThePotAndPayItDoubled) {
  OpenTable();
  KenoGameManager& k = Keno();
  k.hits = 4;  // a paying last-ball hit comes to rest
  k.lastBallBonus = true;
  k.OnDrawFinished();
  ASSERT_EQ(k.freeSpins, 12);
  const int64_t coin = keno::Money::CoinCents(3);

  double restAt = world->time();
  int freeGames = 0;
  bool celebrating = true;
  int64_t potAtEnd = -1;
  for (;;) {
    const int32_t freeBefore = k.freeSpins;
    const int64_t potBefore = k.winAmtInFreeSpins;
    const int64_t creditsBefore = GameManager::Credits();
    const bool wasRunning = k.IsDrawRunning();
    Frames(1);
    ASSERT_LT(world->time(), 1200) << "free games never ended";
    if (wasRunning && !k.IsDrawRunning()) {
      restAt = world->time();
      // A retrigger adds twelve more without a new celebration.
      if (k.freeSpins > freeBefore) {
        EXPECT_FALSE(Active("Celebration"));
      }
      continue;
    }
    if (wasRunning || !k.IsDrawRunning()) continue;
    // A game started this frame.
    ++freeGames;
    EXPECT_NEAR(world->time() - restAt, celebrating ? 5.5 : 0.7, kFrame + 1e-3) << "game " << freeGames;
    celebrating = false;
    EXPECT_EQ(k.freeSpins, freeBefore - 1);
    if (freeBefore > 1) {
      EXPECT_EQ(GameManager::Credits(), creditsBefore) << "free game " << freeGames << " charged a stake";
      EXPECT_EQ(TextOf("spinActivetext"), keno::KenoRules::FreeSpinsText(k.freeSpins));
      continue;
    }
    potAtEnd = potBefore;
    EXPECT_EQ(TextOf("AlertBox/Panel/alerttext"), keno::KenoRules::PotAlertText(potBefore));
    EXPECT_EQ(GameManager::Credits(), creditsBefore + keno::Money::WinCredits(coin, 2 * potBefore));
    break;
  }
  EXPECT_GE(freeGames, 12);
  EXPECT_GE(potAtEnd, 1) << "the awarding game's win is in the pot";

  // The last one pays its own win at single value, and the table opens up again.
  const int64_t creditsAfterPot = GameManager::Credits();
  FinishDraw();
  const int64_t ownWin = std::stoll(TextOf("winCount"));
  if (k.freeSpins == 0) {
    EXPECT_EQ(GameManager::Credits() - creditsAfterPot, keno::Money::WinCredits(coin, ownWin));
    EXPECT_TRUE(ButtonOf("QuickPickButton").interactable);
    EXPECT_FALSE(k.isAutoSpin);
  } else {
    // Its last ball hit again: a fresh award, and its win starts the new pot.
    EXPECT_EQ(k.winAmtInFreeSpins, ownWin);
  }
}

}  // namespace
}  // namespace keno_test
