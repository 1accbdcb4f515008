#pragma once
// The keno paytable: the "data" list of the "paytable" JSON resource, one entry per number of
// marks (entry k serves k + 2 marks). Parsing never throws; whatever is malformed is reported
// as readable error lines and the affected rows simply never pay, so a broken resource shows a
// message instead of taking the table down. Lookups are constant time.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace keno {

// One entry of the table: the display rows and what each pays for a 1-coin bet.
struct PaytableEntry {
  std::vector<std::string> hits;  // "hits" items as written, one per display row
  std::vector<std::string> win;   // "win" items as written (may hold more items than hits)

  // Win of row `row` for a 1-coin bet: the win item read as an integer; 0 for a row that has
  // no readable win item, or outside the rows.
  int32_t WinCoins(int row) const {
    return row >= 0 && row < int(winCoins.size()) ? winCoins[size_t(row)] : 0;
  }
  // The row that pays `hitCount` hits: the first row whose hit item is the decimal text of
  // hitCount and whose win item is readable; -1 when none does. 0 hits never pays, even when
  // an entry lists 0.
  int RowFor(int32_t hitCount) const {
    return hitCount >= 1 && hitCount < int32_t(rowForHits.size()) ? rowForHits[size_t(hitCount)]
                                                                  : -1;
  }
  // Win of row `row` at `bet` coins, in 64 bits: a pay the guard lets through never wraps it.
  int64_t WinAtBet(int row, int32_t bet) const { return int64_t(WinCoins(row)) * bet; }
  int Rows() const { return int(hits.size()); }

  // Filled by Paytable::Parse; read through the functions above.
  std::vector<int32_t> winCoins;                  // per row; 0 where unreadable
  std::vector<bool> payable;                      // per row: hit and win items both readable
  std::array<int16_t, 21> rowForHits = NoRows();  // 0..20 hits -> row, -1 none

  // An entry nobody filled pays nothing.
  static constexpr std::array<int16_t, 21> NoRows() {
    std::array<int16_t, 21> rows{};
    for (auto& r : rows) r = -1;
    return rows;
  }
};

class Paytable {
 public:
  static constexpr int kEntriesNeeded = 9;  // 2 to 10 marks
  static constexpr int kNoRowLimit = std::numeric_limits<int>::max();

  // The largest pay an item may list, in coins per coin bet. At the largest bet its win still
  // counts in 32 bits, as the win column and the win label show it, and at the top coin value
  // ($1,000,000) it is at most 2.15e17 credits: a whole free-game pot of such wins (the awarding
  // game and twelve free games, paid doubled) stays inside the 64-bit credits.
  static constexpr int32_t kMaxBet = 10;
  static constexpr int64_t kTopCoinCents = 100'000'000;
  static constexpr int32_t kMaxPay = std::numeric_limits<int32_t>::max() / kMaxBet;
  static_assert(int64_t(kMaxPay) * kMaxBet * kTopCoinCents * 2 * 13 <=
                std::numeric_limits<int64_t>::max());

  // Parses the resource text. `maxRows` is the number of display rows: an entry with more hit
  // items is reported (its rows are all kept; the display shows as many as it has).
  // `source` names the resource in error lines. Always returns a usable table: missing
  // entries are empty and pay nothing.
  static Paytable Parse(std::string_view jsonText, int maxRows = kNoRowLimit,
                        std::string_view source = "paytable");

  // Entry used for a ticket of `marks` numbers: entry marks - 2 for 3..10 marks, entry 0
  // otherwise (2 marks, and the unplayable 0, 1 or more than 10). Never fails: an entry the
  // resource did not provide is empty.
  const PaytableEntry& EntryFor(int32_t marks) const;
  static int EntryIndexFor(int32_t marks) { return marks >= 3 && marks <= 10 ? marks - 2 : 0; }

  const std::vector<PaytableEntry>& Entries() const { return entries_; }
  // One line per problem, e.g. "paytable: entry 3 \"win\" item 2 \"x5\" is not a signed
  // 32-bit decimal integer". Empty when the resource is well formed.
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }

 private:
  std::vector<PaytableEntry> entries_;
  std::vector<std::string> errors_;
};

// The paytable that ships with the game (data/paytable.json, embedded at build time).
std::string_view DefaultPaytableJson();

}  // namespace keno
