/*
 * Feeds text scripts to a drive::Driver over a headless World and compares what it prints,
 * together with the error count Run returns. Most script tests go through RunScript, which boots a
 * fresh world for each script and tears it down again. The two that need the extension commands
 * set up the same pieces by hand and call AddExtensions before Run. The random generator is
 * reached through static calls, so its state outlives a script's world, which the seeding test
 * relies on.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/boot/Boot.h"
#include "app/drive/Driver.h"
#include "app/drive/Extensions.h"
#include "platform/Rng.h"
#include "platform/TextFit.h"
#include "platform/World.h"

namespace {

// Error messages land in the same returned text as normal output, in script order. The count is
// handed out only when the caller passes a pointer for it.
std::string RunScript(const std::string& script, int* errors = nullptr) {
  eng::World world;
  app::Boot(world, app::Options::Headless(1));
  std::ostringstream out;
  drive::Driver d(world, out);
  std::istringstream in(script);
  const int e = d.Run(in);
  if (errors) *errors = e;
  return out.str();
}

TEST(Driver, RunsAScriptAgainstTheDemoScene) {
  // Starting at -1 means the 0 expected below can only have come from Run.
  int errors = -1;
  const std::string out = RunScript(R"(# a comment line
load demo
frames 1
text CountButton          # the label is a child
tap CountButton
tap CountButton
text CountButton
pos Mover
wait 2.0
pos Mover
text Ticker
active Title
setpref float gameCoins 10.15
pref gameCoins
pref missing
setpref int defaultCoins 3
pref defaultCoins
setpref string name "two words"
pref name
)",
                                     &errors);
  EXPECT_EQ(errors, 0);
  // Commands that only act, such as load, tap, wait and setpref, print nothing when they succeed;
  // the queries print one line each. A missing pref is an answer and not an error, so the count
  // stays 0. The quoted value keeps its space and is printed in quotes again.
  EXPECT_EQ(out,
            "text CountButton = \"clicks 0\"\n"
            "text CountButton = \"clicks 2\"\n"
            "pos Mover = (-600,300)\n"
            "pos Mover = (-600,-300)\n"
            "text Ticker = \"tick 2\"\n"
            "active Title = true\n"
            "pref gameCoins = 10.15\n"
            "pref missing = <absent>\n"
            "pref defaultCoins = 3\n"
            "pref name = \"two words\"\n");
}

TEST(Driver, ReportsErrorsWithLineNumbersAndGoesOn) {
  int errors = 0;
  const std::string out = RunScript("load demo\nbogus 1\ntext Nowhere\nframes x\ntext Title\n", &errors);
  // An unknown command, an unknown object and a bad argument count one error each. Lines are
  // numbered from 1, and the fifth still gets its answer.
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(out,
            "error: line 2: unknown command 'bogus'\n"
            "error: line 3: no active object named 'Nowhere'\n"
            "error: line 4: frames wants a whole number\n"
            "text Title = \"Demo\"\n");
}

// The button bar is locked while the balls fall (and through the free games this seed wins): its
// buttons, captions and icons report (and are drawn in) the disabled tint, and come back in full
// once play is over.
TEST(Driver, LockedButtonsReportTheirDimmedColours) {
  int errors = -1;
  // A slash picks a child through its parent, which tells the several objects named Label apart.
  // Quotes let a name hold a space, and the answer prints that name without them.
  const std::string out = RunScript(R"(load keno
frames 2
tap QuickPickButton
wait 1
color QuickPickButton
color QuickPickButton/Label
color StartButton/Label
tap StartButton
frames 2
interactable QuickPickButton
color QuickPickButton
color QuickPickButton/Label
color LobbyButton/Icon
color "Cell 1"
wait 200
interactable QuickPickButton
color QuickPickButton
)",
                                    &errors);
  EXPECT_EQ(errors, 0) << out;
  // One factor dims all the colour channels: white goes from 255 to 140, so the caption's 246
  // becomes 246 * 140 / 255 = 135 and its 224 becomes 123. Alpha stays at 255.
  EXPECT_EQ(out,
            "color QuickPickButton = (255,255,255,255)\n"
            "color QuickPickButton/Label = (255,246,224,255)\n"
            "color StartButton/Label = (255,246,224,255)\n"
            "interactable QuickPickButton = false\n"
            "color QuickPickButton = (140,140,140,255)\n"
            "color QuickPickButton/Label = (140,135,123,255)\n"
            "color LobbyButton/Icon = (140,135,123,255)\n"
            "color Cell 1 = (0,0,255,255)\n"
            "interactable QuickPickButton = true\n"
            "color QuickPickButton = (255,255,255,255)\n");
}

TEST(Driver, TellsTheSizeALabelIsDrawnAt) {
  {
    // A throwaway world finds out whether text can be measured at all. Its own scope ends it
    // before RunScript boots the next one.
    eng::World probe;
    app::Boot(probe, app::Options::Headless(1));
    if (!probe.Get<eng::TextMeasure>()) GTEST_SKIP() << "a build without SDL_ttf measures no text";
  }
  int errors = -1;
  // The pref is set ahead of the load, so the large balance is already in the store when the table
  // opens.
  const std::string out = RunScript("setpref float gameCoins 30000000\nload keno\nframes 2\n"
                                    "fontsize creditText\nfontsize cashText\ntext cashText\n",
                                    &errors);
  EXPECT_EQ(errors, 0) << out;
  // Eight digits fit the credits box at 34; the cash does at 33.
  EXPECT_EQ(out, "fontsize creditText = 34\nfontsize cashText = 33\ntext cashText = \"$30000000.00\"\n");
}

TEST(Driver, FormatsFloatsShortest) {
  // The fewest digits that still read back as the same float are wanted. Floats near 26 lie about
  // 0.0000019 apart, so 26.000004 needs all its digits, while 25.01 needs four and a whole number
  // gets no point.
  EXPECT_EQ(drive::FormatFloat(25.01f), "25.01");
  EXPECT_EQ(drive::FormatFloat(26.000004f), "26.000004");
  EXPECT_EQ(drive::FormatFloat(25.0f), "25");
}

// A running game is seeded again: what follows draws the same numbers as any game seeded so.
TEST(Driver, SeedGivesARunningGameRepeatableDraws) {
  // Each call draws from the shared generator and moves it on, so the order of the calls below
  // matters.
  auto twenty = [] {
    std::vector<int> d;
    for (int i = 0; i < 20; ++i) d.push_back(eng::Random::Range(1, 81));
    return d;
  };
  EXPECT_EQ(RunScript("seed 77\n"), "");  // the game itself was booted on seed 1
  const std::vector<int> seeded = twenty();
  eng::Random::Seed(77);
  EXPECT_EQ(seeded, twenty());
  // An empty script still boots a game, which leaves the generator on the boot seed. The draws
  // must now differ, which shows that the match above came from the seed command and not from
  // booting.
  RunScript("");
  EXPECT_NE(seeded, twenty());
  int errors = 0;
  EXPECT_EQ(RunScript("seed\nseed -1\nseed x\n", &errors),
            "error: line 1: usage: seed N\n"
            "error: line 2: seed wants a whole number of 0 or more\n"
            "error: line 3: seed wants a whole number of 0 or more\n");
  EXPECT_EQ(errors, 3);
}

// Values out of range get a clear error line and change nothing; the script goes on.
TEST(Driver, ServiceCommandsRefuseValuesOutOfRange) {
  eng::World world;
  app::Boot(world, app::Options::Headless(1));
  std::ostringstream out;
  drive::Driver d(world, out);
  drive::AddExtensions(d);
  // A bare clock prints the current value. It opens and closes the script, and both answers must
  // be equal, so a refused shift that moved the clock even a little would show.
  std::string script = "clock\nclock 1e300\nclock -1e15\nclock 99999999999999\nclock\n";
  // The screenshot command is not in every build, so the usage text decides whether the script and
  // the expected output both get the extra lines.
  const bool screenshots = d.Usage().find("screenshot FILE") != std::string::npos;
  // The first path names a directory that should not exist, yet the error is expected to be about
  // the size, so the size has to be checked before the file is opened. The second height does not
  // fit in 64 bits and must be reported as too large, not wrap round to a small number.
  if (screenshots) script += "screenshot /nonexistent/x.png 30000x30000\nscreenshot x.png 1x99999999999999999999\n";
  std::istringstream in(script);
  const int errors = d.Run(in);
  std::string expected =
      "clock = 638000000000000000\n"
      "error: line 2: clock 1e300 would move the clock outside the years 1 to 9999\n"
      "error: line 3: clock -1e15 would move the clock outside the years 1 to 9999\n"
      "error: line 4: clock 99999999999999 would move the clock outside the years 1 to 9999\n"
      "clock = 638000000000000000\n";
  if (screenshots)
    expected +=
        "error: line 6: screenshot 30000x30000 is too large: at most 8192x8192\n"
        "error: line 7: screenshot 1x99999999999999999999 is too large: at most 8192x8192\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(errors, screenshots ? 5 : 3);
}

// `stats` prints the stats panel's figures: the visit's while a keno table is open, all time from
// the store (here one game of an earlier visit, kept in its keys).
TEST(Driver, StatsPrintsTheVisitAndAllTime) {
  eng::World world;
  app::Boot(world, app::Options::Headless(1));
  std::ostringstream out;
  drive::Driver d(world, out);
  drive::AddExtensions(d);
  // The two prefs stand for one earlier game with a stake of 100 cents. The lifetime figures
  // therefore start at 1 game and $1.00, and the game played here for $1.00 brings them to 2 and
  // $2.00.
  std::istringstream in(R"(setpref string statsGames 1
setpref string statsStakedCents 100
stats
load keno
wait 0.6
tap StartButton
wait 12
stats
stats now
)");
  // The one error is the last line: stats takes no argument.
  EXPECT_EQ(d.Run(in), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("stats visit = none (no keno table is open)\n"
                      "stats lifetime games = 1\n"
                      "stats lifetime staked = $1.00\n"
                      "stats lifetime won = $0.00\n"
                      "stats lifetime biggest = $0.00\n"
                      "stats lifetime free = 0\n"
                      "stats lifetime return = 0.00 %\n"
                      "stats published = n/a (no keno table is open)\n"),
            std::string::npos)
      << text;
  // Only fragments are matched from here on; what the played game won is not checked.
  EXPECT_NE(text.find("stats visit games = 1\nstats visit staked = $1.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("stats lifetime games = 2\nstats lifetime staked = $2.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("stats published = 94.04 % (10 marks)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("error: line 9: usage: stats\n"), std::string::npos) << text;
}

}  // namespace
