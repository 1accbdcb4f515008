/*
 * Computes the return figures for each requested mark count, must-win counter and visit length,
 * then prints them as a table, CSV or JSON and draws a chart if asked. RunExact builds a flat list
 * of Lines first, and the printers and Chart read from it. A Line's figures run parallel to the
 * list of visit lengths, so position i means the same visit in both. The report goes out before
 * the chart is written, so a chart that cannot be written changes the exit code but not the
 * report.
 */
#include "app/sim/ExactReport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/sim/TableText.h"
#include "rules/ExactReturns.h"
#include "rules/ExactRuleReturns.h"

namespace keno_sim {
namespace {

using keno::ExactRules;
using keno::RuleFigures;

// Real counters run from 5 to 8, so 0 is free to serve as the marker.
constexpr int kAveraged = 0;  // as a counter: averaged over 5 to 8

// Prints the value as it is; callers that want a percentage multiply by 100 first.
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string VisitName(int64_t visit) {
  return visit == ExactRules::kLongRun ? "inf" : std::to_string(visit);
}

// Empty for the average, which leaves the CSV cell blank. The text tables write "5-8" instead and
// JSON writes null.
std::string CounterName(int counter) { return counter == kAveraged ? "" : std::to_string(counter); }

struct Line {
  int marks = 0;
  int counter = kAveraged;
  std::string pays;
  // Depends on the paytable entry and the mark count alone, so it repeats on each counter's line
  // of the same mark count.
  keno::ExactReturn plain;
  // In the order of RunExact's visits list; the CSV and JSON printers index both with the same i.
  std::vector<RuleFigures> figures;  // one per visit length asked for
};

// The average comes first, then the single counters: 0, 5, 6, 7, 8 with --by-counter. PrintTable
// relies on this order, as it shows the pays on the averaged row and leaves them blank below it.
std::vector<int> Counters(bool byCounter) {
  std::vector<int> c = {kAveraged};
  if (byCounter)
    for (int k = ExactRules::kFirstCounter; k <= ExactRules::kLastCounter; ++k) c.push_back(k);
  return c;
}

// Each part starts with a comma because the result is appended right after "averaged" in the
// headings; with both rules on it is empty.
std::string Describe(const CommandLine& c) {
  std::string s;
  if (!c.run.mustWin) s += ", must-win off";
  if (!c.run.freeGames) s += ", free games off";
  return s;
}

// For a single visit length: it reads figures[0] and ignores the rest, so RunExact calls it only
// when no --visits list was given.
void PrintTable(const std::vector<Line>& lines, const CommandLine& c, int64_t visit, double ms) {
  // The strings built inside the call live until the whole statement ends, so their c_str()
  // pointers stay valid while printf reads them.
  std::printf("exact, %s (must-win counter 5 to 8, averaged%s)\n",
              visit == ExactRules::kLongRun
                  ? "in the long run"
                  : ("visits of " + std::to_string(visit) + " paid games").c_str(),
              Describe(c).c_str());
  std::printf("%5s  %-7s  %-38s %8s %9s %8s %11s %8s %8s\n", "marks", "counter",
              "pays (hits:coins)", "base %", "total %", "hit %", "award", "free %", "must %");
  for (const Line& l : lines) {
    const RuleFigures& f = l.figures[0];
    std::printf("%5d  %-7s  %-38s %8s %9s %8s %11s %8s %8s\n", l.marks,
                l.counter == kAveraged ? "5-8" : CounterName(l.counter).c_str(),
                l.counter == kAveraged ? l.pays.c_str() : "",
                Fixed(l.plain.baseReturn * 100, 3).c_str(), Fixed(f.TotalReturn() * 100, 3).c_str(),
                Fixed(f.HitFrequency() * 100, 2).c_str(), OneIn(f.AwardRate()).c_str(),
                Fixed(f.FreeGameReturn() * 100, 2).c_str(),
                Fixed(f.MustWinReturn() * 100, 2).c_str());
  }
  // fputs takes the text literally, so the percent signs need no doubling as they would in printf.
  std::fputs(
      "\nbase %: return of a plain game; total %: with the rules in force; hit %: games (paid and "
      "free) that win;\naward: free-game awards per paid game; free % / must %: return points "
      "added by free games / by must-win forcing.\n",
      stdout);
  std::printf("computed exactly in %.2f ms\n", ms);
}

// Headings come from c.visits and cells from l.figures. They line up because RunExact computes
// exactly that list when it is not empty.
void PrintVisits(const std::vector<Line>& lines, const CommandLine& c, double ms) {
  std::printf(
      "exact return %% by visit length in paid games (must-win counter 5 to 8, averaged%s)\n",
      Describe(c).c_str());
  std::printf("%5s  %-7s", "marks", "counter");
  for (int64_t v : c.visits) std::printf(" %8s", VisitName(v).c_str());
  std::printf("\n");
  for (const Line& l : lines) {
    std::printf("%5d  %-7s", l.marks,
                l.counter == kAveraged ? "5-8" : CounterName(l.counter).c_str());
    for (const RuleFigures& f : l.figures)
      std::printf(" %8s", Fixed(f.TotalReturn() * 100, 3).c_str());
    std::printf("\n");
  }
  std::printf("computed exactly in %.2f ms\n", ms);
}

// One row for each pair of line and visit length. Returns and rates are fractions here, not
// percentages: 0.92500000 where the table shows 92.500. The pays contain spaces and are quoted.
void PrintCsv(const std::vector<Line>& lines, const std::vector<int64_t>& visits) {
  std::printf(
      "marks,counter,visit,pays,base_return,total_return,hit_frequency,base_hit_frequency,"
      "award_rate,free_game_return,must_win_return,free_games_per_paid_game\n");
  for (const Line& l : lines)
    for (size_t i = 0; i < visits.size(); ++i) {
      const RuleFigures& f = l.figures[i];
      std::printf("%d,%s,%s,\"%s\",%.8f,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f\n", l.marks,
                  CounterName(l.counter).c_str(), VisitName(visits[i]).c_str(), l.pays.c_str(),
                  l.plain.baseReturn, f.TotalReturn(), f.HitFrequency(), l.plain.hitFrequency,
                  f.AwardRate(), f.FreeGameReturn(), f.MustWinReturn(), f.freeGames);
    }
}

void PrintJson(const std::vector<Line>& lines, const std::vector<int64_t>& visits,
               const CommandLine& c) {
  std::printf("{\n  \"exact\": true, \"mustWin\": %s, \"freeGames\": %s,\n  \"results\": [\n",
              c.run.mustWin ? "true" : "false", c.run.freeGames ? "true" : "false");
  // The comma is written before each entry but the first, because with two nested loops the last
  // entry is awkward to recognise.
  bool first = true;
  for (const Line& l : lines)
    for (size_t i = 0; i < visits.size(); ++i) {
      const RuleFigures& f = l.figures[i];
      // JSON has no number for infinity and an empty value would be invalid, so the averaged
      // counter and the long run both become null.
      std::printf(
          "%s    {\"marks\": %d, \"counter\": %s, \"visit\": %s, \"pays\": \"%s\", "
          "\"baseReturn\": %.8f, \"totalReturn\": %.8f, \"hitFrequency\": %.8f, "
          "\"baseHitFrequency\": %.8f, \"awardRate\": %.8f, \"freeGameReturn\": %.8f, "
          "\"mustWinReturn\": %.8f, \"freeGamesPerPaidGame\": %.8f}",
          first ? "" : ",\n", l.marks,
          l.counter == kAveraged ? "null" : CounterName(l.counter).c_str(),
          visits[i] == ExactRules::kLongRun ? "null" : VisitName(visits[i]).c_str(), l.pays.c_str(),
          l.plain.baseReturn, f.TotalReturn(), f.HitFrequency(), l.plain.hitFrequency,
          f.AwardRate(), f.FreeGameReturn(), f.MustWinReturn(), f.freeGames);
      first = false;
    }
  std::printf("\n  ]\n}\n");
}

// A line chart: one polyline per series over evenly spaced x labels, percentages on y.
struct Series {
  std::string name;
  // Plotted by position against the x labels, so it needs one value per label, in the same order.
  std::vector<double> values;  // fractions
};

// Writes the SVG by hand in a 760 by 420 frame. The margins leave a plot 510 wide and 330 high;
// the wide right margin holds the legend. Returns false when the file cannot be opened or the
// stream has failed by the end.
bool WriteChart(const std::string& path, const std::string& title, const std::string& xTitle,
                const std::vector<std::string>& xs, const std::vector<Series>& series) {
  static const char* kColours[] = {"#c0392b", "#e67e22", "#f1c40f", "#27ae60", "#16a085",
                                   "#2471a3", "#8e44ad", "#7f8c8d", "#2c3e50"};
  std::ofstream out(path);
  if (!out) return false;
  const int w = 760, h = 420, left = 60, right = 190, top = 40, bottom = 50;
  const int pw = w - left - right, ph = h - top - bottom;
  // Starting at 1.0 keeps the 100% line on the chart even when all the values are lower.
  double ymax = 1.0;
  for (const auto& s : series)
    for (double v : s.values) ymax = std::max(ymax, v);
  // Rounded up to a whole tenth so that the top grid line falls on the upper edge: a peak of 1.23
  // gives a scale up to 1.3.
  ymax = std::ceil(ymax * 10) / 10;
  auto x = [&](size_t i) {
    // The first label sits on the left edge and the last on the right; nine labels are 510 / 8 =
    // 63.75 apart. A single label goes to the middle, which also avoids dividing by zero.
    return left + (xs.size() > 1 ? double(pw) * double(i) / double(xs.size() - 1) : pw / 2.0);
  };
  // SVG's y grows downwards, so values are subtracted from the bottom edge: 0 lands at 370 and
  // ymax at 40.
  auto y = [&](double v) { return top + ph - ph * v / ymax; };
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << left << "\" y=\"24\" font-size=\"15\">" << title << "</text>\n";
  // g counts tenths, so g * 10 is the label in percent. lround guards against a product that falls
  // just short of a whole number, where a plain cast would lose the top line.
  for (int g = 0; g <= int(std::lround(ymax * 10)); ++g) {
    const double v = g / 10.0;
    out << "<line x1=\"" << left << "\" x2=\"" << left + pw << "\" y1=\"" << y(v) << "\" y2=\""
        << y(v) << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 8 << "\" y=\"" << y(v) + 4
        << "\" text-anchor=\"end\">" << g * 10 << "%</text>\n";
  }
  for (size_t i = 0; i < xs.size(); ++i)
    out << "<text x=\"" << x(i) << "\" y=\"" << top + ph + 20 << "\" text-anchor=\"middle\">"
        << xs[i] << "</text>\n";
  out << "<text x=\"" << left + pw / 2 << "\" y=\"" << h - 12 << "\" text-anchor=\"middle\">"
      << xTitle << "</text>\n";
  for (size_t k = 0; k < series.size(); ++k) {
    // Nine colours cover the mark counts 2 to 10 once each; beyond nine series they start over.
    const char* colour = kColours[k % std::size(kColours)];
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
    for (size_t i = 0; i < series[k].values.size(); ++i)
      out << x(i) << "," << y(series[k].values[i]) << " ";
    out << "\"/>\n";
    const int ly = top + 10 + 20 * int(k);
    out << "<line x1=\"" << left + pw + 14 << "\" x2=\"" << left + pw + 38 << "\" y1=\"" << ly
        << "\" y2=\"" << ly << "\" stroke=\"" << colour << "\" stroke-width=\"2\"/>\n<text x=\""
        << left + pw + 44 << "\" y=\"" << ly + 4 << "\">" << series[k].name << "</text>\n";
  }
  out << "</svg>\n";
  return bool(out);
}

// With a --visits list, draws one curve per mark count over the visit lengths. Otherwise draws
// three curves over the mark counts: total return, plain return and hit frequency.
bool Chart(const std::string& path, const std::vector<Line>& lines, const CommandLine& c) {
  std::vector<Series> series;
  if (!c.visits.empty()) {
    std::vector<std::string> xs;
    for (int64_t v : c.visits) xs.push_back(VisitName(v));
    for (const Line& l : lines) {
      // The lines for single counters are left out, so that each mark count gives one curve. The
      // other chart skips them too, to keep one point per mark count.
      if (l.counter != kAveraged) continue;
      Series s{std::to_string(l.marks) + " marks", {}};
      for (const RuleFigures& f : l.figures) s.values.push_back(f.TotalReturn());
      series.push_back(s);
    }
    return WriteChart(path, "Keno return by visit length (exact)", "paid games per visit", xs,
                      series);
  }
  std::vector<std::string> xs;
  Series total{"total return", {}}, plain{"plain return", {}}, hits{"hit frequency", {}};
  for (const Line& l : lines) {
    if (l.counter != kAveraged) continue;
    xs.push_back(std::to_string(l.marks));
    total.values.push_back(l.figures[0].TotalReturn());
    plain.values.push_back(l.plain.baseReturn);
    hits.values.push_back(l.figures[0].HitFrequency());
  }
  return WriteChart(path, "Keno return and hit frequency by marks (exact)", "numbers marked", xs,
                    {total, plain, hits});
}

}  // namespace

// Returns 0, or 1 when the chart cannot be written.
int RunExact(const CommandLine& c, const keno::Paytable& table) {
  // A --visits list takes precedence over --visit; without one the list holds a single length, so
  // visits[0] exists in either case.
  const std::vector<int64_t> visits =
      !c.visits.empty() ? c.visits
                        : std::vector<int64_t>{c.longRun ? ExactRules::kLongRun : c.run.visit};
  // Times the computation alone, since the clock is read again before anything is printed. A
  // steady clock is not disturbed by changes to the system time.
  const auto began = std::chrono::steady_clock::now();
  std::vector<Line> lines;
  for (int marks : c.marks) {
    const keno::PaytableEntry& entry = table.EntryFor(marks);
    // Built once per mark count and shared by all its counters and visit lengths.
    const ExactRules rules(entry, marks, {.mustWin = c.run.mustWin, .freeGames = c.run.freeGames});
    for (int counter : Counters(c.byCounter)) {
      Line l;
      l.marks = marks;
      l.counter = counter;
      l.pays = PaysText(entry);
      l.plain = keno::ExactReturns::For(entry, marks);
      for (int64_t v : visits)
        l.figures.push_back(counter == kAveraged ? rules.Visit(v) : rules.Visit(v, counter));
      lines.push_back(l);
    }
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

  switch (c.format) {
    case Format::kText:
      // Tests c.visits, not the local list, which has an entry even when --visits was not given.
      if (c.visits.empty())
        PrintTable(lines, c, visits[0], ms);
      else
        PrintVisits(lines, c, ms);
      break;
    case Format::kCsv:
      PrintCsv(lines, visits);
      break;
    case Format::kJson:
      PrintJson(lines, visits, c);
      break;
  }
  if (!c.chartPath.empty() && !Chart(c.chartPath, lines, c)) {
    std::fprintf(stderr, "keno-sim: cannot write %s\n", c.chartPath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace keno_sim
