/*
 * Turns one paytable entry into the figures of the odds panel and formats them as text. For builds
 * a line per hit count from ExactReturns::Ways and the entry's pays, then asks PublishedReturns
 * for a measured return, which is set only when the entry pays like the shipped one. The
 * formatters keep no state; OneIn hands long odds to Grouped.
 */
#include "rules/KenoOdds.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "rules/ExactReturns.h"

namespace keno {

const std::array<PublishedReturn, 9>& PublishedReturns::All() {
  // keno-sim --exact --visit inf (the long run), as the README's returns table lists it.
  static constexpr std::array<PublishedReturn, 9> kTable = {{
      {2, 9974, "1: 1, 2: 3"},
      {3, 9069, "2: 2, 3: 4"},
      {4, 9262, "2: 1, 3: 3, 4: 4"},
      {5, 9459, "3: 1, 4: 2, 5: 450"},
      {6, 9419, "3: 1, 4: 2, 5: 28, 6: 750"},
      {7, 9441, "3: 1, 4: 2, 5: 4, 6: 25, 7: 500"},
      {8, 9145, "4: 1, 5: 7, 6: 45, 7: 300, 8: 4000"},
      {9, 9488, "4: 1, 5: 3, 6: 12, 7: 80, 8: 800, 9: 5000"},
      {10, 9404, "4: 1, 5: 2, 6: 3, 7: 10, 8: 80, 9: 500, 10: 5000"},
  }};
  return kTable;
}

// Pays are compared by hit count, not by row position, so the same pays listed in another row
// order still match. A row paying 0 differs from a missing row.
std::optional<int32_t> PublishedReturns::TotalBasisPoints(int marks, const PaytableEntry& entry) {
  if (marks < Odds::kMinMarks || marks > Odds::kMaxMarks) return std::nullopt;
  static const Paytable shipped = Paytable::Parse(DefaultPaytableJson());
  const PaytableEntry& measured = shipped.EntryFor(marks);
  for (int h = 1; h <= marks; ++h) {
    const int a = entry.RowFor(h), b = measured.RowFor(h);
    if ((a < 0) != (b < 0) || entry.WinCoins(a) != measured.WinCoins(b)) return std::nullopt;
  }
  // The table is indexed from 2 marks: 10 marks reads index 8, so its rows must stay in order
  // without gaps.
  return All()[size_t(marks - Odds::kMinMarks)].totalBasisPoints;
}

Odds Odds::For(const PaytableEntry& entry, int marks, int32_t bet) {
  Odds odds;
  odds.marks = marks;
  if (marks < kMinMarks || marks > kMaxMarks) return odds;
  for (int h = 0; h <= marks; ++h) {
    const int row = entry.RowFor(h);
    odds.lines.push_back({h, ExactReturns::Ways(marks, h), row < 0 ? 0 : entry.WinAtBet(row, bet)});
  }
  odds.plainReturn = ExactReturns::For(entry, marks).baseReturn;
  odds.publishedBasisPoints = PublishedReturns::TotalBasisPoints(marks, entry);
  return odds;
}

std::string Odds::Grouped(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left are a multiple of three: 8911711 gets one before its
    // second and fifth digits.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Odds::OneIn(uint64_t ways) {
  if (ways == 0) return "never";
  // Rounded in exact integers: C(80, 20) * 100 needs more than 64 bits.
  __extension__ using U128 = unsigned __int128;
  const U128 draws = ExactReturns::Draws();
  const U128 hundredths = (draws * 100 + ways / 2) / ways;
  // The test uses the rounded value: odds of 99.996 become 10000 hundredths and print as "1 in
  // 100", not "1 in 100.00".
  if (hundredths < 100 * 100) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "1 in %" PRIu64 ".%02" PRIu64, uint64_t(hundredths / 100),
                  uint64_t(hundredths % 100));
    return buf;
  }
  return "1 in " + Grouped(uint64_t((draws + ways / 2) / ways));
}

std::string Odds::Percent(double fraction) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f %%", fraction * 100);
  return buf;
}

std::string Odds::PercentFromBasisPoints(int32_t basisPoints) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d %%", basisPoints / 100, basisPoints % 100);
  return buf;
}

}  // namespace keno
