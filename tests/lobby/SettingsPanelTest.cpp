// The lobby's settings: the gear opens the panel, each choice is stored and applied at once in
// every scene, and without stored choices everything sounds and runs as before.
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "services/AudioController.h"
#include "services/PlayerSettings.h"

namespace lobby_test {
namespace {

using SettingsPanelTest = LobbyFixture;

TEST_F(SettingsPanelTest, GearOpensThePanelWithTheDefaultsAndCloseHidesIt) {
  GoToLobby();
  EXPECT_FALSE(Active("SettingsPanel"));
  Sounds();
  Tap("SettingsButton");
  Frames(1);
  ASSERT_TRUE(Active("SettingsPanel"));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"source 1 play tap"});
  EXPECT_EQ(TextOf("MusicButton"), "MUSIC: ON");
  EXPECT_EQ(TextOf("EffectsButton"), "EFFECTS: ON");
  EXPECT_EQ(TextOf("SpeedButton"), "DRAW SPEED: NORMAL");
  EXPECT_FALSE(world->settings().HasKey(player::kMusicKey));  // opening stores nothing
  Tap("SettingsPanel/CloseButton");
  Frames(1);
  EXPECT_FALSE(Active("SettingsPanel"));
  EXPECT_EQ(world->activeSceneName(), "Lobby");
}

TEST_F(SettingsPanelTest, MusicStopsAtOnceAndItsTuneComesBack) {
  GoToLobby();
  Tap("SettingsButton");
  Frames(1);
  Sounds();
  Tap("MusicButton");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"source 5 stop", "source 1 play tap"}));
  EXPECT_EQ(TextOf("MusicButton"), "MUSIC: OFF");
  EXPECT_EQ(world->settings().GetInt(player::kMusicKey, -1), 0);
  // The table's tune does not start while music is off.
  Tap("SettingsPanel/CloseButton");
  GoToTable();
  for (const std::string& line : Sounds()) EXPECT_EQ(line.find("source 5 play"), std::string::npos) << line;
  // Switched on elsewhere (a key), the tune of the scene showing plays.
  player::ToggleMusic(*world);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"source 5 play BGM loop volume 0.5"});
}

TEST_F(SettingsPanelTest, EffectsOffSilencesEveryEffectInEveryScene) {
  GoToLobby();
  Tap("SettingsButton");
  Frames(1);
  Sounds();
  Tap("EffectsButton");
  EXPECT_TRUE(Sounds().empty());  // not even its own tap
  EXPECT_EQ(TextOf("EffectsButton"), "EFFECTS: OFF");
  Tap("SettingsPanel/CloseButton");
  GoToTable();
  Sounds();
  Tap("StartButton");
  Seconds(12);
  for (const std::string& line : Sounds()) EXPECT_NE(line.rfind("source 5", 0), std::string::npos) << line;
  // Back on: effects sound again.
  player::ToggleEffects(*world);
  AudioController::Instance->playSfx("tap", 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"source 1 play tap"});
}

TEST_F(SettingsPanelTest, SpeedCyclesAndEveryChoiceIsStored) {
  GoToLobby();
  Tap("SettingsButton");
  Frames(1);
  for (const char* caption : {"DRAW SPEED: FAST", "DRAW SPEED: INSTANT", "DRAW SPEED: NORMAL", "DRAW SPEED: FAST"}) {
    Tap("SpeedButton");
    EXPECT_EQ(TextOf("SpeedButton"), caption);
  }
  Tap("MusicButton");
  EXPECT_EQ(player::GetDrawSpeed(world->settings()), player::DrawSpeed::Fast);
  EXPECT_FALSE(player::MusicOn(world->settings()));
  EXPECT_TRUE(player::EffectsOn(world->settings()));
  // A change made while the panel shows (a key) shows on it too.
  player::NextDrawSpeed(*world);
  EXPECT_EQ(TextOf("SpeedButton"), "DRAW SPEED: INSTANT");
}

TEST_F(SettingsPanelTest, UnknownStoredSpeedReadsAsNormal) {
  for (int32_t stored : {-1, 3, 99}) {
    world->settings().SetInt(player::kDrawSpeedKey, stored);
    EXPECT_EQ(player::GetDrawSpeed(world->settings()), player::DrawSpeed::Normal) << stored;
  }
}

}  // namespace
}  // namespace lobby_test
