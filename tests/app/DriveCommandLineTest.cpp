/*
 * Checks how the driver's command line becomes boot options and a script name. Each test hands
 * whole argument lists to ParseCommandLine and looks at the resulting options or the error text;
 * nothing is booted and no script is opened. The tests cover accepted input, refused input and the
 * early stop at help.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drive/CommandLine.h"

namespace {

using Args = std::vector<std::string>;
using drive::ParseCommandLine;

TEST(DriveCommandLine, ReadsEveryOption) {
  const auto none = ParseCommandLine({});
  ASSERT_TRUE(none.ok()) << none.error;
  // With no arguments the driver runs without a display and writes no settings to disk, on a fixed
  // seed, so plain runs repeat.
  EXPECT_TRUE(none.options.boot.headless && none.options.boot.memorySettings);
  EXPECT_EQ(none.options.boot.seed, 1u);
  EXPECT_EQ(none.options.script, "");

  const auto all = ParseCommandLine({"--data-dir", "/tmp/d", "--seed", "007", "--log-stderr", "play.kdrive"});
  ASSERT_TRUE(all.ok()) << all.error;
  EXPECT_EQ(all.options.boot.dataDir, "/tmp/d");
  EXPECT_FALSE(all.options.boot.memorySettings);
  // Leading zeros are accepted.
  EXPECT_EQ(all.options.boot.seed, 7u);
  EXPECT_TRUE(all.options.logStderr);
  EXPECT_EQ(all.options.script, "play.kdrive");

  // An empty directory names none: the settings stay in memory.
  for (const Args& args : {Args{"--data-dir", ""}, Args{"--data-dir="}, Args{"--data-dir", "d", "--data-dir", ""}}) {
    const auto r = ParseCommandLine(args);
    ASSERT_TRUE(r.ok()) << r.error;
    // In the third list the later empty value overrides "d", so the last one decides.
    EXPECT_TRUE(r.options.boot.memorySettings) << args.back();
  }
  // A lone dash is taken as the script name, not as an option.
  EXPECT_EQ(ParseCommandLine({"-"}).options.script, "-");
  // The largest 64-bit value must survive whole; one more is refused in the next test.
  EXPECT_EQ(ParseCommandLine({"--seed=18446744073709551615"}).options.boot.seed, 18446744073709551615ULL);
}

TEST(DriveCommandLine, BadArgumentsAreNamedInTheError) {
  // Texts are compared in full, so any rewording has to be made here too. "-1" is read as the
  // seed's value, which is why the error speaks of a number and not of an unknown option.
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"--seed"}, "--seed needs a number"},
      {{"--data-dir"}, "--data-dir needs a directory"},
      {{"--seed", "abc"}, "--seed wants a whole number, got 'abc'"},
      {{"--seed", "-1"}, "--seed wants a whole number, got '-1'"},
      {{"--seed", "+1"}, "--seed wants a whole number, got '+1'"},
      {{"--seed", "1x"}, "--seed wants a whole number, got '1x'"},
      {{"--seed", "18446744073709551616"}, "--seed wants a whole number, got '18446744073709551616'"},
      {{"--seed", ""}, "--seed wants a whole number, got ''"},
      {{"--loud"}, "unknown option '--loud' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"a.kdrive", "b.kdrive"}, "only one script may be given"},
      {{"--log-stderr=1"}, "--log-stderr takes no value"},
  };
  for (const auto& c : cases) {
    const auto r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}

// Help is given as soon as --help is read, as the driver always has: what follows is not read.
TEST(DriveCommandLine, HelpEndsTheReading) {
  // The last two lists would fail if read on: "--loud" is unknown and the final "--seed" has no
  // value.
  for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--help", "--loud"}, Args{"--seed", "3", "--help", "--seed"}}) {
    const auto r = ParseCommandLine(args);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.help) << args.back();
  }
  // Order decides: a mistake read before the help option is still an error.
  EXPECT_FALSE(ParseCommandLine({"--loud", "--help"}).ok());
  EXPECT_FALSE(ParseCommandLine({"--seed", "x", "--help"}).ok());
  const std::string help = drive::HelpText();
  // The option entries are padded to 19 characters each, which pins the column where the
  // descriptions start.
  for (const char* s : {"usage: keno-drive [--data-dir DIR] [--seed N] [--log-stderr] [SCRIPT]\n", "  --data-dir DIR   ",
                        "  --seed N         ", "  --log-stderr     ", "  --help           "})
    EXPECT_NE(help.find(s), std::string::npos) << s;
  // "Commands:" and its line break are 10 characters, so this heading must end the text.
  EXPECT_EQ(help.substr(help.size() - 10), "Commands:\n");
}

}  // namespace
