// keno-sim: plays the keno table's rules over many games per mark count and reports the
// return against the exact figures: of a plain game, and of the same rules and visits.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/sim/CommandLine.h"
#include "app/sim/ExactReport.h"
#include "app/sim/TableText.h"
#include "rules/ExactReturns.h"
#include "rules/ExactRuleReturns.h"
#include "rules/KenoSimulator.h"
#include "rules/Paytable.h"

namespace {

using keno_sim::OneIn;
using keno_sim::PaysText;

// One row per entry of --marks, in that order, pairing what was played with what the rules give
// exactly.
struct Row {
  keno::SimResult sim;
  keno::ExactReturn exact;
  double exactTotal = 0;  // the exact return with the rules and visits played
  std::string pays;
};

// Takes a fraction and returns percent without the sign: 0.9251 becomes "92.51".
std::string Pct(double v, int decimals = 2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v * 100.0);
  return buf;
}

void PrintText(const std::vector<Row>& rows) {
  std::printf("%5s  %-38s %8s %15s %9s %9s %9s %13s %8s %8s %10s\n", "marks", "pays (hits:coins)",
              "base %", "total % (se)", "exact %", "z", "hit %", "award", "free %", "must %", "largest");
  for (const auto& r : rows) {
    // Stays "-" when the standard error is zero or NaN, since NaN > 0 is false; that avoids a
    // meaningless division. Example: a total of 0.930 against an exact 0.925 with an error of
    // 0.0025 gives 2.00.
    char z[32] = "-";
    if (r.sim.standardError > 0)
      std::snprintf(z, sizeof z, "%.2f", (r.sim.totalReturn - r.exactTotal) / r.sim.standardError);
    char total[64];
    // A NaN error means that it could not be estimated. It is spelled out, because printf would
    // print "nan".
    if (std::isnan(r.sim.standardError))
      std::snprintf(total, sizeof total, "%.3f (unknown)", r.sim.totalReturn * 100);
    else
      std::snprintf(total, sizeof total, "%.3f (%.3f)", r.sim.totalReturn * 100,
                    r.sim.standardError * 100);
    std::printf("%5d  %-38s %8s %15s %9s %9s %9s %13s %8s %8s %10lld\n", r.sim.marks, r.pays.c_str(),
                Pct(r.exact.baseReturn, 3).c_str(), total, Pct(r.exactTotal, 3).c_str(), z,
                Pct(r.sim.HitFrequency()).c_str(),
                OneIn(r.sim.AwardRate()).c_str(), Pct(r.sim.FreeGameReturn()).c_str(),
                Pct(r.sim.MustWinReturn()).c_str(), (long long)r.sim.largestWin);
  }
  std::fputs(
      "\nbase %: exact return of a plain game; total %: simulated with the rules in "
      "force, with its standard error (unknown from a single visit);\nexact %: the exact return "
      "with the same rules and visits (keno-sim --exact); z: (total - exact) / se; hit %: games "
      "that win (exact plain: ",
      stdout);
  // Continues the sentence left open in the note above, with entries such as "2:" and "3:"
  // followed by the plain hit frequency; the next text closes the bracket.
  for (size_t i = 0; i < rows.size(); ++i)
    std::printf("%s%d:%s", i ? " " : "", rows[i].sim.marks,
                Pct(rows[i].exact.hitFrequency).c_str());
  std::fputs(
      ");\naward: free-game awards per paid game; free % / must %: return points added "
      "by free games / by must-win forcing; largest: largest single credit in coins.\n",
      stdout);
  // The mark counts are played one after another, so their elapsed times add up. The thread count
  // is taken from the last row. For example, 90 million games in 9 s elapsed and 36 s of processor
  // time print 10.0 M games/s and 2.5 M per core.
  double games = 0, secs = 0, cpu = 0;
  int threads = 1;
  for (const auto& r : rows) {
    games += double(r.sim.Games());
    secs += r.sim.seconds;
    cpu += r.sim.cpuSeconds;
    threads = r.sim.threads;
  }
  // Both divisors must be positive; a run too short to measure prints no speed line.
  if (secs > 0 && cpu > 0)
    std::printf("speed: %.1f M games/s on %d threads; %.1f M games/s per core (processor time)\n",
                games / secs / 1e6, threads, games / cpu / 1e6);
}

// The standard error as a number, or `unknown` in its place.
std::string StandardError(const keno::SimResult& r, const char* unknown) {
  if (std::isnan(r.standardError)) return unknown;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", r.standardError);
  return buf;
}

// Returns and rates are fractions, unlike the percentages of the text table. The casts to long
// long match %lld on platforms where int64_t is a different type.
void PrintCsv(const std::vector<Row>& rows) {
  std::printf(
      "marks,pays,base_return,total_return,standard_error,hit_frequency,"
      "base_hit_frequency,award_rate,free_game_return,must_win_return,largest_win,"
      "paid_games,free_games,seconds,cpu_seconds,exact_total_return\n");
  for (const auto& r : rows)
    std::printf("%d,\"%s\",%.6f,%.6f,%s,%.6f,%.6f,%.8f,%.6f,%.6f,%lld,%lld,%lld,%.3f,%.3f,%.6f\n",
                r.sim.marks, r.pays.c_str(), r.exact.baseReturn, r.sim.totalReturn,
                StandardError(r.sim, "").c_str(), r.sim.HitFrequency(), r.exact.hitFrequency,
                r.sim.AwardRate(), r.sim.FreeGameReturn(), r.sim.MustWinReturn(),
                (long long)r.sim.largestWin, (long long)r.sim.paidGames,
                (long long)r.sim.freeGames, r.sim.seconds, r.sim.cpuSeconds, r.exactTotal);
}

// Gives eleven entries, for 0 to 10 hits, whatever the number of marks, so a position in the JSON
// array is the hit count itself.
std::string ByHits(const keno::SimResult& r) {
  std::string s;
  for (int h = 0; h <= 10; ++h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.8f", h ? ", " : "", r.ReturnPerCoin(h));
    s += buf;
  }
  return s;
}

// The opening object repeats the options that shaped the run, so the output can be tied to its
// settings; "games" there is per mark count, not the total.
void PrintJson(const std::vector<Row>& rows, const keno::SimOptions& o) {
  std::printf(
      "{\n  \"games\": %lld, \"bet\": %d, \"seed\": %llu, \"visit\": %lld, "
      "\"mustWin\": %s, \"freeGames\": %s, \"repick\": %s,\n  \"results\": [\n",
      (long long)o.games, o.bet, (unsigned long long)o.seed, (long long)o.visit,
      o.mustWin ? "true" : "false", o.freeGames ? "true" : "false", o.repick ? "true" : "false");
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    std::printf(
        "    {\"marks\": %d, \"pays\": \"%s\", \"baseReturn\": %.6f, "
        "\"totalReturn\": %.6f, \"exactTotalReturn\": %.6f, \"standardError\": %s, \"hitFrequency\": %.6f, "
        "\"baseHitFrequency\": %.6f, \"awardRate\": %.8f, \"freeGameReturn\": %.6f, "
        "\"mustWinReturn\": %.6f, \"largestWin\": %lld, \"paidGames\": %lld, "
        "\"freeGames\": %lld, \"seconds\": %.3f, \"cpuSeconds\": %.3f, "
        "\"returnPerCoinByHits\": [%s]}%s\n",
        r.sim.marks, r.pays.c_str(), r.exact.baseReturn, r.sim.totalReturn, r.exactTotal,
        StandardError(r.sim, "null").c_str(), r.sim.HitFrequency(), r.exact.hitFrequency,
        r.sim.AwardRate(), r.sim.FreeGameReturn(), r.sim.MustWinReturn(),
        (long long)r.sim.largestWin, (long long)r.sim.paidGames, (long long)r.sim.freeGames, r.sim.seconds, r.sim.cpuSeconds, ByHits(r.sim).c_str(),
        i + 1 < rows.size() ? "," : "");
  }
  std::printf("  ]\n}\n");
}

// Uses the same frame, margins and scale rules as the chart of the exact report, but the code is
// separate, so a change of layout has to be made in both.
bool WriteChart(const std::string& path, const std::vector<Row>& rows) {
  std::ofstream out(path);
  if (!out) return false;
  const int w = 760, h = 420, left = 60, right = 190, top = 40, bottom = 50;
  const int pw = w - left - right, ph = h - top - bottom;
  double ymax = 1.0;
  for (const auto& r : rows) ymax = std::max(ymax, r.sim.totalReturn);
  // Up to the next tenth, so the highest grid line meets the top of the plot: 1.04 gives 1.1.
  ymax = std::ceil(ymax * 10) / 10;
  auto x = [&](size_t i) {
    // A single row is centred, because the spacing formula would divide by zero.
    return left + (rows.size() > 1 ? double(pw) * double(i) / double(rows.size() - 1) : pw / 2.0);
  };
  // Turned upside down, as SVG counts y from the top: 0 is drawn at 370 and ymax at 40.
  auto y = [&](double v) { return top + ph - ph * v / ymax; };
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << left << "\" y=\"24\" font-size=\"15\">Keno return and hit frequency "
      << "by marks</text>\n";
  for (int g = 0; g <= int(std::lround(ymax * 10)); ++g) {
    const double v = g / 10.0;
    out << "<line x1=\"" << left << "\" x2=\"" << left + pw << "\" y1=\"" << y(v) << "\" y2=\""
        << y(v) << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 8 << "\" y=\"" << y(v) + 4
        << "\" text-anchor=\"end\">" << g * 10 << "%</text>\n";
  }
  for (size_t i = 0; i < rows.size(); ++i)
    out << "<text x=\"" << x(i) << "\" y=\"" << top + ph + 20 << "\" text-anchor=\"middle\">"
        << rows[i].sim.marks << "</text>\n";
  out << "<text x=\"" << left + pw / 2 << "\" y=\"" << h - 12
      << "\" text-anchor=\"middle\">numbers marked</text>\n";
  // Describes one curve: an empty dash means a solid line, and value picks the fraction to plot
  // from a row. The lambdas below capture nothing, which is what lets them convert to plain
  // function pointers.
  struct Series {
    const char* name;
    const char* colour;
    const char* dash;
    double (*value)(const Row&);
  };
  const Series series[] = {
      {"total return", "#c0392b", "", [](const Row& r) { return r.sim.totalReturn; }},
      {"plain return (exact)", "#e67e22", "6 4", [](const Row& r) { return r.exact.baseReturn; }},
      {"hit frequency", "#2471a3", "", [](const Row& r) { return r.sim.HitFrequency(); }},
  };
  // Counts the legend entries, each 22 units below the last; it is stepped where ly is computed.
  int legend = 0;
  for (const auto& s : series) {
    out << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"2.5\""
        << (s.dash[0] ? std::string(" stroke-dasharray=\"") + s.dash + "\"" : std::string())
        << " points=\"";
    for (size_t i = 0; i < rows.size(); ++i) out << x(i) << "," << y(s.value(rows[i])) << " ";
    out << "\"/>\n";
    // The dots mark the actual mark counts on the curve. With a single row they are all that
    // shows, since a polyline of one point draws no line.
    for (size_t i = 0; i < rows.size(); ++i)
      out << "<circle cx=\"" << x(i) << "\" cy=\"" << y(s.value(rows[i])) << "\" r=\"3.5\" fill=\""
          << s.colour << "\"/>\n";
    const int ly = top + 10 + 22 * legend++;
    out << "<line x1=\"" << left + pw + 14 << "\" x2=\"" << left + pw + 38 << "\" y1=\"" << ly
        << "\" y2=\"" << ly << "\" stroke=\"" << s.colour << "\" stroke-width=\"2.5\""
        << (s.dash[0] ? std::string(" stroke-dasharray=\"") + s.dash + "\"" : std::string())
        << "/>\n<text x=\"" << left + pw + 44 << "\" y=\"" << ly + 4 << "\">" << s.name
        << "</text>\n";
  }
  out << "</svg>\n";
  return bool(out);
}

}  // namespace

// Exit codes: 0 for success and for --help, 2 for a bad command line or an unreadable paytable
// file, 1 for a paytable that does not parse or a chart that cannot be written.
int main(int argc, char** argv) {
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "keno-sim: %s (try --help)\n", why.c_str());
    return 2;
  };
  const keno_sim::ParsedCommandLine parsed =
      keno_sim::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) return fail(parsed.error);
  if (parsed.options.help) {
    std::fputs(keno_sim::HelpText().c_str(), stdout);
    return 0;
  }
  // These references point into parsed, which lives until main returns.
  const keno::SimOptions& o = parsed.options.run;
  const std::vector<int>& marks = parsed.options.marks;
  const std::string& paytablePath = parsed.options.paytablePath;
  const std::string& chartPath = parsed.options.chartPath;
  using keno_sim::Format;
  const Format format = parsed.options.format;

  // Starts with the built-in table; a --paytable file replaces both the text and the source name
  // handed to Parse.
  std::string text(keno::DefaultPaytableJson());
  std::string source = "built-in paytable";
  if (!paytablePath.empty()) {
    std::ifstream in(paytablePath, std::ios::binary);
    if (!in) return fail("cannot read " + paytablePath);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    source = paytablePath;
  }
  const keno::Paytable table = keno::Paytable::Parse(text, keno::Paytable::kNoRowLimit, source);
  // Any messages are printed even when the table is usable; Ok() alone decides whether to go on.
  for (const auto& e : table.Errors()) std::fprintf(stderr, "keno-sim: %s\n", e.c_str());
  if (!table.Ok()) return 1;
  // The exact mode branches off here and does its own printing and charting, so everything below
  // deals with played games.
  if (parsed.options.exact) return keno_sim::RunExact(parsed.options, table);

  // Progress is drawn only when stderr is a terminal. Redirecting stdout to a file keeps the bar
  // visible, while a redirected stderr is spared the carriage returns.
  const bool tty = isatty(fileno(stderr)) != 0;
  const int64_t total = o.games * int64_t(marks.size());
  std::vector<Row> rows;
  for (size_t k = 0; k < marks.size(); ++k) {
    // Each mark count runs on its own copy of the options with just the marks changed; o itself
    // stays as given for the exact figures and the JSON heading.
    keno::SimOptions om = o;
    om.marks = marks[k];
    // The games of the mark counts already finished, so the bar runs once over the whole job. With
    // nine counts of 10 million games, 5 million into the third gives (20 + 5) / 90, or 27.8%.
    const int64_t before = o.games * int64_t(k);
    std::function<void(int64_t)> progress;
    if (tty) {
      // before and m are copied into the handler; total is captured by reference and outlives the
      // loop. When stderr is no terminal, progress stays an empty function and is handed to Run as
      // such.
      progress = [&, before, m = marks[k]](int64_t done) {
        const double f = total ? double(before + done) / double(total) : 1.0;
        // Asked every time: the terminal may be resized during a run.
        const int columns = keno_sim::TerminalColumns(fileno(stderr));
        // Padded to the blank line's width, so a shorter line leaves nothing of the last.
        std::string line = keno_sim::ProgressLine(f, m, columns);
        line.resize(keno_sim::BlankLine(columns).size(), ' ');
        // The carriage return redraws over the same line; with no newline in the text, the flush
        // makes sure that it appears at once.
        std::fprintf(stderr, "\r%s", line.c_str());
        std::fflush(stderr);
      };
    }
    Row r;
    r.sim = keno::KenoSimulator::Run(table, om, progress);
    const keno::PaytableEntry& entry = table.EntryFor(marks[k]);
    r.exact = keno::ExactReturns::For(entry, marks[k]);
    // Every visit is o.visit paid games long but the last, which takes what is left.
    const keno::ExactRules rules(entry, marks[k], {.mustWin = o.mustWin, .freeGames = o.freeGames});
    // Rounds the number of visits up. 1050 games in visits of 100 make 11 visits, the last with 50
    // games; 1000 games make 10, the last a full 100. With fewer games than one visit there is a
    // single short one.
    const int64_t visits = (o.games + o.visit - 1) / o.visit, last = o.games - (visits - 1) * o.visit;
    // Averages the two visit lengths weighted by the paid games in each: in the example, (1000 *
    // R(100) + 50 * R(50)) / 1050. The short visit is computed separately because the return
    // depends on visit length. Converting to double before multiplying avoids integer overflow.
    r.exactTotal = (double(visits - 1) * double(o.visit) * rules.Visit(o.visit).TotalReturn() +
                    double(last) * rules.Visit(last).TotalReturn()) / double(o.games);
    r.pays = PaysText(entry);
    rows.push_back(r);
  }
  if (tty)
    std::fprintf(stderr, "\r%s\r",
                 keno_sim::BlankLine(keno_sim::TerminalColumns(fileno(stderr))).c_str());

  switch (format) {
    case Format::kText:
      PrintText(rows);
      break;
    case Format::kCsv:
      PrintCsv(rows);
      break;
    case Format::kJson:
      PrintJson(rows, o);
      break;
  }
  // Written after the report, so a failure here still leaves the results on stdout.
  if (!chartPath.empty() && !WriteChart(chartPath, rows)) {
    std::fprintf(stderr, "keno-sim: cannot write %s\n", chartPath.c_str());
    return 1;
  }
  return 0;
}
