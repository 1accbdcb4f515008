/*
 * Checks how keno_game turns a list of argument words into options, and what its errors and help
 * text say. Each test hands ParseCommandLine the words without a program name, then reads either
 * the options or the error of the result. The options are looked at only after ok() is asserted,
 * so a refused line stops the test with its own message.
 */
#include <gtest/gtest.h>

#include "app/game/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, DefaultsOpenA1280x720Window) {
  const auto r = keno_game::ParseCommandLine({});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.options.window.width, 1280);
  EXPECT_EQ(r.options.window.height, 720);
  EXPECT_FALSE(r.options.window.sizeGiven || r.options.window.fullscreen || r.options.window.software);
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_FALSE(r.options.mute || r.options.help || r.options.version);
}

TEST(CommandLine, ReadsEveryOption) {
  const auto r = keno_game::ParseCommandLine(
      {"--data-dir", "/tmp/k", "--seed", "18446744073709551615", "--windowed", "800x450", "--software", "--mute",
       "--print-startup"});
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& o = r.options;
  EXPECT_EQ(o.dataDir, "/tmp/k");
  // The seed is 2^64 - 1, the largest a 64-bit unsigned value holds; reading it through a signed
  // or floating type would not give it back.
  EXPECT_EQ(o.seed, 18446744073709551615ULL);
  EXPECT_EQ(o.window.width, 800);
  EXPECT_EQ(o.window.height, 450);
  EXPECT_TRUE(o.window.sizeGiven && o.window.software && o.mute && o.printStartup);

  const auto eq = keno_game::ParseCommandLine({"--seed=7", "--windowed=640X360", "--fullscreen"});
  EXPECT_FALSE(eq.ok());  // a window size and full screen together
  // Values may be joined with an equals sign as well as follow as the next word. Neither --help
  // nor --version ends the reading here: --version comes after --help and is still set.
  const auto eq2 = keno_game::ParseCommandLine({"--seed=7", "--data-dir=d", "--fullscreen", "--help", "--version"});
  ASSERT_TRUE(eq2.ok()) << eq2.error;
  EXPECT_EQ(eq2.options.seed, 7u);
  EXPECT_EQ(eq2.options.dataDir, "d");
  EXPECT_TRUE(eq2.options.window.fullscreen && eq2.options.help && eq2.options.version);
}

TEST(CommandLine, BadArgumentsAreNamedInTheError) {
  const struct {
    Args args;
    // Only this part has to occur in the error, so the words around it may change.
    // 18446744073709551616 is 2^64, one past the largest seed, and must be refused, not wrapped to
    // 0.
    const char* fragment;
  } cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "abc"}, "'abc'"},
      {{"--seed", "-1"}, "'-1'"},
      {{"--seed", "18446744073709551616"}, "'18446744073709551616'"},
      {{"--seed", "12x"}, "'12x'"},
      {{"--windowed", "800"}, "like 1280x720"},
      {{"--windowed", "0x600"}, "'0x600'"},
      {{"--windowed", "800x"}, "'800x'"},
      {{"--windowed", "99999x600"}, "'99999x600'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--data-dir="}, "--data-dir needs a directory"},
      {{"--export-history="}, "--export-history needs a file"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--loud"}, "unknown option --loud"},
      {{"-x"}, "unknown option -x"},
      {{"table"}, "unexpected argument 'table'"},
      {{"--windowed", "800x450", "--fullscreen"}, "exclude each other"},
  };
  for (const auto& c : cases) {
    const auto r = keno_game::ParseCommandLine(c.args);
    // The first word labels a failing row, so a row needs at least one argument.
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(CommandLine, HelpListsTheOptionsAndTheKeys) {
  const std::string help = keno_game::HelpText("keno");
  // The blank after a key's letter matters: "E " is not satisfied by the E of "Esc".
  for (const char* s : {"--data-dir DIR", "--seed N", "--windowed WxH", "--fullscreen", "--software", "--mute",
                        "--export-history FILE", "--help", "--version", "Space", "Q ", "E ", "B ", "M ", "Esc", "F11", "Ctrl+Q"})
    EXPECT_NE(help.find(s), std::string::npos) << s;
}

}  // namespace
