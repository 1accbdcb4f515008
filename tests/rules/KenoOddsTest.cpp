#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "rules/ExactReturns.h"
#include "rules/KenoOdds.h"

namespace {

using keno::Odds;
using keno::PublishedReturns;

const keno::Paytable& Shipped() {
  static const keno::Paytable table = keno::Paytable::Parse(keno::DefaultPaytableJson());
  return table;
}

TEST(KenoOdds, OneInNOfKnownCatches) {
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
  EXPECT_EQ(Odds::Grouped(3535316142212174320ULL), "3,535,316,142,212,174,320");
}

TEST(KenoOdds, EveryTicketSizeSumsToAllDrawsAndPaysItsEntry) {
  for (int marks = Odds::kMinMarks; marks <= Odds::kMaxMarks; ++marks) {
    const auto& entry = Shipped().EntryFor(marks);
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
    EXPECT_EQ(sum, keno::ExactReturns::Draws()) << marks;
    EXPECT_NEAR(odds.plainReturn, plain, 1e-12) << marks;
    ASSERT_TRUE(odds.publishedBasisPoints) << marks;
  }
  EXPECT_EQ(Odds::Percent(Odds::For(Shipped().EntryFor(10), 10, 1).plainReturn), "31.52 %");
  EXPECT_EQ(Odds::PercentFromBasisPoints(*Odds::For(Shipped().EntryFor(10), 10, 1).publishedBasisPoints), "93.58 %");
  EXPECT_EQ(Odds::PercentFromBasisPoints(9005), "90.05 %");
}

TEST(KenoOdds, NoLinesOutsideTwoToTenMarks) {
  for (int marks : {-1, 0, 1, 11}) {
    const Odds odds = Odds::For(Shipped().EntryFor(marks), marks, 1);
    EXPECT_TRUE(odds.lines.empty()) << marks;
    EXPECT_FALSE(odds.publishedBasisPoints) << marks;
  }
}

TEST(KenoOdds, PublishedOnlyForTheShippedPays) {
  // A 0-hit row never pays, so listing it changes nothing; a different pay does.
  const auto same = keno::Paytable::Parse(R"({"data":[{"hits":"0,1,2","win":"9,1,3"},{},{},{},{},{},{},{},{}]})");
  EXPECT_EQ(PublishedReturns::TotalBasisPoints(2, same.EntryFor(2)), 9954);
  const auto other = keno::Paytable::Parse(R"({"data":[{"hits":"1,2","win":"1,4"},{},{},{},{},{},{},{},{}]})");
  EXPECT_FALSE(PublishedReturns::TotalBasisPoints(2, other.EntryFor(2)));
  EXPECT_FALSE(PublishedReturns::TotalBasisPoints(3, other.EntryFor(3)));  // the empty entry pays nothing
}

// The table in code is the one the documents publish: same pays, same total return, and the
// plain return they print is the exact one.
TEST(KenoOdds, PublishedReturnsMatchTheReadmeAndReturnsPage) {
  for (const char* doc : {"README.md", "docs/returns.md"}) {
    std::ifstream in(std::string(KENO_SOURCE_DIR) + "/" + doc);
    ASSERT_TRUE(in) << doc;
    // | 2 | 1: 1, 2: 3 | 56.01 % | **99.54 %** ± 0.03 | ...
    const std::regex row(R"(^\| (\d+) \| ([^|]+) \| (\d+\.\d\d) % \| \*\*(\d+)\.(\d\d) %\*\*)");
    std::string line;
    std::map<int, std::string> lines;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, row)) lines[std::stoi(m[1])] = line;
    }
    ASSERT_EQ(lines.size(), PublishedReturns::All().size()) << doc;
    for (const auto& p : PublishedReturns::All()) {
      std::smatch m;
      ASSERT_TRUE(lines.count(p.marks)) << doc << " " << p.marks;
      ASSERT_TRUE(std::regex_search(lines[p.marks], m, row));
      EXPECT_EQ(m[2].str(), p.pays) << doc << " " << p.marks;
      EXPECT_EQ(std::stoi(m[4]) * 100 + std::stoi(m[5]), p.totalBasisPoints) << doc << " " << p.marks;
      const double plain = keno::ExactReturns::For(Shipped().EntryFor(p.marks), p.marks).baseReturn;
      EXPECT_EQ(Odds::Percent(plain), m[3].str() + " %") << doc << " " << p.marks;
    }
  }
}

}  // namespace
