// The keno draw as the table runs it: the rules library's draw, ball timings and looks, the
// must-win switch, and what a draw refuses.
#include <set>

#include "keno/KenoFixture.h"
#include "platform/Rng.h"
#include "rules/BallTiming.h"
#include "rules/KenoDraw.h"

namespace keno_test {
namespace {

using DrawTest = KenoFixture;

struct DrawCase {
  const char* name;
  bool forceMustWin;
  int32_t freeSpinsBefore;
  bool expectMustWin;
  bool expectGuard;
};

class DrawFlagsTest : public KenoFixture, public ::testing::WithParamInterface<DrawCase> {};

// The table's draw is the rules library's, with the must-win and last-ball flags the state gives.
TEST_P(DrawFlagsTest, DrawIsTheRulesLibraryDraw) {
  const DrawCase& c = GetParam();
  OpenTable();
  KenoGameManager& k = Keno();
  if (c.forceMustWin) k.matchesPlayed = k.mustWinCounter - 1;
  k.freeSpins = c.freeSpinsBefore;
  const keno::MarkSet marks = k.Marks();
  eng::Rng copy = eng::Random::Shared();

  Tap("StartButton");
  ASSERT_TRUE(k.IsDrawRunning());
  EXPECT_EQ(k.mustWin, c.expectMustWin);
  const keno::DrawResult expected = keno::KenoDraw::Draw(marks, c.expectMustWin, c.expectGuard, copy);
  ASSERT_EQ(k.droppingBalls.size(), 20u);
  for (int p = 0; p < 20; ++p) {
    EXPECT_EQ(k.droppingBalls[size_t(p)], expected.droppingBalls[size_t(p)]) << "ball " << p;
    EXPECT_EQ(BallAt(p).numberText->text, std::to_string(expected.droppingBalls[size_t(p)]));
    EXPECT_EQ(BallAt(p).IsWinningBall(), marks.Has(expected.droppingBalls[size_t(p)]));
  }
  FinishDraw();
  EXPECT_EQ(k.hits, expected.hits);
  EXPECT_EQ(k.lastBallBonus, expected.lastBallHit);
  if (c.expectMustWin) {
    EXPECT_GE(k.hits, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, DrawFlagsTest,
                         ::testing::Values(DrawCase{"plain", false, 0, false, false},
                                           DrawCase{"mustWinSwitchesOn", true, 0, true, false},
                                           DrawCase{"lastBallGuardWithFreeGames", false, 3, false, true},
                                           DrawCase{"freeGamesKeepMustWinOff", true, 3, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawTest, PayingGameSwitchesMustWinOff) {
  world->resources().AddText("paytable", kTenMarksPayFromFourHits);
  OpenTable();
  KenoGameManager& k = Keno();
  k.matchesPlayed = k.mustWinCounter - 1;
  Tap("StartButton");
  EXPECT_TRUE(k.mustWin);
  EXPECT_EQ(k.matchesPlayed, 0);
  FinishDraw();
  ASSERT_GE(k.hits, 4);  // ten marks: four hits and up pay here
  EXPECT_FALSE(k.mustWin);
  EXPECT_EQ(k.matchesPlayed, 0);
}

// A two-mark ticket can never reach four hits: forcing stops once both are drawn.
TEST_F(DrawTest, ForcedHitsWithTwoMarksDrawBothAndEnd) {
  OpenTable();
  MarkOnly({7, 61});
  KenoGameManager& k = Keno();
  k.matchesPlayed = k.mustWinCounter - 1;
  Tap("StartButton");
  ASSERT_TRUE(k.mustWin);
  const std::set<int32_t> drawn(k.droppingBalls.begin(), k.droppingBalls.end());
  EXPECT_EQ(drawn.size(), 20u);
  EXPECT_TRUE(drawn.count(7) && drawn.count(61));
  FinishDraw();
  EXPECT_EQ(k.hits, 2);
}

TEST_F(DrawTest, HitCountsWhenTheBallStartsToFallAndSoundsWhenItLands) {
  OpenTable();
  KenoGameManager& k = Keno();
  k.matchesPlayed = k.mustWinCounter - 1;  // must-win: the draw surely has hits
  Sounds();
  Tap("StartButton");
  const double t0 = world->time();
  int first = -1;
  for (int p = 0; p < 20 && first < 0; ++p)
    if (k.IsMarked(k.droppingBalls[size_t(p)])) first = p;
  ASSERT_GE(first, 0);
  const keno::BallTiming t = keno::BallTiming::For(first, keno::BallTiming::kNormalPace);

  RunUntil([&] { return world->time() - t0 >= t.delay - 1e-4; });
  EXPECT_EQ(k.hits, 1);
  EXPECT_EQ(TextOf("hitCount"), "1");
  const int32_t number = k.droppingBalls[size_t(first)];
  EXPECT_EQ(Obj("Cell " + std::to_string(number)).GetComponent<eng::Image>()->color, eng::Colors::Red);
  EXPECT_EQ(CountOf(Sounds(), "source 1 play Selected_Number"), 0);

  RunUntil([&] { return world->time() - t0 >= t.landing - 1e-4; });
  EXPECT_EQ(CountOf(Sounds(), "source 1 play Selected_Number"), 1);

  FinishDraw();
  // Every ball landed with its sound: hits on marked numbers, the rest on open ones.
  EXPECT_EQ(TextOf("hitCount"), std::to_string(k.hits));
}

TEST_F(DrawTest, BallsLookAndRestInPairsFromTheBottom) {
  OpenTable();
  Tap("StartButton");
  FinishDraw();
  for (int p = 0; p < 20; ++p) {
    Ball& b = BallAt(p);
    EXPECT_FLOAT_EQ(b.Transform().anchoredPosition.y, float(82 * (p / 2) - 367)) << p;
    EXPECT_FLOAT_EQ(b.Transform().anchoredPosition.x, b.StartPosition().x) << p;
    EXPECT_EQ(b.Transform().sizeDelta, (eng::Vec2{95, 95}));
    const bool win = b.IsWinningBall();
    EXPECT_EQ(b.gameObject().GetComponent<eng::Image>()->color, win ? eng::Colors::Red : eng::Colors::White);
    EXPECT_EQ(b.numberText->color, win ? TicketNumber::kYellow : eng::Colors::Black);
  }
  // The next game sends them back above the tube, white.
  Keno().ResetKenoBallPositions();
  for (int p = 0; p < 20; ++p) {
    EXPECT_EQ(BallAt(p).Transform().anchoredPosition, BallAt(p).StartPosition());
    EXPECT_FALSE(BallAt(p).IsWinningBall());
  }
}

struct PaceCase {
  const char* name;
  int32_t freeSpins;
  bool automatic;
  double lastRest;
};

class PaceTest : public KenoFixture, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, LastBallComesToRestOnTime) {
  const PaceCase& c = GetParam();
  OpenTable();
  Keno().freeSpins = c.freeSpins;
  if (c.automatic) Keno().StartAutoSpin();
  else Tap("StartButton");
  ASSERT_TRUE(Keno().IsDrawRunning());
  const double took = RunUntil([&] { return !Keno().IsDrawRunning(); });
  // The rest lands on the first frame at or after the due time.
  EXPECT_GE(took, c.lastRest - 1e-4);
  EXPECT_LT(took, c.lastRest + kFrame + 1e-4);
  EXPECT_TRUE(Table().isGameReadyToStart);
}

INSTANTIATE_TEST_SUITE_P(Paces, PaceTest,
                         ::testing::Values(PaceCase{"manual", 0, false, 6.57}, PaceCase{"automatic", 0, true, 4.745},
                                           PaceCase{"freeGame", 3, false, 4.745}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawTest, LeavingTheTableSilencesTheRemainingLandings) {
  OpenTable();
  Tap("StartButton");
  Seconds(1.0);
  Sounds();
  world->LoadScene("demo");
  Seconds(8.0);
  for (const auto& line : Sounds()) {
    EXPECT_EQ(line.find("Selected_Number"), std::string::npos) << line;
    EXPECT_EQ(line.find("ballHit"), std::string::npos) << line;
  }
}

// The payout pays the marks that were played: the ticket holds still while the balls fall.
TEST_F(DrawTest, TicketRefusesChangesWhileADrawRuns) {
  OpenTable();
  const std::vector<int> played = Marked();
  int open = 1;
  while (Cell(open).isSelectedCell()) ++open;
  Tap("StartButton");
  Seconds(1.0);
  Sounds();
  Tap("Cell " + std::to_string(open));
  Tap("Cell " + std::to_string(played[0]));
  Keno().PerformQuickPick();
  Keno().PerformErase();
  EXPECT_EQ(Marked(), played);
  EXPECT_EQ(TextOf("markedCount"), "10");
  EXPECT_EQ(CountOf(Sounds(), "source 1 play Selected_Number"), 0);
  EXPECT_FALSE(ButtonOf("QuickPickButton").interactable);
  EXPECT_FALSE(ButtonOf("EraseButton").interactable);

  FinishDraw();
  Keno().PerformErase();  // free games may keep the buttons locked; the ticket itself is open again
  EXPECT_TRUE(Keno().selectedNumbers.empty());
}

}  // namespace
}  // namespace keno_test
