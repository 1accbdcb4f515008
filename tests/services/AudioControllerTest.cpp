#include "services/AudioController.h"

#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>


namespace {

class AudioControllerTest : public table_test::TableTest {
 protected:
  AudioController& Player() {
    world->RegisterScene("sound", [](eng::World& w) { table_test::BuildServices(w); });
    world->LoadSceneNow("sound");
    Audio().Drain();
    return *AudioController::Instance;
  }
};

TEST_F(AudioControllerTest, MusicLoopsOnSourceFiveAndTheTableMusicPlaysAtHalfVolume) {
  AudioController& a = Player();
  a.PlayLobbyMusic("BGM");
  a.PlayLobbyMusic("lobby_music2");
  a.StopLobbyMusic();
  EXPECT_EQ(Audio().Drain(), (std::vector<std::string>{"source 5 play BGM loop volume 0.5",
                                                        "source 5 play lobby_music2 loop", "source 5 stop"}));
}

TEST_F(AudioControllerTest, EffectsPlayOnceAndRestartOnTheirSource) {
  AudioController& a = Player();
  a.playSfx("tap", 1);
  a.playSfx("tap", 1);
  a.playSfx("hold", 2);
  EXPECT_EQ(Audio().Drain(),
            (std::vector<std::string>{"source 1 play tap", "source 1 play tap", "source 2 play hold"}));
  EXPECT_FALSE(a.audioSources[1]->loop);
}

TEST_F(AudioControllerTest, MissingEffectOnlyLogs) {
  AudioController& a = Player();
  a.playSfx("tap", 1);
  Audio().Drain();
  a.playSfx("x", 1);
  EXPECT_TRUE(Audio().Drain().empty());
  EXPECT_TRUE(eng::Debug::Contains("Audio clip not found : Sounds/x"));
  EXPECT_EQ(a.audioSources[1]->clip->name, "tap");  // the source is untouched
}

TEST_F(AudioControllerTest, ResumingContinuesOnlyWhatWasPlayingWhenPaused) {
  AudioController& a = Player();
  a.PlayLobbyMusic("BGM");
  a.playSfx("tap", 1);
  world->RunSeconds(1.0);  // the tap has ended
  a.playSfx("hold", 2);
  a.PauseAllAudios();
  world->RunSeconds(1.0);  // the hold would have ended; it is paused
  Audio().Drain();
  a.UnPauseAllAudios();
  // The finished tap is not played again, the music goes on where it was.
  EXPECT_EQ(Audio().Drain(), (std::vector<std::string>{"source 2 resume", "source 5 resume"}));
  EXPECT_TRUE(a.audioSources[2]->isPlaying());

  // Nothing paused: a resume touches nothing, playing music included.
  a.UnPauseAllAudios();
  EXPECT_TRUE(Audio().Drain().empty());
  EXPECT_TRUE(a.audioSources[5]->isPlaying());

  // Stopped music stays stopped through a pause and a resume.
  a.StopLobbyMusic();
  world->RunSeconds(1.0);
  a.PauseAllAudios();
  a.UnPauseAllAudios();
  EXPECT_EQ(Audio().Drain(), (std::vector<std::string>{"source 5 stop"}));
  EXPECT_FALSE(a.audioSources[5]->isPlaying());
}

TEST_F(AudioControllerTest, AnEffectPlayedOnAPausedSourceStartsFromTheBeginning) {
  AudioController& a = Player();
  a.playSfx("hold", 2);
  a.PauseAllAudios();
  Audio().Drain();
  a.playSfx("hold", 2);
  EXPECT_EQ(Audio().Drain(), (std::vector<std::string>{"source 2 play hold"}));
  a.UnPauseAllAudios();
  EXPECT_TRUE(Audio().Drain().empty());  // it is no longer paused: nothing to continue
}

TEST_F(AudioControllerTest, PausesWhenInactiveAndASecondPlayerGoes) {
  AudioController& a = Player();
  a.PlayLobbyMusic("lobby_music2");
  Audio().Drain();
  a.gameObject().SetActive(false);
  EXPECT_TRUE(Contains(Audio().Drain(), "source 5 pause"));
  a.gameObject().SetActive(true);
  EXPECT_TRUE(Contains(Audio().Drain(), "source 5 resume"));

  LoadTable({.display = false, .table = false, .keno = false});  // brings its own player
  EXPECT_EQ(AudioController::Instance.get(), &a);
  EXPECT_TRUE(a.audioSources[5]->isPlaying());  // the music went on across the load
}

}  // namespace
