/*
 * Drives the keno rules through a shared KenoState and a small made-up pay table, covering
 * payouts, free games, must-win and automatic play. A test sets state fields, calls BeginGame for
 * the start of a game and Finish for its end, and may then ask ChooseFollowUp what comes next.
 * Wins made while free games are pending gather in winAmtInFreeSpins, the pot, which BeginGame
 * pays doubled when it starts the last free game. The fixture is rebuilt for each test, so no
 * state carries over between them.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/KenoRules.h"

namespace {

using keno::FollowUp;
using keno::KenoRules;
using keno::KenoState;
using keno::Paytable;

// Entries stand in order for 2 to 10 marks. The three-mark entry lists 4 and 5 hits, which no real
// ticket of that size can reach; it just gives the tests distinct pays of 1, 10 and 50.
const char* kTable = R"({"data":[
  {"hits":"0,1,2","win":"9,1,5"}, {"hits":"3,4,5","win":"1,10,50"}, {"hits":"2","win":"1"},
  {"hits":"2","win":"1"}, {"hits":"2","win":"1"}, {"hits":"2","win":"1"},
  {"hits":"2","win":"1"}, {"hits":"4,5,6","win":"1,2,3"}, {"hits":"10","win":"100"}]})";

class KenoRulesTest : public ::testing::Test {
 protected:
  Paytable table = Paytable::Parse(kTable);
  KenoState s;

  // Plays the end of a draw: `hits` hits, and whether the last ball was one.
  keno::PayoutResult Finish(int32_t hits, bool lastBall, int32_t bet = 1, int marks = 3) {
    s.hits = hits;
    s.lastBallBonus = lastBall;
    // The coin value is fixed at 25, so winCredits is 25 times winCoins.
    return KenoRules::Payout(s, table.EntryFor(marks), bet, 25);
  }
};

TEST_F(KenoRulesTest, PaysTheRowAtTheBetAndCreditsAtTheCoinValue) {
  ASSERT_TRUE(table.Ok());
  s.mustWin = true;
  s.matchesPlayed = 3;
  // Row 1 pays 10 coins, times bet 3 is 30 coins, times 25 is 750 credits. A paying game also ends
  // must-win and restarts its count.
  const auto p = Finish(4, false, 3);
  EXPECT_TRUE(p.pays);
  EXPECT_EQ(p.row, 1);
  EXPECT_EQ(p.winCoins, 30);
  EXPECT_TRUE(p.creditNow);
  EXPECT_EQ(p.winCredits, 750);
  EXPECT_FALSE(p.toPot);
  EXPECT_FALSE(s.mustWin);
  EXPECT_EQ(s.matchesPlayed, 0);
}

TEST_F(KenoRulesTest, EntryFollowsTheNumberOfMarks) {
  EXPECT_EQ(Finish(2, false, 1, 2).winCoins, 5);  // entry 0
  EXPECT_EQ(Finish(5, false, 1, 9).winCoins, 2);  // entry 7
  EXPECT_EQ(Finish(10, false, 1, 10).winCoins, 100);
}

TEST_F(KenoRulesTest, NoRowNoChange) {
  for (int32_t hits : {0, 2, 6}) {
    // Payout changes the state it is given, so each hit count starts from a fresh one.
    s = KenoState{};
    s.mustWin = true;
    s.matchesPlayed = 2;
    const auto p = Finish(hits, true);  // even a last-ball hit awards nothing then
    EXPECT_FALSE(p.pays) << hits;
    EXPECT_FALSE(p.creditNow) << hits;
    EXPECT_TRUE(s.mustWin) << hits;
    EXPECT_EQ(s.matchesPlayed, 2) << hits;
    EXPECT_EQ(s.freeSpins, 0) << hits;
  }
  // 0 hits never pays, even where the entry lists 0.
  EXPECT_FALSE(Finish(0, false, 1, 2).pays);
}

TEST_F(KenoRulesTest, LastBallHitAwardsTwelveAndSendsTheWinToThePot) {
  // Three hits pay 1 coin, 2 at this bet. The win that earns the free games already goes to the
  // pot instead of being credited.
  const auto p = Finish(3, true, 2);
  EXPECT_TRUE(p.awardedFreeGames);
  EXPECT_TRUE(p.toPot);
  EXPECT_FALSE(p.creditNow);
  EXPECT_EQ(s.freeSpins, 12);
  EXPECT_TRUE(s.gotBonusSpins);
  EXPECT_EQ(s.winAmtInFreeSpins, 2);
  EXPECT_EQ(KenoRules::ChooseFollowUp(s), FollowUp::kCelebrateFreeGames);

  // Another award while free games run adds 12 without a new celebration.
  KenoRules::BeginGame(s);
  EXPECT_FALSE(s.gotBonusSpins);
  // BeginGame used one of the 12 games, so 11 + 12 = 23 remain. The pot grows from 2 to 2 + 50 =
  // 52.
  Finish(5, true);
  EXPECT_EQ(s.freeSpins, 23);
  EXPECT_FALSE(s.gotBonusSpins);
  EXPECT_EQ(s.winAmtInFreeSpins, 52);
  EXPECT_EQ(KenoRules::ChooseFollowUp(s), FollowUp::kNextFreeGame);
}

TEST_F(KenoRulesTest, TwelveFreeGamesPayThePotDoubledBeforeTheLastIsDrawn) {
  // Set so that the last free game can be seen to switch it off; otherwise the final follow-up
  // would be kStartAutoSpin.
  s.isAutoSpin = true;
  Finish(4, true);  // award: 10 coins to the pot
  int64_t credited = 0;
  for (int game = 1; game <= 12; ++game) {
    KenoRules::StartFreeSpin(s);
    const auto start = KenoRules::BeginGame(s);
    EXPECT_TRUE(start.usedFreeGame);
    // The game is counted off before its draw. In game 12 the count is therefore already 0 when
    // Finish runs, and that win is credited directly.
    EXPECT_EQ(s.freeSpins, 12 - game);
    EXPECT_EQ(start.freeSpinsPending, game < 12);
    EXPECT_EQ(start.lastFreeGame, game == 12);
    if (game == 12) {
      // The award brought 10 coins and games 1 to 11 brought 1 each, so the pot is 21 and pays 42.
      // Game 12 has not been drawn yet and is not doubled.
      EXPECT_EQ(start.potCoins, 10 + 11 * 1);
      EXPECT_EQ(start.potPaidCoins, 42);
      EXPECT_EQ(s.winAmtInFreeSpins, 0);
      EXPECT_FALSE(s.isAutoSpin);
      EXPECT_EQ(KenoRules::PotAlertText(start.potCoins),
                "Congratulations! You Won 2 * 21 = 42 Credits");
    }
    const auto p = Finish(3, false);  // 1 coin each
    if (p.creditNow) credited += p.winCoins;
    EXPECT_EQ(p.toPot, game < 12);
    // The last free game pays at once and hands the buttons back.
    EXPECT_EQ(KenoRules::ChooseFollowUp(s),
              game < 12 ? FollowUp::kNextFreeGame : FollowUp::kEnableButtons);
  }
  // Just the single coin of game 12; the earlier wins went through the pot.
  EXPECT_EQ(credited, 1);
}

TEST_F(KenoRulesTest, EmptyPotStillEndsTheFreeGames) {
  s.freeSpins = 1;
  // The end of the free games follows from the count reaching 0, not from there being a pot to
  // pay.
  const auto start = KenoRules::BeginGame(s);
  EXPECT_TRUE(start.lastFreeGame);
  EXPECT_EQ(start.potPaidCoins, 0);
  EXPECT_EQ(KenoRules::PotAlertText(0), "Congratulations! You Won 2 * 0 = 0 Credits");
}

TEST_F(KenoRulesTest, MustWinSwitchesOnAtTheCounterOutsideFreeGames) {
  s.mustWinCounter = 5;
  for (int game = 1; game <= 4; ++game) {
    KenoRules::BeginGame(s);
    EXPECT_FALSE(s.mustWin) << game;
    EXPECT_EQ(s.matchesPlayed, game);
  }
  // Leftovers of an earlier draw. BeginGame must clear them, or they would count in the next
  // payout.
  s.lastBallBonus = true;
  s.hits = 7;
  const auto start = KenoRules::BeginGame(s);
  EXPECT_TRUE(s.mustWin);
  EXPECT_EQ(s.matchesPlayed, 0);
  EXPECT_FALSE(s.lastBallBonus);
  EXPECT_EQ(s.hits, 0);
  EXPECT_FALSE(start.usedFreeGame);
  // It stays on through losing games.
  Finish(2, false);
  KenoRules::BeginGame(s);
  EXPECT_TRUE(s.mustWin);

  // Reaching the counter during free games switches it off instead.
  s = KenoState{};
  s.mustWinCounter = 5;
  // One short of the counter, so the next BeginGame reaches 5 with free games still pending.
  s.matchesPlayed = 4;
  s.mustWin = true;
  s.freeSpins = 3;
  KenoRules::BeginGame(s);
  EXPECT_FALSE(s.mustWin);
  EXPECT_EQ(s.matchesPlayed, 0);
}

TEST_F(KenoRulesTest, FollowUps) {
  struct Case {
    bool autoSpin;
    int32_t freeSpins;
    bool gotBonus;
    FollowUp expected;
  };
  // The rows fix the priority: a new award is celebrated first, then pending free games are
  // played, then automatic play goes on, and the buttons come back when none of these apply.
  const Case cases[] = {
      {true, 0, false, FollowUp::kStartAutoSpin},
      {false, 0, false, FollowUp::kEnableButtons},
      {false, 12, true, FollowUp::kCelebrateFreeGames},
      {true, 12, true, FollowUp::kCelebrateFreeGames},
      {true, 5, false, FollowUp::kNextFreeGame},
  };
  for (const auto& c : cases) {
    s.isAutoSpin = c.autoSpin;
    s.freeSpins = c.freeSpins;
    s.gotBonusSpins = c.gotBonus;
    EXPECT_EQ(KenoRules::ChooseFollowUp(s), c.expected);
  }
}

TEST_F(KenoRulesTest, AutomaticPlayWaitsForFreeGames) {
  s.freeSpins = 2;
  EXPECT_FALSE(KenoRules::StartAutoSpin(s));
  EXPECT_FALSE(s.isAutoSpin);
  s.freeSpins = 0;
  EXPECT_TRUE(KenoRules::StartAutoSpin(s));
  KenoRules::EnableAutoSpin(s);
  EXPECT_TRUE(s.autoSpinBegin);
  KenoRules::CancelAutoSpin(s);
  EXPECT_FALSE(s.isAutoSpin);
  EXPECT_FALSE(s.autoSpinBegin);
  // After a cancel, EnableAutoSpin has no effect, so a late call cannot restart automatic play.
  KenoRules::EnableAutoSpin(s);
  EXPECT_FALSE(s.autoSpinBegin);
  EXPECT_EQ(KenoRules::FreeSpinsText(11), "Free Spins: 11");
}

TEST(KenoRulesVisit, MustWinCounterIsFiveToEight) {
  eng::Rng rng(4);
  std::set<int32_t> seen;
  for (int i = 0; i < 400; ++i) {
    KenoState s;
    s.freeSpins = 3;
    KenoRules::StartVisit(s, rng);
    EXPECT_EQ(s.freeSpins, 0);
    seen.insert(s.mustWinCounter);
  }
  // Equality checks both directions: no counter falls outside 5 to 8, and each of the four values
  // turns up. The fixed seed keeps the outcome repeatable.
  EXPECT_EQ(seen, (std::set<int32_t>{5, 6, 7, 8}));
}

}  // namespace
