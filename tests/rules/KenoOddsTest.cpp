/*
 * Checks the odds and returns stated for keno tickets against exact draw counts, the shipped pay
 * table and the tables printed in the documents. Tests that need the shipped pays share one parsed
 * table. The last test reads README.md and docs/returns.md line by line, turns matching lines into
 * ReturnsRow values and compares them with the figures in code. It needs KENO_SOURCE_DIR set at
 * build time to the source folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/ExactReturns.h"
#include "rules/ExactRuleReturns.h"
#include "rules/KenoOdds.h"

namespace {

using keno::Odds;
using keno::PublishedReturns;

const keno::Paytable& Shipped() {
  static const keno::Paytable table = keno::Paytable::Parse(keno::DefaultPaytableJson());
  return table;
}

TEST(KenoOdds, OneInNOfKnownCatches) {
  // Two hits on two marks: (20 * 19) / (80 * 79) = 0.0601, which is 1 in 16.63.
  const struct {
    int marks, hits;
    const char* text;
  } cases[] = {
      {2, 0, "1 in 1.79"},    {2, 1, "1 in 2.63"},       {2, 2, "1 in 16.63"},     {3, 3, "1 in 72.07"},
      {4, 4, "1 in 326"},     {5, 5, "1 in 1,551"},      {8, 8, "1 in 230,115"},   {9, 9, "1 in 1,380,688"},
      {10, 0, "1 in 21.84"},  {10, 10, "1 in 8,911,711"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Odds::OneIn(keno::ExactReturns::Ways(c.marks, c.hits)), c.text) << c.marks << "/" << c.hits;
  EXPECT_EQ(Odds::OneIn(keno::ExactReturns::Draws()), "1 in 1.00");
  EXPECT_EQ(Odds::OneIn(0), "never");
  EXPECT_EQ(Odds::Grouped(0), "0");
  EXPECT_EQ(Odds::Grouped(999), "999");
  EXPECT_EQ(Odds::Grouped(1000), "1,000");
  // C(80, 20), the number of possible draws. A double cannot hold it exactly, so the grouping has
  // to work on the integer.
  EXPECT_EQ(Odds::Grouped(3535316142212174320ULL), "3,535,316,142,212,174,320");
}

TEST(KenoOdds, EveryTicketSizeSumsToAllDrawsAndPaysItsEntry) {
  for (int marks = Odds::kMinMarks; marks <= Odds::kMaxMarks; ++marks) {
    const auto& entry = Shipped().EntryFor(marks);
    // With a bet of 3, line.pay covers the whole bet while plainReturn is per coin, hence the
    // division by 3 below.
    const Odds odds = Odds::For(entry, marks, 3);
    ASSERT_EQ(odds.lines.size(), size_t(marks + 1)) << marks;
    uint64_t sum = 0;
    double plain = 0;
    for (const auto& line : odds.lines) {
      sum += line.ways;
      const int row = entry.RowFor(line.hits);
      EXPECT_EQ(line.pay, row < 0 ? 0 : 3 * int64_t(entry.WinCoins(row))) << marks << "/" << line.hits;
      plain += double(line.ways) / double(keno::ExactReturns::Draws()) * double(line.pay) / 3;
    }
    // A draw gives exactly one hit count, so the ways must add up with no gap or overlap.
    EXPECT_EQ(sum, keno::ExactReturns::Draws()) << marks;
    EXPECT_NEAR(odds.plainReturn, plain, 1e-12) << marks;
    ASSERT_TRUE(odds.publishedBasisPoints) << marks;
  }
  EXPECT_EQ(Odds::Percent(Odds::For(Shipped().EntryFor(10), 10, 1).plainReturn), "31.52 %");
  EXPECT_EQ(Odds::PercentFromBasisPoints(*Odds::For(Shipped().EntryFor(10), 10, 1).publishedBasisPoints), "94.04 %");
  EXPECT_EQ(Odds::PercentFromBasisPoints(9005), "90.05 %");
}

TEST(KenoOdds, NoLinesOutsideTwoToTenMarks) {
  for (int marks : {-1, 0, 1, 11}) {
    // EntryFor falls back to the two-mark entry here, so the empty result has to come from the
    // mark count, not from missing pays.
    const Odds odds = Odds::For(Shipped().EntryFor(marks), marks, 1);
    EXPECT_TRUE(odds.lines.empty()) << marks;
    EXPECT_FALSE(odds.publishedBasisPoints) << marks;
  }
}

TEST(KenoOdds, PublishedOnlyForTheShippedPays) {
  // A 0-hit row never pays, so listing it changes nothing; a different pay does.
  const auto same = keno::Paytable::Parse(R"({"data":[{"hits":"0,1,2","win":"9,1,3"},{},{},{},{},{},{},{},{}]})");
  // Pays are compared by hit count, not by the written rows: this entry still pays 1 for one hit
  // and 3 for two.
  EXPECT_EQ(PublishedReturns::TotalBasisPoints(2, same.EntryFor(2)), 9974);
  const auto other = keno::Paytable::Parse(R"({"data":[{"hits":"1,2","win":"1,4"},{},{},{},{},{},{},{},{}]})");
  EXPECT_FALSE(PublishedReturns::TotalBasisPoints(2, other.EntryFor(2)));
  EXPECT_FALSE(PublishedReturns::TotalBasisPoints(3, other.EntryFor(3)));  // the empty entry pays nothing
}

// What is published is the exact return in the long run, rounded to hundredths of a percent.
TEST(KenoOdds, PublishedReturnsAreTheExactLongRun) {
  for (const auto& p : PublishedReturns::All()) {
    const keno::ExactRules exact(Shipped().EntryFor(p.marks), p.marks);
    EXPECT_EQ(p.totalBasisPoints, std::lround(exact.Visit(keno::ExactRules::kLongRun).TotalReturn() * 10000))
        << p.marks;
  }
}

// The table in code is the one the documents publish: same pays, same total return, and the
// plain return they print is the exact one.
// A returns-table row: | 2 | 1: 1, 2: 3 | 56.01 % | **99.74 %** | ...
// (read by hand: std::regex trips a false uninitialised-use warning in the sanitizer build).
struct ReturnsRow {
  int marks = 0;
  std::string pays, plain;
  // In hundredths of a percent: 99.74 % is 9974.
  int totalBasisPoints = 0;
};

// Strips spaces only; a cell of nothing but spaces becomes empty.
std::string Trim(const std::string& t) {
  const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

bool IsDigits(const std::string& t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// "56.01 %" -> "56.01"; empty unless it is digits, a point, two digits and " %".
std::string TwoDecimalPercent(const std::string& t) {
  const size_t dot = t.find('.');
  // The length test comes first because substr throws when the text is shorter than two
  // characters. For "56.01 %" the point is at 2 and the size is 7, so 2 + 3 == 7 - 2 holds.
  if (t.size() < 6 || t.substr(t.size() - 2) != " %" || dot == std::string::npos || dot + 3 != t.size() - 2) return {};
  const std::string n = t.substr(0, t.size() - 2);
  return IsDigits(n.substr(0, dot)) && IsDigits(n.substr(dot + 1)) ? n : std::string();
}

// Cuts the line at its bars, each bar closing one cell and opening the next, so text after the
// last bar is dropped. Headings and separator lines fall out because their first cell is not a
// number.
std::optional<ReturnsRow> ParseReturnsRow(const std::string& line) {
  std::vector<std::string> cells;
  size_t at = 0;
  if (line.empty() || line[0] != '|') return std::nullopt;
  while (at < line.size()) {
    const size_t next = line.find('|', at + 1);
    if (next == std::string::npos) break;
    cells.push_back(Trim(line.substr(at + 1, next - at - 1)));
    at = next;
  }
  if (cells.size() < 4 || !IsDigits(cells[0])) return std::nullopt;
  ReturnsRow r;
  r.marks = std::stoi(cells[0]);
  r.pays = cells[1];
  r.plain = TwoDecimalPercent(cells[2]);
  const size_t close = cells[3].find("%**");
  if (r.plain.empty() || cells[3].rfind("**", 0) != 0 || close == std::string::npos) return std::nullopt;
  // In "**99.74 %**" the closing mark is found at 8, so seven characters from position 2 give
  // "99.74 %".
  const std::string total = TwoDecimalPercent(cells[3].substr(2, close + 1 - 2));
  if (total.empty()) return std::nullopt;
  const size_t dot = total.find('.');
  // Whole-number arithmetic avoids rounding: 99 * 100 + 74 = 9974. The decimals are known to be
  // two digits, so "05" correctly adds 5.
  r.totalBasisPoints = std::stoi(total.substr(0, dot)) * 100 + std::stoi(total.substr(dot + 1));
  return r;
}

TEST(KenoOdds, PublishedReturnsMatchTheReadmeAndReturnsPage) {
  for (const char* doc : {"README.md", "docs/returns.md"}) {
    std::ifstream in(std::string(KENO_SOURCE_DIR) + "/" + doc);
    ASSERT_TRUE(in) << doc;
    std::string line;
    std::map<int, ReturnsRow> rows;
    while (std::getline(in, line))
      if (const auto row = ParseReturnsRow(line)) rows[row->marks] = *row;
    // Together with the lookup of each published size below, equal counts also catch a document
    // row for a size the code does not publish.
    ASSERT_EQ(rows.size(), PublishedReturns::All().size()) << doc;
    for (const auto& p : PublishedReturns::All()) {
      ASSERT_TRUE(rows.count(p.marks)) << doc << " " << p.marks;
      const ReturnsRow& row = rows[p.marks];
      EXPECT_EQ(row.pays, p.pays) << doc << " " << p.marks;
      EXPECT_EQ(row.totalBasisPoints, p.totalBasisPoints) << doc << " " << p.marks;
      const double plain = keno::ExactReturns::For(Shipped().EntryFor(p.marks), p.marks).baseReturn;
      // Compared as text, so the document must show the same rounding to two decimals as the
      // program.
      EXPECT_EQ(Odds::Percent(plain), row.plain + " %") << doc << " " << p.marks;
    }
  }
}

}  // namespace
