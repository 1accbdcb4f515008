/*
 * Turns the argument list into a CommandLine or one error message, and holds the helpers that fit
 * progress output to a terminal. Define registers each option on a Definition with a handler that
 * writes straight into the CommandLine it was given. ParseCommandLine runs those handlers through
 * the parser, words whatever problem comes back, then checks options that depend on each other.
 * HelpText goes through the same Define, so the help and the accepted options come from one list.
 */
#include "app/sim/CommandLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "app/cli/ArgParser.h"

namespace keno_sim {

// Writes seed only on success, so a refused text leaves the caller's value as it was.
bool ParseSeed(std::string_view text, uint64_t& seed) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The digit test comes before the conversion and turns away "+5", "-1", " 7" and "1e3"; it
  // compares characters directly, so the locale plays no part.
  if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) return false;
  uint64_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // With digits alone left, the failure still possible is overflow: 18446744073709551616 is one
  // past the largest value and comes back as out of range.
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  seed = v;
  return true;
}

// Looks at the last four characters in any letter case: "Run.SVG" passes, "run.svgz" does not.
bool IsSvgName(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  // tolower is undefined for negative values other than EOF, and a plain char outside ASCII may be
  // negative, hence the cast.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

int TerminalColumns(int fd) {
  winsize ws{};
  // A terminal may answer the call and still report a width of 0; that counts as no answer and the
  // environment is tried next.
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  if (const char* env = std::getenv("COLUMNS")) {
    int n = 0;
    const std::string_view s(env);
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole variable has to be a positive number: "120" is taken, while "120x", "0" and "-5"
    // fall through to 80.
    if (ec == std::errc() && ptr == s.data() + s.size() && n > 0) return n;
  }
  return 80;
}

// Worked for 80 columns: room is 79, the tail takes 17 characters, so the bar gets min(40, 79 - 2
// - 17) = 40 and the line is 59 long. At 40 columns the bar shrinks to 20. The narrowest terminal
// with a bar has 25 columns (24 - 2 - 17 = 5); below that the figures stand alone.
std::string ProgressLine(double fraction, int marks, int columns) {
  const int room = columns - 1;
  if (room <= 0) return {};
  fraction = std::clamp(fraction, 0.0, 1.0);
  char tail[48];
  // The padded widths keep the tail at 17 characters from 0.0% to 100.0% and for one or two digit
  // mark counts, so the bar keeps its length as the work advances.
  std::snprintf(tail, sizeof tail, " %5.1f%%  %2d marks", fraction * 100.0, marks);
  const int tailSize = int(std::string_view(tail).size());
  constexpr int kFullBar = 40, kSmallestBar = 5;
  // The 2 is for the brackets around the bar.
  const int bar = std::min(kFullBar, room - 2 - tailSize);
  if (bar < kSmallestBar) {
    // No room for a bar: the figures alone, packed, and cut to fit.
    char figures[48];
    std::snprintf(figures, sizeof figures, "%.1f%% %d marks", fraction * 100.0, marks);
    std::string line(figures);
    if (int(line.size()) > room) line.resize(size_t(room));
    return line;
  }
  // The cast rounds down, so the bar is full only at the very end: 0.99 of 40 is 39.6 and fills 39
  // cells.
  const int fill = std::clamp(int(fraction * bar), 0, bar);
  return "[" + std::string(size_t(fill), '#') + std::string(size_t(bar - fill), '.') + "]" + tail;
}

// Uses the same columns - 1 as ProgressLine, so it covers the longest line that can return. The
// max keeps zero or negative widths from turning into a huge size_t.
std::string BlankLine(int columns) { return std::string(size_t(std::max(columns - 1, 0)), ' '); }

namespace {

const char* kUsage = R"(usage: keno-sim [options]

Plays the keno table's full rules (must-win, free games, last-ball guard) for each mark count
and prints the return next to the exact return of a plain game (hypergeometric odds, no
must-win, no free games). With --exact it computes the same figures instead, exactly, from the
rules (the simulation options --games, --seed and --threads are then not used).

A visit of the table draws its must-win counter (5 to 8), quick-picks its marks once, plays
--visit paid games and then any free games still pending (the table locks its buttons until
they run out). A free game costs no stake; its win goes to the pot, paid doubled when the
free games end.

options:
)";

// A count: a decimal number, possibly with a fraction or an exponent (1e7), or with a suffix
// k, M or G; rounded to a whole number.
bool ParseCount(const std::string& text, int64_t& out) {
  std::string t = text;
  // At most one suffix is taken off, and what remains must be a plain number: "2.5k" becomes 2.5
  // times 1000, or 2500.
  double scale = 1;
  if (!t.empty() && (t.back() == 'M' || t.back() == 'm')) {
    scale = 1e6;
    t.pop_back();
  } else if (!t.empty() && (t.back() == 'k' || t.back() == 'K')) {
    scale = 1e3;
    t.pop_back();
  } else if (!t.empty() && (t.back() == 'G' || t.back() == 'g')) {
    scale = 1e9;
    t.pop_back();
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // A lone "M" leaves t empty and is refused. Writing !(v >= 0) instead of v < 0 refuses NaN as
  // well as negatives. The 9e18 limit lies below the largest int64_t (about 9.22e18), so the
  // rounding below cannot overflow, and it also stops infinity.
  if (t.empty() || end != t.c_str() + t.size() || !(v >= 0) || v * scale > 9e18) return false;
  // Rounding can give 0, as for "0.4", so callers that need at least 1 test the result and not the
  // text.
  out = int64_t(std::llround(v * scale));
  return true;
}

// A visit length: a count of at least 1, or inf (the long run, stored as 0).
bool ParseVisit(const std::string& text, int64_t& out) {
  // Since 0 stands for the long run, a count of 0 or one that rounds to 0 must be refused below,
  // or it would pass for inf.
  if (text == "inf") {
    out = 0;
    return true;
  }
  return ParseCount(text, out) && out >= 1;
}

// Keeps the order and any repeats of the list. On refusal, out may hold the parts read so far.
bool ParseVisits(const std::string& text, std::vector<int64_t>& out) {
  out.clear();
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) {
    int64_t n = 0;
    if (!ParseVisit(part, n)) return false;
    out.push_back(n);
  }
  // getline yields no last empty part for "1,5,", so the trailing comma is tested here; an empty
  // part in the middle, as in "1,,5", is refused by ParseVisit. The emptiness test must come
  // first, because back() on an empty string is undefined.
  return !out.empty() && text.back() != ',';
}

bool ParseMarks(const std::string& text, std::vector<int>& out) {
  out.clear();
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) {
    int a = 0, b = 0;
    char dash = 0;
    std::stringstream ps(part);
    if (!(ps >> a)) return false;
    // After the first number, "2-10" yields the dash and then 10. For "8" this read fails at the
    // end of the part, and the range becomes 8 to 8.
    if (ps >> dash) {
      if (dash != '-' || !(ps >> b)) return false;
    } else {
      b = a;
    }
    if (a < 2 || b > 10 || a > b) return false;
    // Ranges are expanded in the order given and repeats stay: "2-4,3" gives 2, 3, 4, 3, and each
    // entry gets its own row.
    for (int m = a; m <= b; ++m) out.push_back(m);
  }
  return !out.empty();
}

// The reader and, for each option with a value, what that value must be: said when it is missing
// or refused.
struct Definition {
  cli::ArgParser parser{kUsage, "", 20};
  // Keyed by the option's name as passed to Value; ParseCommandLine looks up the subject of a
  // missing-value problem here.
  std::map<std::string, std::string> needs;

  // An option with a value, which `take` reads into the command line or refuses.
  void Value(const std::string& name, const char* word, const char* help, const std::string& need,
             std::function<bool(const std::string&)> take) {
    needs[name] = need;
    // The handler runs during Parse, after this call has returned, so it holds its own copies of
    // the sentence and of take.
    parser.Value(name, word, help, [need, take = std::move(take)](const std::string& v) {
      if (!take(v)) throw cli::Refusal(need);
    });
  }
};

// The handlers hold a reference to o, so o must outlive any parsing done with d. They store values
// as they go: after an error, o may be partly filled.
void Define(Definition& d, CommandLine& o) {
  d.Value("--paytable", "FILE", "paytable JSON (default: the one built into the game)", "--paytable needs a file",
          [&o](const std::string& v) {
            o.paytablePath = v;
            return true;
          });
  d.Value("--games", "N", "paid games per mark count (default 10000000; 1e7 and 10M also work)",
          "--games needs a count", [&o](const std::string& v) {
            int64_t n = 0;
            if (!ParseCount(v, n) || n < 1) return false;
            o.run.games = n;
            return true;
          });
  d.Value("--marks", "LIST", "mark counts, e.g. 2-10, 8 or 2,5,10 (default 2-10)", "--marks needs counts from 2 to 10",
          [&o](const std::string& v) { return ParseMarks(v, o.marks); });
  d.Value("--bet", "N", "coins per game, 1 to 10 (default 1)", "--bet needs 1 to 10", [&o](const std::string& v) {
    int64_t n = 0;
    if (!ParseCount(v, n) || n < 1 || n > 10) return false;
    // The range test just above makes the narrowing to 32 bits lossless.
    o.run.bet = int32_t(n);
    return true;
  });
  d.Value("--seed", "N", "generator seed, a whole number from 0 to 18446744073709551615 (default 1)",
          "--seed needs a whole number from 0 to 18446744073709551615",
          [&o](const std::string& v) { return ParseSeed(v, o.run.seed); });
  d.Value("--threads", "N", "worker threads (default: all cores); results do not depend on it",
          "--threads needs 1 to 1024", [&o](const std::string& v) {
            int64_t n = 0;
            if (!ParseCount(v, n) || n < 1 || n > 1024) return false;
            o.run.threads = int(n);
            return true;
          });
  d.Value("--visit", "N", "paid games per visit of the table (default 100); inf, with --exact: the long run",
          "--visit needs a count, or inf with --exact", [&o](const std::string& v) {
            int64_t n = 0;
            if (!ParseVisit(v, n)) return false;
            // Set on each use, so a later --visit 50 undoes an earlier --visit inf. With inf,
            // run.visit keeps its earlier value instead of becoming 0, which main would divide by.
            o.longRun = n == 0;
            if (n > 0) o.run.visit = n;
            return true;
          });
  d.Value("--visits", "LIST",
          "with --exact: the return by visit length instead, e.g. 1,5,10,20,50,100,inf",
          "--visits needs visit lengths of 1 or more, or inf, separated by commas",
          [&o](const std::string& v) { return ParseVisits(v, o.visits); });
  cli::ArgParser& p = d.parser;
  p.Flag("--exact", "compute the figures exactly from the rules instead of playing games", [&o] { o.exact = true; });
  p.Flag("--by-counter", "with --exact: a row for each must-win counter value (5 to 8) as well",
         [&o] { o.byCounter = true; });
  p.Flag("--repick", "quick-pick new marks before every paid game instead of once per visit",
         [&o] { o.run.repick = true; });
  p.Flag("--no-must-win", "switch the must-win rule off", [&o] { o.run.mustWin = false; });
  p.Flag("--no-free-games", "switch free-game awards off", [&o] { o.run.freeGames = false; });
  // --csv and --json write the same field, so the handler that runs last decides the format.
  p.Flag("--csv", "comma-separated output", [&o] { o.format = Format::kCsv; });
  p.Flag("--json", "JSON output", [&o] { o.format = Format::kJson; });
  d.Value("--chart", "FILE.svg",
          "write an SVG chart of return and hit frequency by marks (with --visits: of return by visit length)",
          "--chart needs a file",
          [&o](const std::string& v) {
            // Checked before the run: finding out after minutes of play would waste them.
            if (!IsSvgName(v)) throw cli::Refusal("--chart writes SVG; give it a file name ending in .svg, not " + v);
            o.chartPath = v;
            return true;
          });
  p.FlagThatStopsReading("-h,--help", "this text", [&o] { o.help = true; });
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  Definition d;
  Define(d, r.options);
  using Kind = cli::Problem::Kind;
  const cli::Problem p = d.parser.Parse(args);
  switch (p.kind) {
    case Kind::kNone:
      break;
    case Kind::kRefused:
    case Kind::kExcluded:
      r.error = p.message;
      break;
    case Kind::kMissingValue:
      // Options registered through Definition::Value have their own sentence; the general wording
      // covers any other subject.
      r.error = d.needs.count(p.subject) ? d.needs[p.subject] : p.subject + " needs a value";
      break;
    case Kind::kFlagWithValue:
      r.error = p.subject + " takes no value";
      break;
    case Kind::kUnknownOption:
    case Kind::kStrayArgument:
      r.error = "unknown option " + p.subject;
      break;
  }
  const CommandLine& o = r.options;
  // Checked after the whole line is read, so "--visit inf --exact" works in either order. Skipped
  // for --help, which ends the reading early, perhaps before an --exact further on.
  if (r.ok() && !o.help && !o.exact) {
    if (o.longRun) r.error = "--visit inf needs --exact: a played visit has to end";
    else if (!o.visits.empty()) r.error = "--visits needs --exact";
    else if (o.byCounter) r.error = "--by-counter needs --exact";
  }
  return r;
}

std::string HelpText() {
  // Define needs a target to bind its handlers to; nothing is parsed here, so none of them runs.
  CommandLine unused;
  Definition d;
  Define(d, unused);
  return d.parser.Help();
}

}  // namespace keno_sim
