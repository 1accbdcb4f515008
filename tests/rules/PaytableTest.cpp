/*
 * Checks how pay table JSON is parsed, looked up and rejected. Parse returns a Paytable even for
 * broken input, with the problems listed in Errors(), and EntryFor gives an entry for whatever
 * mark count is asked. Callers then turn a hit count into a row with RowFor and a row into coins
 * with WinAtBet; a row of -1 means no pay. Tests build their input with NineEntries, which lets
 * them alter the two-mark entry and keep the other eight valid.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/Money.h"
#include "rules/Paytable.h"

namespace {

using keno::Paytable;
using ::testing::HasSubstr;

// Puts the caller's text in as entry 0, so faults are reported for "entry 0 (2 marks)". The other
// eight entries list 0 hits and carry an additional key, both of which the parser must accept
// without an error.
std::string NineEntries(const std::string& first = R"({"hits":"3,4,5","win":"1,10,50"})") {
  std::string s = R"({"data":[)" + first;
  for (int i = 1; i < 9; ++i) s += R"(,{"hits":"0,2,4","win":"5,6,7","extra":1})";
  return s + "]}";
}

TEST(Paytable, ShippedTableIsWellFormedAndCoversTwoToTenMarks) {
  // The 10 is the row limit: an entry with more rows would be reported as an error.
  const Paytable t = Paytable::Parse(keno::DefaultPaytableJson(), 10);
  EXPECT_TRUE(t.Ok()) << (t.Errors().empty() ? "" : t.Errors().front());
  for (int marks = 2; marks <= 10; ++marks) {
    const auto& e = t.EntryFor(marks);
    EXPECT_GT(e.Rows(), 0) << marks;
    // The full catch always pays.
    EXPECT_GE(e.RowFor(marks), 0) << marks;
    // A listed hit count is celebrated as a win, so it must pay something.
    for (int row = 0; row < e.Rows(); ++row)
      EXPECT_GT(e.WinCoins(row), 0) << marks << " marks, " << e.hits[size_t(row)] << " hits";
  }
}

TEST(Paytable, EntryChoiceByMarks) {
  // The index is marks - 2, so 10 marks use the ninth entry. Anything outside 2 to 10 falls back
  // to entry 0, which keeps the index inside the list.
  EXPECT_EQ(Paytable::EntryIndexFor(2), 0);
  EXPECT_EQ(Paytable::EntryIndexFor(3), 1);
  EXPECT_EQ(Paytable::EntryIndexFor(10), 8);
  for (int marks : {-1, 0, 1, 11, 80}) EXPECT_EQ(Paytable::EntryIndexFor(marks), 0) << marks;
}

TEST(Paytable, RowsAndWinsAtBet) {
  const Paytable t = Paytable::Parse(NineEntries());
  ASSERT_TRUE(t.Ok());
  const auto& e = t.EntryFor(2);
  EXPECT_THAT(e.hits, ::testing::ElementsAre("3", "4", "5"));
  EXPECT_EQ(e.RowFor(4), 1);
  // Row 1 pays 10 coins, so 30 at bet 3; row 2 pays 50, so 150.
  EXPECT_EQ(e.WinAtBet(1, 3), 30);
  EXPECT_EQ(e.WinAtBet(2, 3), 150);
  EXPECT_EQ(e.RowFor(2), -1);  // not listed
  EXPECT_EQ(e.RowFor(11), -1);
  // A listed 0 is shown but never paid.
  const auto& other = t.EntryFor(3);
  EXPECT_EQ(other.hits.front(), "0");
  EXPECT_EQ(other.RowFor(0), -1);
  EXPECT_EQ(other.RowFor(2), 1);
}

TEST(Paytable, AnEmptyEntryPaysNothing) {
  const keno::PaytableEntry none;
  for (int32_t hits = 0; hits <= 20; ++hits) EXPECT_EQ(none.RowFor(hits), -1) << hits;
  // Row 0 does not exist in this entry. The result is 0 coins, not a read past the end.
  EXPECT_EQ(none.WinAtBet(0, 10), 0);
  // Without a "data" list the parse has errors, yet looking up an entry still works and yields one
  // with no rows.
  const Paytable missing = Paytable::Parse("{}");
  EXPECT_EQ(missing.EntryFor(8).RowFor(4), -1);
  EXPECT_EQ(missing.EntryFor(8).Rows(), 0);
}

TEST(Paytable, FirstMatchingRowDecides) {
  // A repeated hit count is accepted. The first row pays 3 * 10 = 30, and the 9 behind it is not
  // reached.
  const Paytable t = Paytable::Parse(NineEntries(R"({"hits":"4,4","win":"3,9"})"));
  EXPECT_EQ(t.EntryFor(2).RowFor(4), 0);
  EXPECT_EQ(t.EntryFor(2).WinAtBet(0, 10), 30);
}

// The largest pay the guard lets through still fits its win at bet 10, and the top coin's
// credits of that win fit 64 bits with room for a whole free-game pot.
TEST(Paytable, LargestPayIsAcceptedAndItsWinAtTheTopBetIsExact) {
  // 214,748,364 * 10 = 2,147,483,640, which just fits a signed 32-bit integer; a pay one higher
  // would give 2,147,483,650 and not fit.
  const std::string largest = std::to_string(Paytable::kMaxPay);
  const Paytable t = Paytable::Parse(NineEntries(R"({"hits":"1","win":")" + largest + R"("})"));
  ASSERT_TRUE(t.Ok()) << t.Errors().front();
  EXPECT_EQ(t.EntryFor(2).WinAtBet(0, Paytable::kMaxBet), int64_t(Paytable::kMaxPay) * 10);
  EXPECT_EQ(Paytable::kMaxBet, 10);
  // Ties the parser's top coin to the real coin list, so adding a larger coin fails here until the
  // limit is reconsidered. The largest win at that coin is about 2.15e17 credits, and int64_t
  // holds 42 of those.
  EXPECT_EQ(Paytable::kTopCoinCents, keno::Money::kCoinCents.back());
  for (int64_t coin : keno::Money::kCoinCents) EXPECT_LE(coin, Paytable::kTopCoinCents) << coin;
}

struct BadCase {
  const char* name;
  std::string json;
  // The largest number of rows accepted per entry, or kNoRowLimit where the case is about
  // something else.
  int maxRows;
  // Part of the first error, not the full text; further errors may follow it.
  const char* message;
};

TEST(Paytable, MalformedInputIsReportedNotFatal) {
  // Since the first error is what gets compared, cases with two faults also fix the order of the
  // checks. A signed "-04" is reported for its sign and not its leading zero, and "1,-2" for a
  // single hit item is reported as a negative pay before the count mismatch. "-0" is refused for
  // its written sign although its value is 0.
  const BadCase cases[] = {
      {"not json", "{\"data\": [", Paytable::kNoRowLimit, "not valid JSON"},
      {"not an object", "[1,2]", Paytable::kNoRowLimit, "top level is not a JSON object"},
      {"no data", R"({"rows":[]})", Paytable::kNoRowLimit, "no \"data\" list"},
      {"data not a list", R"({"data":{}})", Paytable::kNoRowLimit, "no \"data\" list"},
      {"too few entries", R"({"data":[{"hits":"1","win":"1"}]})", Paytable::kNoRowLimit,
       "\"data\" has 1 entries; 9 are needed"},
      {"entry not an object", NineEntries("7"), Paytable::kNoRowLimit,
       "entry 0 (2 marks) is not a JSON object"},
      {"hits missing", NineEntries(R"({"win":"1"})"), Paytable::kNoRowLimit,
       "entry 0 (2 marks) has no \"hits\" text"},
      {"win not text", NineEntries(R"({"hits":"1","win":5})"), Paytable::kNoRowLimit,
       "entry 0 (2 marks) has no \"win\" text"},
      {"hit item with a space", NineEntries(R"({"hits":"3, 4","win":"1,2"})"),
       Paytable::kNoRowLimit, "\"hits\" item 1 \" 4\" is not a signed 32-bit decimal integer"},
      {"win item too large", NineEntries(R"({"hits":"3","win":"2147483648"})"),
       Paytable::kNoRowLimit, "\"win\" item 0 \"2147483648\" is not a signed 32-bit"},
      {"empty item", NineEntries(R"({"hits":"3,,5","win":"1,2,3"})"), Paytable::kNoRowLimit,
       "\"hits\" item 1 \"\" is not"},
      {"leading zero", NineEntries(R"({"hits":"04","win":"1"})"), Paytable::kNoRowLimit,
       "never matches a hit count"},
      {"fewer wins", NineEntries(R"({"hits":"3,4,5","win":"1,2"})"), Paytable::kNoRowLimit,
       "has 2 \"win\" items for 3 \"hits\" items"},
      {"more rows than shown", NineEntries(R"({"hits":"1,2,3","win":"1,2,3"})"), 2,
       "entry 0 (2 marks) has 3 rows; the table shows 2"},
      // Pays that would turn a win into a loss, and hit items that can never match.
      {"negative pay", NineEntries(R"({"hits":"3,4","win":"1,-5"})"), Paytable::kNoRowLimit,
       "entry 0 (2 marks) \"win\" item 1 \"-5\" is a negative pay"},
      {"negative zero pay", NineEntries(R"({"hits":"3","win":"-0"})"), Paytable::kNoRowLimit,
       "\"win\" item 0 \"-0\" is a negative pay"},
      {"negative pay beyond the rows", NineEntries(R"({"hits":"3","win":"1,-2"})"),
       Paytable::kNoRowLimit, "\"win\" item 1 \"-2\" is a negative pay"},
      {"pay with a plus", NineEntries(R"({"hits":"3","win":"+5"})"), Paytable::kNoRowLimit,
       "\"win\" item 0 \"+5\" has a sign"},
      {"hit with a minus", NineEntries(R"({"hits":"-3,4","win":"1,2"})"), Paytable::kNoRowLimit,
       "entry 0 (2 marks) \"hits\" item 0 \"-3\" has a sign and never matches a hit count"},
      {"hit with a plus", NineEntries(R"({"hits":"3,+4","win":"1,2"})"), Paytable::kNoRowLimit,
       "\"hits\" item 1 \"+4\" has a sign and never matches a hit count"},
      {"hit with a sign and a leading zero", NineEntries(R"({"hits":"-04","win":"1"})"),
       Paytable::kNoRowLimit, "\"hits\" item 0 \"-04\" has a sign"},
      {"hit zero with a sign", NineEntries(R"({"hits":"-0,3","win":"1,2"})"), Paytable::kNoRowLimit,
       "\"hits\" item 0 \"-0\" has a sign"},
      {"hit with two leading zeros", NineEntries(R"({"hits":"3,004","win":"1,2"})"),
       Paytable::kNoRowLimit, "\"hits\" item 1 \"004\" has a leading zero"},
      {"pay over the largest", NineEntries(R"({"hits":"3","win":"214748365"})"),
       Paytable::kNoRowLimit,
       "entry 0 (2 marks) \"win\" item 0 \"214748365\" is more than the largest pay, 214748364"},
      {"pay that wrapped the credits", NineEntries(R"({"hits":"3,4","win":"1,2147483647"})"),
       Paytable::kNoRowLimit, "\"win\" item 1 \"2147483647\" is more than the largest pay"},
  };
  for (const auto& c : cases) {
    const Paytable t = Paytable::Parse(c.json, c.maxRows, "Paytable/test");
    // Has to stop the test on failure, because front() on an empty error list is undefined.
    ASSERT_FALSE(t.Ok()) << c.name;
    EXPECT_THAT(t.Errors().front(), HasSubstr(c.message)) << c.name;
    // The third argument of Parse names the source, and each first error must carry it so that a
    // message can be traced to its table.
    EXPECT_THAT(t.Errors().front(), HasSubstr("Paytable/test: ")) << c.name;
    // Whatever is broken, every mark count still has an entry to look at.
    for (int marks = 0; marks <= 11; ++marks) (void)t.EntryFor(marks).RowFor(3);
  }
}

TEST(Paytable, BrokenRowsNeverPayButTheRestOfTheEntryDoes) {
  // Item "x" spoils row 1, and row 2 has no win at all, which gives the two errors. Row 0 is
  // intact and goes on paying.
  const Paytable t = Paytable::Parse(NineEntries(R"({"hits":"3,4,5","win":"1,x"})"));
  ASSERT_EQ(t.Errors().size(), 2u);  // the bad item and the missing one
  const auto& e = t.EntryFor(2);
  EXPECT_EQ(e.RowFor(3), 0);
  EXPECT_EQ(e.RowFor(4), -1);
  EXPECT_EQ(e.RowFor(5), -1);
  // Rows() counts the hit items as written, so a row on display is no proof that it pays. Payment
  // has to go through RowFor.
  EXPECT_EQ(e.Rows(), 3);  // still shown as written
}

}  // namespace
