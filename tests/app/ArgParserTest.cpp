// The reading all three programs share: how values, flags, '=' and stray words are taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/ArgParser.h"

namespace {

using Kind = cli::Problem::Kind;

struct Line {
  std::string dir = "<none>";
  std::vector<std::string> seen;  // the values --dir was given, in reading order
  bool quiet = false;
};

// --dir DIR (refuses "bad"), --quiet, -h/--help that stops the reading, --loud and --soft that
// exclude each other.
struct TestApp {
  cli::ArgParser parser{"usage: test\n", "end\n", 14};
  Line line;
  TestApp() {
    parser.Value("--dir", "DIR", "the directory", [this](const std::string& v) {
      if (v == "bad") throw cli::Refusal("no bad dirs");
      line.dir = v;
      line.seen.push_back(v);
    });
    parser.Flag("--quiet", "say nothing\nat all", [this] { line.quiet = true; });
    parser.FlagThatStopsReading("-h,--help", "this text", [] {});
    parser.Flag("--loud", "more", [] {});
    parser.Flag("--soft", "less", [] {});
    parser.Exclude("--loud", "--soft");
  }
};

TEST(ArgParser, ValuesAreTheNextWordOrFollowAnEqualsSign) {
  const struct {
    std::vector<std::string> args;
    std::string dir;
  } cases[] = {
      {{"--dir", "a"}, "a"},
      {{"--dir=a"}, "a"},
      {{"--dir", "-1"}, "-1"},            // whatever it looks like
      {{"--dir", "--quiet"}, "--quiet"},  // even an option's name
      {{"--dir", ""}, ""},
      {{"--dir=", "--quiet"}, ""},        // an empty value after '=' does not take the next word
      {{"--dir", "a", "--dir=b"}, "b"},   // the last one counts
  };
  for (const auto& c : cases) {
    TestApp t;
    const cli::Problem p = t.parser.Parse(c.args);
    EXPECT_FALSE(p) << c.args[0] << ": " << p.message;
    EXPECT_EQ(t.line.dir, c.dir) << c.args[0];
  }
  TestApp t;
  EXPECT_FALSE(t.parser.Parse({"--dir", "a", "--dir", "b"}));
  EXPECT_EQ(t.line.seen, (std::vector<std::string>{"a", "b"})) << "each value is checked as it is read";
}

TEST(ArgParser, ProblemsNameTheWordAtFault) {
  const struct {
    std::vector<std::string> args;
    Kind kind;
    std::string subject;
  } cases[] = {
      {{"--dir"}, Kind::kMissingValue, "--dir"},
      {{"--quiet", "--dir"}, Kind::kMissingValue, "--dir"},
      {{"--quiet=yes"}, Kind::kFlagWithValue, "--quiet"},
      {{"--quiet="}, Kind::kFlagWithValue, "--quiet"},
      {{"--noisy"}, Kind::kUnknownOption, "--noisy"},
      {{"--noisy=3"}, Kind::kUnknownOption, "--noisy=3"},
      {{"--loud", "--soft"}, Kind::kExcluded, ""},
      {{"-x"}, Kind::kUnknownOption, "-x"},
      {{"--"}, Kind::kUnknownOption, "--"},
      {{"word"}, Kind::kStrayArgument, "word"},
      {{"-"}, Kind::kStrayArgument, "-"},
      {{"--dir", "bad", "--noisy"}, Kind::kRefused, ""},  // the refusal comes first: it is read first
  };
  for (const auto& c : cases) {
    TestApp t;
    const cli::Problem p = t.parser.Parse(c.args);
    EXPECT_EQ(p.kind, c.kind) << c.args[0];
    EXPECT_EQ(p.subject, c.subject) << c.args[0];
  }
  TestApp t;
  EXPECT_EQ(t.parser.Parse({"--dir", "bad"}).message, "no bad dirs");
}

TEST(ArgParser, StopReadingLeavesWhatFollowsUnread) {
  TestApp after;
  EXPECT_FALSE(after.parser.Parse({"--dir", "a", "--help", "--noisy", "--dir", "bad", "--dir"}));
  EXPECT_EQ(after.line.dir, "a");
  TestApp before;
  EXPECT_EQ(before.parser.Parse({"--noisy", "--help"}).kind, Kind::kUnknownOption);
}

TEST(ArgParser, HelpIsTheDescriptionTheOptionLinesAndTheFooter) {
  TestApp t;
  EXPECT_EQ(t.parser.Help(),
            "usage: test\n"
            "  --dir DIR   the directory\n"
            "  --quiet     say nothing\n"
            "              at all\n"
            "  --help      this text\n"
            "  --loud      more\n"
            "  --soft      less\n"
            "end\n");
}

}  // namespace
