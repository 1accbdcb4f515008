/*
 * Runs the keno simulator with fixed seeds and compares its totals with each other and with the
 * exact returns. The first tests cover repeatability across thread counts and when a standard
 * error exists. The later ones run the plain game alone, where an exact answer is known, and then
 * the full rules, where the parts must add up to the whole.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rules/ExactReturns.h"
#include "rules/KenoSimulator.h"

namespace {

using keno::KenoSimulator;
using keno::SimOptions;
using keno::SimResult;

const keno::Paytable& Table() {
  static const keno::Paytable t = keno::Paytable::Parse(keno::DefaultPaytableJson());
  return t;
}

// The standard error is compared for exact equality, so its value may not depend on how visits are
// shared among threads. Two NaN values would fail here, since NaN is not equal to itself.
void ExpectSame(const SimResult& a, const SimResult& b) {
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.staked, b.staked);
  EXPECT_EQ(a.freeGames, b.freeGames);
  EXPECT_EQ(a.awards, b.awards);
  EXPECT_EQ(a.mustWinGames, b.mustWinGames);
  EXPECT_EQ(a.hitCounts, b.hitCounts);
  EXPECT_EQ(a.standardError, b.standardError);
}

TEST(KenoSimulator, SameSeedSameFiguresWhateverTheThreads) {
  SimOptions o;
  o.marks = 6;
  o.games = 300000;
  // Does not divide the number of games: 8,108 full visits cover 299,996 games and a last visit
  // plays 4, which makes 8,109.
  o.visit = 37;
  o.seed = 99;
  o.threads = 1;
  const SimResult one = KenoSimulator::Run(Table(), o);
  o.threads = 4;
  const SimResult four = KenoSimulator::Run(Table(), o);
  const SimResult fourAgain = KenoSimulator::Run(Table(), o);
  ExpectSame(one, four);
  ExpectSame(four, fourAgain);
  EXPECT_EQ(one.paidGames, 300000);
  EXPECT_EQ(one.staked, 300000);
  EXPECT_GT(one.freeGames, 0);
  EXPECT_EQ(one.visits, (300000 + 36) / 37);

  o.seed = 100;
  EXPECT_NE(KenoSimulator::Run(Table(), o).won, one.won);
}

// One visit is one sample: its spread, and so the standard error, is unknown, never 0.
TEST(KenoSimulator, StandardErrorNeedsTwoVisits) {
  SimOptions o;
  o.marks = 8;
  o.threads = 1;
  for (int64_t games : {int64_t(1), int64_t(100)}) {
    o.games = games;
    EXPECT_TRUE(std::isnan(KenoSimulator::Run(Table(), o).standardError)) << games;
  }
  o.games = 101;  // a second, one-game visit
  const SimResult two = KenoSimulator::Run(Table(), o);
  EXPECT_EQ(two.visits, 2);
  EXPECT_FALSE(std::isnan(two.standardError));
}

// Without must-win and free games the simulated return is the plain game's: a fixed-seed
// check that the draw, the lookup and the accounting agree with the exact odds.
TEST(KenoSimulator, PlainGameAgreesWithTheExactReturn) {
  for (int marks : {2, 5, 10}) {
    SimOptions o;
    o.marks = marks;
    o.games = 400000;
    o.mustWin = false;
    o.freeGames = false;
    o.bet = 3;
    o.threads = 2;
    const SimResult r = KenoSimulator::Run(Table(), o);
    const auto exact = keno::ExactReturns::For(Table().EntryFor(marks), marks);
    // Also stops on NaN, and the bound below could not be met with an error of 0.
    ASSERT_GT(r.standardError, 0);
    // Four standard errors leave room for chance while still exposing a wrong draw or pay.
    EXPECT_LT(std::abs(r.totalReturn - exact.baseReturn), 4 * r.standardError) << marks;
    EXPECT_NEAR(r.HitFrequency(), exact.hitFrequency, 0.005) << marks;
    EXPECT_EQ(r.freeGames, 0);
    EXPECT_EQ(r.mustWinGames, 0);
    EXPECT_EQ(r.won, r.paidFaceWon);
  }
}

TEST(KenoSimulator, RulesInForceAddMustWinAndFreeGames) {
  SimOptions o;
  o.marks = 3;
  o.games = 200000;
  o.threads = 2;
  const SimResult r = KenoSimulator::Run(Table(), o);
  EXPECT_GT(r.mustWinGames, 0);
  EXPECT_GT(r.MustWinReturn(), 0);
  EXPECT_GT(r.FreeGameReturn(), 0);
  // Awards come in twelves and are played out, so the total is a multiple of 12.
  EXPECT_EQ(r.freeGames % 12, 0);  // visits never end inside free games
  double sum = 0;
  const auto& e = Table().EntryFor(3);
  // Splits the total return by hit count, each share being linear in its pay. It starts at 1
  // because 0 hits pays nothing.
  for (int h = 1; h <= 3; ++h)
    if (e.RowFor(h) >= 0) sum += r.ReturnPerCoin(h) * e.WinCoins(e.RowFor(h));
  EXPECT_NEAR(sum, r.totalReturn, 1e-9);
}

}  // namespace
