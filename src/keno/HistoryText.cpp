/*
 * Turns game records into text, either as CSV rows or as one readable line, with TimeText and
 * Numbers shared by both. WriteCsv sends each row to the stream as it is made, so the export is
 * not built up in memory. The names in CsvHeader and the fields in CsvRow are matched by order
 * alone and must be changed together.
 */
#include "keno/HistoryText.h"

#include <cstdio>

namespace history_text {

namespace {

std::string Numbers(const std::vector<int32_t>& v) {
  std::string s;
  for (int32_t n : v) s += (s.empty() ? "" : " ") + std::to_string(n);
  return s;
}

}  // namespace

std::string TimeText(uint64_t ticks) {
  const uint64_t seconds = ticks / 10'000'000ULL;
  const int64_t secOfDay = int64_t(seconds % 86400);
  // Days since 0001-01-01 to a civil date: counted from 0000-03-01, in 400-year eras.
  const int64_t z = int64_t(seconds / 86400) - 719'162 + 719'468;
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March, which puts the leap day at the end of the year; five of them span 153
  // days.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March year before, so tick 0 comes out as year 1, not 0.
  if (m <= 2) ++y;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m,
                (long long)d, (long long)(secOfDay / 3600), (long long)(secOfDay / 60 % 60),
                (long long)(secOfDay % 60));
  return buf;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside a field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvHeader() {
  return "game,time,time_ticks,marks,bet,coin_cents,draw,hits,win_cents,free_game,must_win\r\n";
}

std::string CsvRow(const eng::GameRecord& r) {
  const std::string fields[] = {std::to_string(r.id),      TimeText(r.timeTicks),    std::to_string(r.timeTicks),
                                Numbers(r.marks),          std::to_string(r.bet),    std::to_string(r.coinCents),
                                Numbers(r.draw),           std::to_string(r.hits),   std::to_string(r.winCents),
                                r.freeGame ? "1" : "0",    r.mustWin ? "1" : "0"};
  std::string row;
  for (const std::string& f : fields) row += (row.empty() ? "" : ",") + CsvField(f);
  return row + "\r\n";
}

bool WriteCsv(const eng::GameHistory& history, std::ostream& out) {
  out << CsvHeader();
  history.ForEach([&](const eng::GameRecord& r) { out << CsvRow(r); });
  // Flushed before the test so that a failure in writing buffered data also gives false.
  out.flush();
  return bool(out);
}

std::string Line(const eng::GameRecord& r) {
  return "game " + std::to_string(r.id) + " " + TimeText(r.timeTicks) + " marks " + Numbers(r.marks) + " bet " +
         std::to_string(r.bet) + " coin " + std::to_string(r.coinCents) + "c draw " + Numbers(r.draw) + " hits " +
         std::to_string(r.hits) + " win " + std::to_string(r.winCents) + "c" + (r.freeGame ? " free" : "") +
         (r.mustWin ? " must-win" : "");
}

}  // namespace history_text
