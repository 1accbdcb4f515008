/*
 * Pins down the text handling of keno-sim: seeds, chart names, the progress line, the terminal
 * width and the whole command line. The small helpers are called directly first, then
 * ParseCommandLine is checked through its options and its error. Errors are compared as whole
 * strings, so a change of wording in the parser has to be made here too. The width test changes
 * the COLUMNS environment variable, which the whole process shares, and puts it back before it
 * ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/sim/CommandLine.h"
#include "rules/ExactRuleReturns.h"

namespace {

using keno_sim::ParseSeed;

// ParseSeed reports success by its return value and hands the number back through its second
// argument. Leading zeros are allowed: "007" reads as 7.
TEST(SimSeed, EveryUnsignedSixtyFourBitValueReadsExactly) {
  const struct {
    const char* text;
    uint64_t seed;
  } good[] = {{"0", 0},
              {"1", 1},
              {"9007199254740992", 9007199254740992ULL},
              {"9007199254740993", 9007199254740993ULL},  // a double cannot hold it
              {"18446744073709551615", 18446744073709551615ULL},
              {"007", 7}};
  for (const auto& c : good) {
    // No row expects 12345, so a parser that returned true without writing the seed would fail
    // here.
    uint64_t seed = 12345;
    EXPECT_TRUE(ParseSeed(c.text, seed)) << c.text;
    EXPECT_EQ(seed, c.seed) << c.text;
  }
}

// The whole text must be plain digits within 64 bits: signs, blanks, fractions, exponents and
// suffixes are refused, though --games takes 10M. 18446744073709551616 is the first value too
// large.
TEST(SimSeed, AnythingElseIsRefusedAndLeavesTheSeed) {
  for (const char* text : {"", "1.5", "2.0", "-1", "+1", "1e3", "10M", "0x10", " 1", "1 ",
                           "18446744073709551616", "99999999999999999999999", "nan", "inf"}) {
    // A refusal must leave the caller's value alone, so the 42 has to survive.
    uint64_t seed = 42;
    EXPECT_FALSE(ParseSeed(text, seed)) << '"' << text << '"';
    EXPECT_EQ(seed, 42u) << text;
  }
}

// The ending counts in either case and only at the very end of the name: "a.b.Svg" passes,
// "x.svg.png" does not. The dot is needed, so plain "svg" is refused.
TEST(SimChart, OnlyAnSvgNameIsTaken) {
  for (const char* name : {"x.svg", "out/chart.SVG", "a.b.Svg", ".svg"})
    EXPECT_TRUE(keno_sim::IsSvgName(name)) << name;
  for (const char* name : {"x.png", "x", "svg", "x.svg.png", "x.svgz", "x_svg", ""})
    EXPECT_FALSE(keno_sim::IsSvgName(name)) << name;
}

// The line never reaches the terminal's last column, whatever the width, fraction or marks.
TEST(SimProgress, FitsEveryWidthAndKeepsTheFiguresLongest) {
  for (int columns = 0; columns <= 200; ++columns)
    for (double f : {0.0, 0.004, 0.5, 0.999, 1.0})
      for (int marks : {2, 10}) {
        const std::string line = keno_sim::ProgressLine(f, marks, columns);
        // Widths 0 and 1 both leave no room, so the line must be empty there; 40 columns leave 39
        // characters.
        EXPECT_LE(int(line.size()), std::max(columns - 1, 0)) << columns << " columns";
        // The line carries no carriage return or newline, so moving the cursor is left to whoever
        // prints it.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
      }
  // The figures take 17 characters, padded so that they stay in place, and the bar with its
  // brackets 22, which makes the 39 allowed. Half of the 20 cells are filled.
  EXPECT_EQ(keno_sim::ProgressLine(0.5, 8, 40), "[##########..........]  50.0%   8 marks");
  EXPECT_EQ(keno_sim::ProgressLine(1.0, 10, 200),
            "[########################################] 100.0%  10 marks");  // 40 wide at most
  // Without the bar the padding goes too, leaving 13 characters where 19 are allowed.
  EXPECT_EQ(keno_sim::ProgressLine(0.25, 3, 20), "25.0% 3 marks");  // no room for a bar
  // Six columns allow five characters, exactly the percentage, so the marks are dropped before it.
  EXPECT_EQ(keno_sim::ProgressLine(0.25, 3, 6), "25.0%");
  // As long as the longest progress line allowed at this width, so printing it over one wipes it
  // all.
  EXPECT_EQ(keno_sim::BlankLine(40), std::string(39, ' '));
}

TEST(SimProgress, WidthComesFromTheTerminalThenColumns) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);  // not a terminal: TIOCGWINSZ fails
  const char* old = std::getenv("COLUMNS");
  // Copied before the first setenv, which may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  setenv("COLUMNS", "40", 1);
  EXPECT_EQ(keno_sim::TerminalColumns(fds[0]), 40);
  // A value that is not wholly a positive number counts as unset and gives 80; "40x" is not read
  // as 40.
  for (const char* bad : {"", "x", "-3", "0", "40x"}) {
    setenv("COLUMNS", bad, 1);
    EXPECT_EQ(keno_sim::TerminalColumns(fds[0]), 80) << bad;
  }
  unsetenv("COLUMNS");
  EXPECT_EQ(keno_sim::TerminalColumns(fds[0]), 80);
  // If COLUMNS was not set at the start, the unsetenv above has already restored that state.
  if (old) setenv("COLUMNS", saved.c_str(), 1);
  close(fds[0]);
  close(fds[1]);
}

using Args = std::vector<std::string>;

TEST(SimCommandLine, ReadsEveryOption) {
  // An empty line is valid and shows the defaults.
  const auto none = keno_sim::ParseCommandLine({});
  ASSERT_TRUE(none.ok()) << none.error;
  EXPECT_EQ(none.options.run.games, 10'000'000);
  EXPECT_EQ(none.options.marks, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(none.options.run.seed, 1u);
  EXPECT_EQ(none.options.format, keno_sim::Format::kText);

  // Counts take suffixes, so 10M is 10,000,000 and 1k is 1000, and the marks list mixes single
  // counts and ranges: "2,5-6" becomes 2, 5, 6. The seed is 2^53 + 1, which a double would round.
  const auto all = keno_sim::ParseCommandLine({"--paytable", "p.json", "--games", "10M", "--marks", "2,5-6", "--bet",
                                               "3", "--seed", "9007199254740993", "--threads", "4", "--visit", "1k",
                                               "--repick", "--no-must-win", "--no-free-games", "--chart", "c.svg"});
  ASSERT_TRUE(all.ok()) << all.error;
  const keno::SimOptions& o = all.options.run;
  EXPECT_EQ(all.options.paytablePath, "p.json");
  EXPECT_EQ(o.games, 10'000'000);
  EXPECT_EQ(all.options.marks, (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(o.bet, 3);
  EXPECT_EQ(o.seed, 9007199254740993ULL);
  EXPECT_EQ(o.threads, 4);
  EXPECT_EQ(o.visit, 1000);
  EXPECT_TRUE(o.repick);
  EXPECT_FALSE(o.mustWin || o.freeGames);
  EXPECT_EQ(all.options.chartPath, "c.svg");

  EXPECT_FALSE(all.options.exact || all.options.longRun || all.options.byCounter);
  EXPECT_TRUE(all.options.visits.empty());

  // The two options store inf differently: --visit inf sets the longRun flag, while --visits puts
  // kLongRun into its list among the finite lengths.
  const auto exact = keno_sim::ParseCommandLine({"--exact", "--visit", "inf", "--by-counter", "--visits", "1,5,2k,inf"});
  ASSERT_TRUE(exact.ok()) << exact.error;
  EXPECT_TRUE(exact.options.exact && exact.options.longRun && exact.options.byCounter);
  EXPECT_EQ(exact.options.visits, (std::vector<int64_t>{1, 5, 2000, keno::ExactRules::kLongRun}));
  // A later --visit N takes the long run back.
  const auto finite = keno_sim::ParseCommandLine({"--exact", "--visit", "inf", "--visit", "20"});
  EXPECT_FALSE(finite.options.longRun);
  EXPECT_EQ(finite.options.run.visit, 20);

  // The last of --csv and --json counts.
  EXPECT_EQ(keno_sim::ParseCommandLine({"--csv", "--json"}).options.format, keno_sim::Format::kJson);
  EXPECT_EQ(keno_sim::ParseCommandLine({"--json", "--csv"}).options.format, keno_sim::Format::kCsv);
}

// Each row is compared with the complete message. A missing value and a bad one share the same
// text, as the --games and --seed rows show. In the last row 5M is fine, --bet 0 is the first bad
// word, and the bad seed after it goes unreported.
TEST(SimCommandLine, AMissingOrBadValueSaysWhatItNeeds) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"--paytable"}, "--paytable needs a file"},
      {{"--chart"}, "--chart needs a file"},
      {{"--chart", "x.png"}, "--chart writes SVG; give it a file name ending in .svg, not x.png"},
      {{"--games"}, "--games needs a count"},
      {{"--games", "0"}, "--games needs a count"},
      {{"--games", "abc"}, "--games needs a count"},
      {{"--marks", "1"}, "--marks needs counts from 2 to 10"},
      {{"--marks", "5-3"}, "--marks needs counts from 2 to 10"},
      {{"--marks", "2,x"}, "--marks needs counts from 2 to 10"},
      {{"--bet", "11"}, "--bet needs 1 to 10"},
      {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 18446744073709551615"},
      {{"--seed"}, "--seed needs a whole number from 0 to 18446744073709551615"},
      {{"--threads", "1025"}, "--threads needs 1 to 1024"},
      {{"--visit", "0"}, "--visit needs a count, or inf with --exact"},
      {{"--visit", "infinity"}, "--visit needs a count, or inf with --exact"},
      {{"--visit", "inf"}, "--visit inf needs --exact: a played visit has to end"},
      {{"--visits", "1,0"}, "--visits needs visit lengths of 1 or more, or inf, separated by commas"},
      {{"--visits", "1,,5"}, "--visits needs visit lengths of 1 or more, or inf, separated by commas"},
      {{"--visits", "5,"}, "--visits needs visit lengths of 1 or more, or inf, separated by commas"},
      {{"--visits", ""}, "--visits needs visit lengths of 1 or more, or inf, separated by commas"},
      {{"--visits", "1,inf"}, "--visits needs --exact"},
      {{"--by-counter"}, "--by-counter needs --exact"},
      {{"--loud"}, "unknown option --loud"},
      {{"pos"}, "unknown option pos"},
      {{"--repick=1"}, "--repick takes no value"},
      {{"--games", "5M", "--bet", "0", "--seed", "x"}, "--bet needs 1 to 10"},  // the first bad word
  };
  for (const auto& c : cases) EXPECT_EQ(keno_sim::ParseCommandLine(c.args).error, c.error) << c.args[0];
}

// Help is given as soon as --help is read: what follows is not read.
TEST(SimCommandLine, HelpEndsTheReading) {
  // The words after --help would be errors if read: --loud is unknown and the final --bet lacks
  // its value.
  for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--help", "--loud"}, Args{"--games", "5", "--help", "--bet"}}) {
    const auto r = keno_sim::ParseCommandLine(args);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.help) << args.back();
  }
  // Order matters: a bad word before --help is met first and still fails the line.
  EXPECT_FALSE(keno_sim::ParseCommandLine({"--seed", "abc", "--help"}).ok());
  const std::string help = keno_sim::HelpText();
  // The leading and trailing blanks are part of the check, so these strings also hold the column
  // layout of the help in place.
  for (const char* s : {"usage: keno-sim [options]\n", "  --paytable FILE   ", "  --chart FILE.svg  write an SVG chart",
                        "  --no-free-games   ", "  --help            this text\n",
                        "  --exact           compute the figures exactly", "  --visits LIST     ",
                        "  --by-counter      "})
    EXPECT_NE(help.find(s), std::string::npos) << s;
}

}  // namespace
