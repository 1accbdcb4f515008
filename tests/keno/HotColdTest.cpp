// Hot and cold numbers: counted from the newest draws of the game history, shown as a tint and a
// count on every cell with a legend in the title line, and never touching a draw.
#include <numeric>
#include <string>
#include <vector>

#include "economy/GameStateManager.h"
#include "keno/HotCold.h"
#include "keno/KenoFixture.h"
#include "platform/GameHistory.h"
#include "platform/World.h"

namespace keno_test {
namespace {

// Checks how often each number fell in the recent draws of the history, and how the board shows
// those counts. Draws made by hand go into a history in memory for the counting tests and into the
// world's own history for the board test that needs known counts. The other board tests play real
// games, and the last one plays the same series twice, shaded and plain, to compare balls and
// wallet.
eng::GameRecord Drawn(std::vector<int32_t> draw) {
  eng::GameRecord r;
  r.draw = std::move(draw);
  return r;
}

// 1..20 and 21..40 once each, 5 and 21 once more; 41..80 never.
void RecordSmallHistory(eng::GameHistory& h) {
  // After the three draws 5 and 21 stand at 2, the other 38 numbers up to 40 at 1, and 41 to 80 at
  // 0.
  std::vector<int32_t> low(20), high(20);
  std::iota(low.begin(), low.end(), 1);
  std::iota(high.begin(), high.end(), 21);
  h.Record(Drawn(low));
  h.Record(Drawn(high));
  h.Record(Drawn({5, 21}));
}

TEST(HotColdCounts, CountsEachNumberOverTheDrawsKept) {
  eng::MemoryGameHistory h;
  EXPECT_EQ(HotColdCounts::Of(h).draws, 0);
  RecordSmallHistory(h);
  const HotColdCounts c = HotColdCounts::Of(h);
  EXPECT_EQ(c.draws, 3);
  EXPECT_EQ(c.times[5], 2);
  EXPECT_EQ(c.times[21], 2);
  EXPECT_EQ(c.times[1], 1);
  EXPECT_EQ(c.times[40], 1);
  EXPECT_EQ(c.times[41], 0);
  EXPECT_EQ(c.Most(), 2);
  EXPECT_EQ(c.Least(), 0);
  // Equal counts go lowest number first.
  EXPECT_EQ(c.Hottest(4), (std::vector<int32_t>{5, 21, 1, 2}));
  EXPECT_EQ(c.Coldest(3), (std::vector<int32_t>{41, 42, 43}));
  // Heat places a count between the lowest and the highest: with 0 and 2 as the ends, a count of 2
  // gives 1.0, 1 gives 0.5 and 0 gives 0.0.
  EXPECT_FLOAT_EQ(c.Heat(5), 1.0f);
  EXPECT_FLOAT_EQ(c.Heat(1), 0.5f);
  EXPECT_FLOAT_EQ(c.Heat(80), 0.0f);
  EXPECT_EQ(HotColdBoard::ListText("HOTTEST", c, c.Hottest(2)), "HOTTEST  5 (2)  21 (2)");
  EXPECT_EQ(HotColdBoard::ListText("COLDEST", HotColdCounts{}, {}), "COLDEST");
}

TEST(HotColdCounts, OnlyTheNewestHundredDrawsCount) {
  eng::MemoryGameHistory h;
  h.Record(Drawn({80}));  // the oldest: pushed out by the hundred after it
  for (int g = 0; g < HotColdCounts::kDraws; ++g) h.Record(Drawn({1, 2}));
  const HotColdCounts c = HotColdCounts::Of(h);
  EXPECT_EQ(c.draws, HotColdCounts::kDraws);
  EXPECT_EQ(c.times[80], 0);
  EXPECT_EQ(c.times[1], 100);
  // Every count the same: every cell sits in the middle of the scale.
  HotColdCounts even;
  // No number has a count here, so the highest and lowest are equal and there is no span to divide
  // by.
  even.draws = 1;
  EXPECT_FLOAT_EQ(even.Heat(17), 0.5f);
}

class HotColdTest : public KenoFixture {
 protected:
  eng::GameHistory& History() { return *world->Get<eng::GameHistory>(); }
  bool Shaded(int number) { return Active("Cell " + std::to_string(number) + "/Heat"); }
  eng::Color TintOf(int number) {
    return Obj("Cell " + std::to_string(number) + "/Heat").GetComponent<eng::Image>()->color;
  }
};

TEST_F(HotColdTest, TheSwitchShadesTheBoardAndShowsTheLegendThenPutsItBack) {
  RecordSmallHistory(History());
  OpenTable();
  EXPECT_FALSE(Shaded(5));
  EXPECT_FALSE(Active("HotColdLegend"));
  EXPECT_TRUE(Active("titleText"));

  Tap("HotColdButton");
  for (int n : {5, 1, 80}) {
    ASSERT_TRUE(Shaded(n)) << n;
    EXPECT_EQ(TextOf("Cell " + std::to_string(n) + "/Count"), std::to_string(n == 5 ? 2 : n == 1 ? 1 : 0));
  }
  EXPECT_EQ(TintOf(5), HotColdBoard::TintFor(1));
  EXPECT_EQ(TintOf(80), HotColdBoard::TintFor(0));
  EXPECT_NE(TintOf(5), TintOf(80));
  EXPECT_EQ(TextOf("Cell 5"), "5") << "the cell's own number is still its first text";
  EXPECT_TRUE(Active("HotColdLegend"));
  EXPECT_FALSE(Active("titleText")) << "the legend takes the title's place";
  // Five entries are listed. Only 5 and 21 fell twice, so the tie at one is filled from the lowest
  // numbers: 1, 2, 3.
  EXPECT_EQ(TextOf("HotColdHottest"), "HOTTEST  5 (2)  21 (2)  1 (1)  2 (1)  3 (1)");
  EXPECT_EQ(TextOf("HotColdColdest"), "COLDEST  41 (0)  42 (0)  43 (0)  44 (0)  45 (0)");
  EXPECT_EQ(TextOf("HotColdDraws"), "LAST 3 DRAWS");

  Tap("HotColdButton");
  // All 80 cells are checked, not just the three above, so no overlay or count can be left behind.
  for (int n = 1; n <= 80; ++n) {
    EXPECT_FALSE(Shaded(n)) << n;
    EXPECT_FALSE(Active("Cell " + std::to_string(n) + "/Count")) << n;
  }
  EXPECT_FALSE(Active("HotColdLegend"));
  EXPECT_TRUE(Active("titleText"));
}

TEST_F(HotColdTest, AnEmptyHistoryShadesNothingAndAFinishedGameIsCountedIn) {
  OpenTable();
  Tap("HotColdButton");
  EXPECT_TRUE(Active("HotColdLegend"));
  EXPECT_EQ(TextOf("HotColdDraws"), "NO DRAWS YET");
  EXPECT_EQ(TextOf("HotColdHottest"), "HOTTEST");
  EXPECT_FALSE(Shaded(1));

  Tap("StartButton");
  FinishDraw();
  // Gives the board a frame to take in the finished game before its labels are read.
  Frames(1);
  EXPECT_EQ(TextOf("HotColdDraws"), "LAST 1 DRAW");
  const std::vector<int32_t> drawn = Keno().droppingBalls;
  ASSERT_EQ(drawn.size(), 20u);
  for (int n : drawn) EXPECT_EQ(TextOf("Cell " + std::to_string(n) + "/Count"), "1") << n;
  // After one draw the counts are only 0 and 1, so a drawn number is already at full heat.
  EXPECT_EQ(TintOf(drawn[0]), HotColdBoard::TintFor(1));
}

// The same seed draws the same games and pays the same with the board shaded or not.
TEST_F(HotColdTest, ShadingNeverChangesADraw) {
  struct Game {
    std::vector<int32_t> balls;
    int64_t cents;
    bool operator==(const Game&) const = default;
  };
  // Both runs must start from the same state, so the old world is destroyed, the event handlers
  // are cleared and SetUp is called by hand before the table opens. Without this the second run
  // would carry on from the wallet and draws of the first.
  const auto play = [&](bool shaded) {
    world.reset();
    EventManager::ClearAll();
    SetUp();
    OpenTable();
    if (shaded) Tap("HotColdButton");
    std::vector<Game> games;
    while (games.size() < 6) {
      // The wait ends either when a draw is already running, such as a free game that starts by
      // itself, or when START can be tapped. Only the second case needs the tap below.
      EXPECT_GE(RunUntil([&] { return Keno().IsDrawRunning() || (Keno().IsIdle() && ButtonOf("StartButton").Accepts()); }, 120), 0);
      if (!Keno().IsDrawRunning()) {
        if (Active("AlertBox")) Tap("AlertBox/CloseButton");
        Tap("StartButton");
      }
      FinishDraw();
      // The wallet is noted after each game, so a difference in stake or payout shows up even when
      // the balls agree.
      games.push_back({Keno().droppingBalls, GameStateManager::Instance->gameCents});
    }
    // Confirms that the run really stayed in the mode it was meant to test.
    EXPECT_EQ(Active("HotColdLegend"), shaded);
    return games;
  };
  const std::vector<Game> plain = play(false);
  const std::vector<Game> shaded = play(true);
  EXPECT_TRUE(shaded == plain);
}

}  // namespace
}  // namespace keno_test
