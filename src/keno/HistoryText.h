#pragma once
// The game history as text: the CSV export (RFC 4180: a header row, CRLF line ends, fields
// with a comma, a quote or a line break quoted) and the driver's one line per game.
#include <ostream>
#include <string>

#include "platform/GameHistory.h"

namespace history_text {

// A wall-clock time in ticks as "YYYY-MM-DD HH:MM:SS" (the clock's local time).
std::string TimeText(uint64_t ticks);
// One CSV field, quoted when it must be.
std::string CsvField(const std::string& text);
std::string CsvHeader();
std::string CsvRow(const eng::GameRecord& r);
// The whole history, oldest first. False when the stream failed.
bool WriteCsv(const eng::GameHistory& history, std::ostream& out);
// "game 12 2026-12-25 14:03:07 marks 3 17 42 bet 1 coin 25c draw ... hits 2 win 50c"
// with " free" and " must-win" after it when they apply.
std::string Line(const eng::GameRecord& r);

}  // namespace history_text
