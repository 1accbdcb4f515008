// The STATS and ODDS panels of the keno table, the totals behind them and the store keys that
// keep the all-time figures.
#include <map>
#include <memory>

#include "economy/GameStateManager.h"
#include "keno/KenoFixture.h"
#include "keno/LifetimeStats.h"
#include "platform/MemorySettings.h"
#include "platform/Resources.h"
#include "rules/KenoOdds.h"
#include "rules/Money.h"

namespace keno_test {
namespace {

// Plays keno games and checks the totals they build up, the panels that show those totals and the
// ticket's odds, and the stored keys that carry the all-time figures from one visit to the next.
// PlayGames drives the table until the visit totals have grown far enough, and ExpectSame holds
// the stored totals against those of the visit. Other tests set controller fields or stored values
// directly, to reach a last free game or damaged data without waiting for chance. A settings store
// that logs its commits shows which keys are written together.
class InfoPanelsTest : public KenoFixture {
 protected:
  // Deals whenever the table is idle until `games` more games have finished and the table is
  // idle again (free games a deal awards play out and count too).
  void PlayGames(int games) {
    // The target is in finished games, not taps. Free games raise the same count, so more than the
    // requested number may have finished on return, and callers should read the totals.
    const int64_t target = Keno().visitTotals.games + games;
    while (Keno().visitTotals.games < target) {
      // RunUntil gives -1 when time runs out, so a result of 0 or more means the condition was
      // met.
      ASSERT_GE(RunUntil([&] { return Keno().IsIdle() && ButtonOf("StartButton").Accepts(); }), 0);
      Tap("StartButton");
      ASSERT_GE(RunUntil([&] { return !Keno().IsDrawRunning(); }), 0);
    }
    // Free games may still be playing out here, hence a limit longer than the default of 60
    // seconds.
    ASSERT_GE(RunUntil([&] { return Keno().IsIdle(); }, 120), 0);
    Frames(1);  // the info buttons follow the table once a frame
  }
  static void ExpectSame(const keno::PlayTotals& a, const keno::PlayTotals& b) {
    EXPECT_EQ(a.games, b.games);
    EXPECT_EQ(a.stakedCents, b.stakedCents);
    EXPECT_EQ(a.wonCents, b.wonCents);
    EXPECT_EQ(a.biggestWinCents, b.biggestWinCents);
    EXPECT_EQ(a.freeGames, b.freeGames);
  }
};

TEST_F(InfoPanelsTest, FinishedGamesAddUpForTheVisitAndForAllTime) {
  OpenTable();
  const int64_t wallet = GameManager::Credits();
  PlayGames(9);  // must-win pays within 8
  const keno::PlayTotals& visit = Keno().visitTotals;
  // Only paid games stake anything; with 9 games of which 2 are free, the stake is 7 x 100 cents.
  const int64_t paid = visit.games - visit.freeGames;
  EXPECT_GE(visit.games, 9);
  EXPECT_EQ(visit.stakedCents, paid * 100);  // $1 coin, bet 1
  // Nothing but stakes and wins may move the wallet: 900 cents staked and 1,200 won must leave it
  // 300 higher.
  EXPECT_EQ(visit.wonCents - visit.stakedCents, GameManager::Credits() - wallet);
  EXPECT_GT(visit.biggestWinCents, 0);
  EXPECT_LE(visit.biggestWinCents, visit.wonCents);
  // Nothing was stored before this visit, so the all-time totals equal those of the visit.
  ExpectSame(LifetimeStats::Load(world->settings()), visit);
  EXPECT_EQ(world->settings().GetString(LifetimeStats::kStakedKey), std::to_string(visit.stakedCents));

  Tap("StatsButton");
  ASSERT_TRUE(Active("StatsPanel"));
  EXPECT_EQ(TextOf("Visit games"), std::to_string(visit.games));
  EXPECT_EQ(TextOf("Visit staked"), "$" + keno::Money::TwoDecimals(visit.stakedCents));
  EXPECT_EQ(TextOf("Lifetime won"), "$" + keno::Money::TwoDecimals(visit.wonCents));
  EXPECT_EQ(TextOf("Visit biggest"), "$" + keno::Money::TwoDecimals(visit.biggestWinCents));
  EXPECT_EQ(TextOf("Visit free"), std::to_string(visit.freeGames));
  EXPECT_EQ(TextOf("Visit return"), keno::Odds::Percent(double(visit.wonCents) / double(visit.stakedCents)));
  EXPECT_EQ(TextOf("statsPublished"), "Published return: 94.04 % (10 marks)");
  Tap("StatsPanel/CloseButton");
  EXPECT_FALSE(Active("StatsPanel"));

  // A new visit starts from nothing; all time goes on from the store.
  const keno::PlayTotals before = visit;
  // The totals were copied first because `visit` is a reference into the visit that ends here.
  OpenTable();
  Tap("StatsButton");
  EXPECT_EQ(TextOf("Visit games"), "0");
  // With nothing staked there is no ratio to show, so the panel says n/a instead of a percentage.
  EXPECT_EQ(TextOf("Visit return"), "n/a");
  EXPECT_EQ(TextOf("Lifetime games"), std::to_string(before.games));
  Tap("StatsPanel/CloseButton");
  PlayGames(1);
  EXPECT_EQ(LifetimeStats::Load(world->settings()).games, before.games + 1);
  EXPECT_EQ(LifetimeStats::Load(world->settings()).stakedCents, before.stakedCents + 100);
}

TEST_F(InfoPanelsTest, TheLastFreeGameStakesNothingAndCountsThePotAsWon) {
  OpenTable();
  KenoGameManager& k = Keno();
  // One free game left and 150 coins in the pot: the game started below is the last, and it pays
  // the pot out.
  k.freeSpins = 1;
  k.winAmtInFreeSpins = 150;
  k.isAutoSpin = true;
  const int64_t credits = GameManager::Credits();
  k.StartFreeSpin();
  FinishDraw();
  EXPECT_EQ(k.visitTotals.games, 1);
  EXPECT_EQ(k.visitTotals.freeGames, 1);
  EXPECT_EQ(k.visitTotals.stakedCents, 0);
  EXPECT_GE(k.visitTotals.wonCents, 30000);  // 2 x 150 coins of $1, and whatever the game paid
  // No stake was taken, so the whole change in the wallet counts as won.
  EXPECT_EQ(k.visitTotals.wonCents, GameManager::Credits() - credits);
  // The pot and the last game's own pay count as one win, not two.
  EXPECT_EQ(k.visitTotals.biggestWinCents, k.visitTotals.wonCents);
  EXPECT_FALSE(k.visitTotals.Return());
  ExpectSame(LifetimeStats::Load(world->settings()), k.visitTotals);
}

// Every commit the store would make, with the keys it writes: a set outside a batch is one.
class CommitLog : public eng::MemorySettings {
 public:
  std::vector<std::map<std::string, std::string>> commits;
  void SetString(const std::string& key, const std::string& value) override {
    // The base class still stores the value, so reads work as usual while the commits are logged.
    MemorySettings::SetString(key, value);
    // Keyed by name: a key set twice in one batch appears once in the commit, with its last value.
    pending_[key] = value;
    if (depth_ == 0) Commit();
  }
  void SetFloat(const std::string& key, float value) override {
    MemorySettings::SetFloat(key, value);
    pending_[key] = std::to_string(value);
    if (depth_ == 0) Commit();
  }
  // Batches may nest. Begin, Begin, set, End, End yields one commit, at the outer End, so each
  // Begin needs its own End.
  void BeginBatch() override { ++depth_; }
  void EndBatch() override {
    if (--depth_ == 0) Commit();
  }

 private:
  void Commit() {
    // A batch that set nothing leaves no entry in the log.
    if (!pending_.empty()) commits.push_back(pending_);
    pending_.clear();
  }
  int depth_ = 0;
  std::map<std::string, std::string> pending_;
};

TEST_F(InfoPanelsTest, TheTotalsAreWrittenWithTheWinThatTheyCount) {
  auto log = std::make_unique<CommitLog>();
  // Taken before the move below empties the pointer. The world then owns the log, so this
  // reference is good only while the world keeps it as its settings.
  CommitLog& commits = *log;
  // Swapped in before the table opens, so that the table's writes reach the log.
  world->SetSettings(std::move(log));
  OpenTable();
  while (Keno().visitTotals.wonCents == 0) PlayGames(1);  // must-win pays within 8
  bool found = false;
  for (const auto& c : commits.commits) {
    const auto won = c.find(LifetimeStats::kWonKey);
    // Skips commits without the won total, and those of games played before the first win, where
    // it is still 0.
    if (won == c.end() || won->second == "0") continue;
    // Both keys must be in one commit; split in two, a stop between them would leave a win counted
    // but not credited, or the reverse.
    EXPECT_TRUE(c.count(GameStateManager::kCentsKey)) << "the first win's totals left without the wallet";
    EXPECT_TRUE(c.count(LifetimeStats::kGamesKey));
    found = true;
    break;
  }
  // Without this the test would pass when no commit held a win at all.
  EXPECT_TRUE(found);
}

TEST_F(InfoPanelsTest, DamagedStoredTotalsCountFromNothing) {
  // Each key is judged by itself: text that is not a number and a negative count both fall back to
  // 0, while the sound 500 is kept. The problem text names both damaged keys.
  world->settings().SetString(LifetimeStats::kWonKey, "12x");
  world->settings().SetString(LifetimeStats::kGamesKey, "-3");
  world->settings().SetString(LifetimeStats::kStakedKey, "500");
  std::string problem;
  const keno::PlayTotals t = LifetimeStats::Load(world->settings(), &problem);
  EXPECT_EQ(t.wonCents, 0);
  EXPECT_EQ(t.games, 0);
  EXPECT_EQ(t.stakedCents, 500);
  EXPECT_NE(problem.find("\"statsWonCents\""), std::string::npos) << problem;
  EXPECT_NE(problem.find("\"statsGames\""), std::string::npos) << problem;
}

TEST_F(InfoPanelsTest, OddsFollowTheTicketAndTheBet) {
  OpenTable();  // ten quick-picked marks
  GameManager::SetCurrentBet(3);
  Tap("OddsButton");
  ASSERT_TRUE(Active("OddsPanel"));
  EXPECT_EQ(TextOf("oddsTitle"), "ODDS: 10 MARKS");
  EXPECT_EQ(TextOf("oddsPayHeader"), "PAYS AT BET 3");
  EXPECT_EQ(TextOf("OddsLine 10/Chance"), "1 in 8,911,711");
  // Pays are shown for the current bet: the entry of 5000 coins times 3.
  EXPECT_EQ(TextOf("OddsLine 10/Pays"), "15000");
  EXPECT_EQ(TextOf("OddsLine 0/Pays"), "0");
  EXPECT_EQ(TextOf("oddsPlainReturn"), "Plain return: 31.52 %");
  EXPECT_EQ(TextOf("oddsTotalReturn"), "With free games and must-win: 94.04 %");
  Tap("OddsPanel/CloseButton");
  EXPECT_FALSE(Active("OddsPanel"));

  // A ticket of n marks has n + 1 lines, for 0 to n hits, and the last is the chance to hit them
  // all. For two marks that is (80 x 79) / (20 x 19) = 16.63. A single mark has no odds, so all
  // lines are hidden and a hint takes their place.
  const struct {
    std::initializer_list<int> marks;
    int lines;
    const char* lastChance;
    const char* plain;
    const char* total;
  } cases[] = {
      {{5, 17}, 3, "1 in 16.63", "Plain return: 56.01 %", "With free games and must-win: 99.74 %"},
      {{5, 17, 33, 60, 71}, 6, "1 in 1,551", "Plain return: 39.83 %", "With free games and must-win: 94.59 %"},
      {{5}, 0, "", "Mark 2 to 10 numbers to see their odds.", ""},
  };
  GameManager::SetCurrentBet(1);
  for (const auto& c : cases) {
    MarkOnly(c.marks);
    Tap("OddsButton");
    ASSERT_TRUE(Active("OddsPanel"));
    for (int k = 0; k < 11; ++k) EXPECT_EQ(Active("OddsLine " + std::to_string(k)), k < c.lines) << k;
    if (c.lines > 0) {
      EXPECT_EQ(TextOf("OddsLine " + std::to_string(c.lines - 1) + "/Chance"), c.lastChance);
    }
    EXPECT_EQ(TextOf("oddsPlainReturn"), c.plain);
    EXPECT_EQ(TextOf("oddsTotalReturn"), c.total);
    // Closed before the next case, because an open panel covers the cells that MarkOnly taps.
    Tap("OddsPanel/CloseButton");
  }
}

TEST_F(InfoPanelsTest, AnotherPaytableHasNoPublishedReturn) {
  // The shipped table but for five marks' top pay.
  std::string json(keno::DefaultPaytableJson());
  const size_t at = json.find("\"1,2,450\"");
  // If the shipped table changes, the test stops here instead of replacing at a position that does
  // not exist.
  ASSERT_NE(at, std::string::npos);
  // Nine characters: the seven of 1,2,450 and the two quotes around them.
  json.replace(at, 9, "\"1,2,100\"");
  world->resources().AddText("paytable", json);
  OpenTable();
  MarkOnly({5, 17, 33, 60, 71});
  Tap("OddsButton");
  EXPECT_EQ(TextOf("oddsTotalReturn"), "With free games and must-win: not published for this paytable");
  EXPECT_EQ(TextOf("OddsLine 5/Pays"), "100");
  Tap("OddsPanel/CloseButton");
  Tap("StatsButton");
  EXPECT_EQ(TextOf("statsPublished"), "Published return: n/a (not published for this paytable)");
}

TEST_F(InfoPanelsTest, PanelsOpenOnlyWhileTheTableIsIdle) {
  OpenTable();
  Tap("StartButton");
  ASSERT_TRUE(Keno().IsDrawRunning());
  // The info buttons follow the table once a frame, so their state is read only after one has run.
  Frames(1);
  EXPECT_FALSE(ButtonOf("OddsButton").interactable);
  Tap("OddsButton");
  Tap("StatsButton");
  EXPECT_FALSE(Active("OddsPanel"));
  EXPECT_FALSE(Active("StatsPanel"));
  // Should a click reach them all the same, the panels refuse to open over the draw.
  ButtonOf("OddsButton").interactable = true;
  ButtonOf("StatsButton").interactable = true;
  Tap("OddsButton");
  Tap("StatsButton");
  EXPECT_FALSE(Active("OddsPanel"));
  EXPECT_FALSE(Active("StatsPanel"));
  FinishDraw();
  Frames(1);
  EXPECT_TRUE(ButtonOf("OddsButton").interactable);

  // Free games pending keep them shut as well, and out of the 4X marker's way.
  Keno().freeSpins = 2;
  Frames(1);
  // Pending free games hide the buttons altogether, whereas a running draw only disables them.
  EXPECT_FALSE(Active("OddsButton"));
  EXPECT_FALSE(Active("StatsButton"));
  Keno().freeSpins = 0;
  Frames(1);
  EXPECT_TRUE(Active("OddsButton"));

  // An open panel covers the table: a tap on START does not deal.
  Tap("StatsButton");
  ASSERT_TRUE(Active("StatsPanel"));
  Tap("StartButton");
  Frames(1);
  EXPECT_FALSE(Keno().IsDrawRunning());
}

}  // namespace
}  // namespace keno_test
