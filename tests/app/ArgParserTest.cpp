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

// --dir DIR (refuses "bad"), --quiet, -h/--help that stops the reading.
struct TestApp {
  CLI::App app;
  Line line;
  TestApp() {
    cli::Configure(app, 14);
    app.description("usage: test\n");
    app.add_option_function<std::string>(
           "--dir",
           [this](const std::string& v) {
             if (v == "bad") throw cli::Refusal("no bad dirs");
             line.dir = v;
             line.seen.push_back(v);
           },
           "the directory")
        ->type_name("DIR")
        ->trigger_on_parse();
    app.add_flag("--quiet", line.quiet, "say nothing\nat all");
    app.add_flag_callback("-h,--help", [] { throw cli::StopReading(); }, "this text")->trigger_on_parse();
    app.footer("end\n");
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
    const cli::Problem p = cli::Parse(t.app, c.args);
    EXPECT_FALSE(p) << c.args[0] << ": " << p.message;
    EXPECT_EQ(t.line.dir, c.dir) << c.args[0];
  }
  TestApp t;
  EXPECT_FALSE(cli::Parse(t.app, {"--dir", "a", "--dir", "b"}));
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
      {{"--loud"}, Kind::kUnknownOption, "--loud"},
      {{"--loud=3"}, Kind::kUnknownOption, "--loud=3"},
      {{"-x"}, Kind::kUnknownOption, "-x"},
      {{"--"}, Kind::kUnknownOption, "--"},
      {{"word"}, Kind::kStrayArgument, "word"},
      {{"-"}, Kind::kStrayArgument, "-"},
      {{"--dir", "bad", "--loud"}, Kind::kRefused, ""},  // the refusal comes first: it is read first
  };
  for (const auto& c : cases) {
    TestApp t;
    const cli::Problem p = cli::Parse(t.app, c.args);
    EXPECT_EQ(p.kind, c.kind) << c.args[0];
    EXPECT_EQ(p.subject, c.subject) << c.args[0];
  }
  TestApp t;
  EXPECT_EQ(cli::Parse(t.app, {"--dir", "bad"}).message, "no bad dirs");
}

TEST(ArgParser, StopReadingLeavesWhatFollowsUnread) {
  TestApp after;
  EXPECT_FALSE(cli::Parse(after.app, {"--dir", "a", "--help", "--loud", "--dir", "bad", "--dir"}));
  EXPECT_EQ(after.line.dir, "a");
  TestApp before;
  EXPECT_EQ(cli::Parse(before.app, {"--loud", "--help"}).kind, Kind::kUnknownOption);
}

TEST(ArgParser, HelpIsTheDescriptionTheOptionLinesAndTheFooter) {
  TestApp t;
  EXPECT_EQ(cli::Help(t.app),
            "usage: test\n"
            "  --dir DIR   the directory\n"
            "  --quiet     say nothing\n"
            "              at all\n"
            "  --help      this text\n"
            "end\n");
}

}  // namespace
