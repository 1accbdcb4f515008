#pragma once
// keno-sim's command line, and the pieces of it and of its terminal output that can go wrong on
// their own: reading the seed, checking the chart's file name, and fitting the progress line to
// the terminal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Parsed.h"
#include "rules/KenoSimulator.h"

namespace keno_sim {

enum class Format { kText, kCsv, kJson };

struct CommandLine {
  keno::SimOptions run = [] {
    keno::SimOptions o;
    o.games = 10'000'000;
    return o;
  }();
  std::vector<int> marks = {2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::string paytablePath;  // empty: the built-in paytable
  std::string chartPath;     // empty: no chart
  Format format = Format::kText;
  bool help = false;
  // Exact mode: the figures computed from the rules instead of played.
  bool exact = false;
  bool longRun = false;         // --visit inf: the limit of ever longer visits (exact only)
  bool byCounter = false;       // a row per must-win counter value too
  std::vector<int64_t> visits;  // --visits: the return by visit length; kLongRun (0) is inf
};

using ParsedCommandLine = cli::Parsed<CommandLine>;

// args excludes the program name. Read in order; --help ends the reading where it stands.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string HelpText();

// A seed as an unsigned 64-bit integer: decimal digits only, 0 to 18446744073709551615.
// Anything else (a sign, a fraction, an exponent, a suffix, a value past 2^64 - 1) is refused
// rather than rounded, so every seed names exactly one run.
bool ParseSeed(std::string_view text, uint64_t& seed);

// The chart is SVG: a name that promises another format (x.png) is refused.
bool IsSvgName(std::string_view path);

// Width of the terminal behind `fd` (TIOCGWINSZ), else $COLUMNS, else 80.
int TerminalColumns(int fd);

// The progress line for `fraction` of the work done while `marks` marks play, without the
// carriage return: at most columns - 1 characters (writing the last column wraps the cursor on
// many terminals), the bar shrinking first and going when there is no room for it.
std::string ProgressLine(double fraction, int marks, int columns);

// Spaces that blank a progress line on a terminal `columns` wide.
std::string BlankLine(int columns);

}  // namespace keno_sim
