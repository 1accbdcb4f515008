// Every finished game goes into the game history with what the player saw and was paid.
#include <sstream>

#include "keno/HistoryText.h"
#include "keno/KenoFixture.h"
#include "platform/GameHistory.h"
#include "platform/World.h"

namespace keno_test {
namespace {

using HistoryTest = KenoFixture;

// Plays games on the keno table and checks the record each one leaves in the game history, then
// checks the text that such records are exported as. The table tests read the newest record and
// compare it with the controller's own fields once the draw has finished. The export tests need no
// table: they call the formatting functions directly, or fill a history in memory and compare the
// CSV text character by character.
eng::GameHistory& History(eng::World& w) { return *w.Get<eng::GameHistory>(); }

TEST_F(HistoryTest, APaidMustWinGameIsRecordedAsPlayedAndPaid) {
  // Four hits and up pay one coin: a must-win draw surely pays.
  world->resources().AddText("paytable", kTenMarksPayFromFourHits);
  OpenTable();
  KenoGameManager& k = Keno();
  ASSERT_EQ(History(*world).Count(), 0u);
  // One short of the counter, so the game started below is the must-win one.
  k.matchesPlayed = k.mustWinCounter - 1;
  const std::vector<int> marks = Marked();
  Tap("StartButton");
  // Read after the tap, which has already charged the stake; the difference at the end is
  // therefore the whole win, not the win less the bet.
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
  // Newest first: index 0 is the free game, index 1 the paid one before it.
  const auto latest = History(*world).Latest(2);
  EXPECT_TRUE(latest[0].freeGame);
  EXPECT_FALSE(latest[1].freeGame);
  EXPECT_FALSE(latest[0].mustWin) << "free games keep the must-win rule off";
}

}  // namespace
}  // namespace keno_test

namespace keno_test {
namespace {

TEST(HistoryText, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  // A comma, a quote, a line feed or a carriage return forces quotes, and a quote inside is
  // doubled. Spaces alone do not, so a list of marks stays bare.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"3 17 42", "3 17 42"}, {"", ""},           {"a,b", "\"a,b\""},
               {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""}};
  for (const auto& c : cases) EXPECT_EQ(history_text::CsvField(c.in), c.out) << c.in;
}

// A tick is a tenth of a microsecond. The 9,999,999 extra ticks are one short of a full second and
// must be cut off, not rounded up.
TEST(HistoryText, TicksReadAsTheClocksDate) {
  EXPECT_EQ(history_text::TimeText(0), "0001-01-01 00:00:00");
  // 2022-09-28 22:13:20 is 1664403200 s after 1970-01-01, which is 62135596800 s after 0001-01-01.
  EXPECT_EQ(history_text::TimeText((62'135'596'800ULL + 1'664'403'200ULL) * 10'000'000ULL + 9'999'999ULL),
            "2022-09-28 22:13:20");
  EXPECT_EQ(history_text::TimeText((62'135'596'800ULL + 951'782'400ULL) * 10'000'000ULL), "2000-02-29 00:00:00");
}

TEST(HistoryText, CsvHasAHeaderAndOneCrlfRowPerGameOldestFirst) {
  eng::MemoryGameHistory h;
  eng::GameRecord r;
  r.marks = {5, 9};
  r.draw = {1, 2, 3};
  r.bet = 2;
  r.coinCents = 25;
  r.hits = 1;
  r.freeGame = true;
  h.Record(r);
  // Changing r must not touch the row already recorded: row 1 still expects a win of 0 and the
  // free-game flag.
  r.winCents = 50;
  r.freeGame = false;
  r.mustWin = true;
  h.Record(r);
  std::ostringstream out;
  ASSERT_TRUE(history_text::WriteCsv(h, out));
  EXPECT_EQ(out.str(),
            "game,time,time_ticks,marks,bet,coin_cents,draw,hits,win_cents,free_game,must_win\r\n"
            "1,0001-01-01 00:00:00,0,5 9,2,25,1 2 3,1,0,1,0\r\n"
            "2,0001-01-01 00:00:00,0,5 9,2,25,1 2 3,1,50,0,1\r\n");
}

}  // namespace
}  // namespace keno_test
