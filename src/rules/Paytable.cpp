/*
 * Reads the paytable JSON into one entry per mark count and works out which row pays for each hit
 * count. Parse collects problems in errors_ instead of throwing, and goes on past a bad item so
 * that one pass reports as many as it can. Each entry's "hits" and "win" texts are split into
 * parallel lists, checked item by item, and joined by index into payable and rowForHits. EntryFor
 * then serves the entries by mark count.
 */
#include "rules/Paytable.h"

#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>

namespace keno {
namespace {

using nlohmann::json;

// Empty items are kept, so positions in the two lists still line up and the checks can report
// them: "2,,4" gives three items and "2," gives two.
std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;  // no rows at all
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // Without a further comma the count is huge, and substr stops at the end of the text.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// A signed 32-bit decimal integer and nothing else: an optional sign, then digits. A '+' reads
// too, so the guard can say what is wrong with it instead of calling it no number.
bool ReadInt32(const std::string& item, int32_t& value) {
  // from_chars accepts a minus but no plus, so the plus is stepped over by hand.
  const bool plus = !item.empty() && item[0] == '+';
  const char* begin = item.data() + (plus ? 1 : 0);
  const char* end = item.data() + item.size();
  // Without the second test "+-5" would read as -5.
  if (begin == end || (plus && *begin == '-')) return false;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Stopping short of the end means trailing characters, as in "12a"; a value beyond 32 bits fails
  // through ec.
  return ec == std::errc() && ptr == end;
}

bool HasSign(const std::string& item) {
  return !item.empty() && (item[0] == '+' || item[0] == '-');
}

std::string Quote(std::string_view s) {
  std::string q(1, '"');
  q.append(s);
  q.push_back('"');
  return q;
}

}  // namespace

Paytable Paytable::Parse(std::string_view jsonText, int maxRows, std::string_view source) {
  Paytable table;
  auto error = [&](const std::string& what) {
    table.errors_.push_back(std::string(source) + ": " + what);
  };
  // Sized before any early return, so a table that fails to parse still has an entry for each mark
  // count.
  table.entries_.resize(kEntriesNeeded);

  // The false turns exceptions off: broken text comes back as a discarded value.
  const json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) {
    // Parse again only to learn where it breaks; the exception stays in here.
    std::string why = "not valid JSON";
    try {
      const json again = json::parse(jsonText);
      (void)again;
    } catch (const std::exception& ex) {
      why += std::string(" (") + ex.what() + ")";
    }
    error(why);
    return table;
  }
  if (!doc.is_object()) {
    error("the top level is not a JSON object");
    return table;
  }
  const auto data = doc.find("data");
  if (data == doc.end() || !data->is_array()) {
    error("no \"data\" list");
    return table;
  }
  if (data->size() < size_t(kEntriesNeeded)) {
    error("\"data\" has " + std::to_string(data->size()) + " entries; " +
          std::to_string(kEntriesNeeded) + " are needed (2 to 10 marks)");
  }

  // Missing entries keep their defaults, and entries beyond the needed ones are not read.
  const size_t used = std::min(data->size(), size_t(kEntriesNeeded));
  for (size_t k = 0; k < used; ++k) {
    const json& item = (*data)[k];
    PaytableEntry& entry = table.entries_[k];
    const std::string name =
        "entry " + std::to_string(k) + " (" + std::to_string(k + 2) + " marks)";
    if (!item.is_object()) {
      error(name + " is not a JSON object");
      continue;
    }
    auto text = [&](const char* key, std::string& out) {
      const auto it = item.find(key);
      if (it == item.end() || !it->is_string()) {
        error(name + " has no " + Quote(key) + " text");
        return false;
      }
      out = it->get<std::string>();
      return true;
    };
    std::string hitsText, winText;
    const bool hasHits = text("hits", hitsText);
    const bool hasWin = text("win", winText);
    // A missing text left its string empty, so it splits into no rows.
    entry.hits = SplitItems(hitsText);
    entry.win = SplitItems(winText);

    // A hit item is matched against the decimal text of a hit count, so only plain digits
    // without a leading zero can ever match one.
    std::vector<bool> hitOk(entry.hits.size());
    for (size_t i = 0; i < entry.hits.size(); ++i) {
      const std::string& hit = entry.hits[i];
      const std::string what = name + " \"hits\" item " + std::to_string(i) + " " + Quote(hit);
      int32_t v = 0;
      if (!ReadInt32(hit, v)) {
        error(what + " is not a signed 32-bit decimal integer");
      } else if (HasSign(hit)) {
        error(what + " has a sign and never matches a hit count");
      } else if (hit.size() > 1 && hit[0] == '0') {
        error(what + " has a leading zero and never matches a hit count");
      } else {
        hitOk[i] = true;
      }
    }
    // A pay below 0 would charge the player for a win; one above kMaxPay overflows the win.
    entry.winCoins.assign(entry.hits.size(), 0);
    std::vector<bool> winOk(entry.hits.size());
    for (size_t i = 0; i < entry.win.size(); ++i) {
      const std::string what =
          name + " \"win\" item " + std::to_string(i) + " " + Quote(entry.win[i]);
      int32_t v = 0;
      if (!ReadInt32(entry.win[i], v)) {
        error(what + " is not a signed 32-bit decimal integer");
      } else if (entry.win[i][0] == '-') {
        error(what + " is a negative pay");
      } else if (entry.win[i][0] == '+') {
        error(what + " has a sign; a pay is written as plain digits");
      } else if (v > kMaxPay) {
        error(what + " is more than the largest pay, " + std::to_string(kMaxPay) +
              " coins (its win at bet " + std::to_string(kMaxBet) + " would overflow)");
      } else if (i < entry.hits.size()) {
        entry.winCoins[i] = v;
        winOk[i] = true;
      }
    }
    // Skipped when either text is missing, as that has already been reported.
    if (hasHits && hasWin && entry.win.size() < entry.hits.size()) {
      error(name + " has " + std::to_string(entry.win.size()) + " \"win\" items for " +
            std::to_string(entry.hits.size()) + " \"hits\" items");
    }
    // The extra rows are reported but stay in the entry.
    if (int64_t(entry.hits.size()) > int64_t(maxRows)) {
      error(name + " has " + std::to_string(entry.hits.size()) + " rows; the table shows " +
            std::to_string(maxRows));
    }

    entry.payable.resize(entry.hits.size());
    // A row pays only when both its hit count and its pay passed; one bad half disables that row
    // and leaves the others working.
    for (size_t i = 0; i < entry.hits.size(); ++i) entry.payable[i] = hitOk[i] && winOk[i];
    // Starts at 1, so a row for 0 hits is not mapped. With hits "3,4,5", 4 hits leads to row 1.
    for (size_t h = 1; h < entry.rowForHits.size(); ++h) {
      const std::string want = std::to_string(h);
      for (size_t i = 0; i < entry.hits.size(); ++i) {
        if (entry.hits[i] != want) continue;
        // The index must fit in int16_t. If the first matching row is not payable, the hit count
        // stays unmapped even when a later duplicate is valid.
        if (entry.payable[i] && i <= 32767) entry.rowForHits[h] = int16_t(i);
        break;  // the first row with that text decides
      }
    }
  }
  return table;
}

// The reference points into this table and is valid only as long as the table is. An index past
// the entries gets a shared empty entry, which is static so that the reference outlives the call.
const PaytableEntry& Paytable::EntryFor(int32_t marks) const {
  static const PaytableEntry kEmpty;
  const size_t k = size_t(EntryIndexFor(marks));
  return k < entries_.size() ? entries_[k] : kEmpty;
}

}  // namespace keno
