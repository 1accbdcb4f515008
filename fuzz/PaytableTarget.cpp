// Fuzz target: the keno paytable parser. Any text must parse without crashing into a table whose
// lookups agree with its rows; a table without errors must pay only rows it can read.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/Target.h"
#include "rules/Paytable.h"

namespace keno_fuzz {


int Run(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int rows : {7, keno::Paytable::kNoRowLimit}) {
    const keno::Paytable table = keno::Paytable::Parse(text, rows);
    KENO_FUZZ_CHECK(table.Entries().size() == size_t(keno::Paytable::kEntriesNeeded));
    for (int32_t marks = -1; marks <= 12; ++marks) {
      const keno::PaytableEntry& e = table.EntryFor(marks);
      KENO_FUZZ_CHECK(e.winCoins.size() == e.hits.size() && e.payable.size() == e.hits.size());
      if (table.Ok()) KENO_FUZZ_CHECK(e.win.size() >= e.hits.size() && e.Rows() <= rows);
      for (int32_t hits = -1; hits <= 21; ++hits) {
        const int row = e.RowFor(hits);
        if (row < 0) continue;
        KENO_FUZZ_CHECK(hits >= 1 && row < e.Rows() && e.payable[size_t(row)] && e.hits[size_t(row)] == std::to_string(hits));
        for (int32_t bet = 1; bet <= 10; ++bet) (void)e.WinAtBet(row, bet);
        // A table the guard lets through never pays less than 0 or wraps the largest win.
        if (table.Ok())
          KENO_FUZZ_CHECK(e.WinCoins(row) >= 0 && e.WinAtBet(row, keno::Paytable::kMaxBet) <= std::numeric_limits<int32_t>::max());
      }
    }
  }
  return 0;
}

}  // namespace keno_fuzz
