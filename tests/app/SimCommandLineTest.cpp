#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/sim/CommandLine.h"

namespace {

using keno_sim::ParseSeed;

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
    uint64_t seed = 12345;
    EXPECT_TRUE(ParseSeed(c.text, seed)) << c.text;
    EXPECT_EQ(seed, c.seed) << c.text;
  }
}

TEST(SimSeed, AnythingElseIsRefusedAndLeavesTheSeed) {
  for (const char* text : {"", "1.5", "2.0", "-1", "+1", "1e3", "10M", "0x10", " 1", "1 ",
                           "18446744073709551616", "99999999999999999999999", "nan", "inf"}) {
    uint64_t seed = 42;
    EXPECT_FALSE(ParseSeed(text, seed)) << '"' << text << '"';
    EXPECT_EQ(seed, 42u) << text;
  }
}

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
        EXPECT_LE(int(line.size()), std::max(columns - 1, 0)) << columns << " columns";
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
      }
  EXPECT_EQ(keno_sim::ProgressLine(0.5, 8, 40), "[##########..........]  50.0%   8 marks");
  EXPECT_EQ(keno_sim::ProgressLine(1.0, 10, 200),
            "[########################################] 100.0%  10 marks");  // 40 wide at most
  EXPECT_EQ(keno_sim::ProgressLine(0.25, 3, 20), "25.0% 3 marks");  // no room for a bar
  EXPECT_EQ(keno_sim::ProgressLine(0.25, 3, 6), "25.0%");
  EXPECT_EQ(keno_sim::BlankLine(40), std::string(39, ' '));
}

TEST(SimProgress, WidthComesFromTheTerminalThenColumns) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);  // not a terminal: TIOCGWINSZ fails
  const char* old = std::getenv("COLUMNS");
  const std::string saved = old ? old : "";
  setenv("COLUMNS", "40", 1);
  EXPECT_EQ(keno_sim::TerminalColumns(fds[0]), 40);
  for (const char* bad : {"", "x", "-3", "0", "40x"}) {
    setenv("COLUMNS", bad, 1);
    EXPECT_EQ(keno_sim::TerminalColumns(fds[0]), 80) << bad;
  }
  unsetenv("COLUMNS");
  EXPECT_EQ(keno_sim::TerminalColumns(fds[0]), 80);
  if (old) setenv("COLUMNS", saved.c_str(), 1);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
