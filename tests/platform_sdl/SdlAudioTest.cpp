/*
 * Drives sdl::SdlAudio through real SDL audio drivers that need no hardware. The fixture picks the
 * dummy driver through the environment, a test opens the audio, plays clips made by Tone on
 * numbered channels and watches them with IsPlaying, and StopsWithin waits for a clip to run out.
 * The driver must be chosen before open(). One test switches to the disk driver and compares the
 * samples the device received with the clip. Timing is real, so waits have generous limits.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Makes a sine of amplitude 8000, well below the 16-bit limit. Frames are interleaved, with the
// same value in every channel of a frame. The phase grows by 0.05 per frame whatever the rate, so
// the pitch depends on the rate while the length stays the same: 0.5 s at 44100 is 22050 frames.
std::shared_ptr<eng::Sound> Tone(double seconds, int rate = 44100, int channels = 1) {
  auto s = std::make_shared<eng::Sound>();
  s->path = "Sounds/tone";
  s->name = "tone";
  s->sampleRate = rate;
  s->channels = channels;
  const size_t frames = size_t(seconds * rate);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s->samples.push_back(int16_t(8000 * std::sin(double(i) * 0.05)));
  return s;
}

// Waits (in real time: the dummy driver plays at real speed) until the channel stops or the
// limit passes.
bool StopsWithin(const sdl::SdlAudio& audio, int channel, int limitMs) {
  // Polls every 10 ms and returns as soon as the channel is quiet, so a generous limit costs time
  // only on failure. The check after the loop covers a stop during the last delay.
  for (int t = 0; t < limitMs; t += 10) {
    if (!audio.IsPlaying(channel)) return true;
    SDL_Delay(10);
  }
  return !audio.IsPlaying(channel);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  // The machine may have a sound server; these tests play on no hardware.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // The environment belongs to the whole process, so a test that chose another driver must not
  // leave it for the next one.
  void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioTest, OpensOnTheDummyDriverWithEnoughChannels) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_GE(audio.channelsAllocated(), 16);
  EXPECT_EQ(audio.deviceFormat().format, AUDIO_S16SYS);
}

TEST_F(SdlAudioTest, FallsBackToTheDummyDriverWhenTheChosenOneCannotOpen) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(audio.driver(), "dummy");
  // The fallback has to be usable, not merely open, so a clip is played on it.
  audio.Play(1, Tone(0.5), 1, false);
  EXPECT_TRUE(audio.IsPlaying(1));
}

TEST_F(SdlAudioTest, ChannelsPlayPauseResumeAndStopIndependently) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  const auto music = Tone(0.05), tap = Tone(0.05);
  audio.Play(5, music, 0.5f, true);
  audio.Play(1, tap, 1.0f, false);
  EXPECT_TRUE(audio.IsPlaying(5));
  EXPECT_TRUE(audio.IsPlaying(1));
  // Volumes from 0 to 1 map onto 0 to 128: 0.5 becomes 64, and 0.25 further down becomes 32.
  EXPECT_EQ(audio.channelVolume(5), 64);
  EXPECT_EQ(audio.channelVolume(1), 128);
  audio.Pause(5);
  // IsPlaying is false for a paused channel, so it cannot tell a pause from an end; the Resume
  // that follows does.
  EXPECT_FALSE(audio.IsPlaying(5));
  audio.Resume(5);
  EXPECT_TRUE(audio.IsPlaying(5));
  // The effect ends by itself; the looping music goes on past its length.
  EXPECT_TRUE(StopsWithin(audio, 1, 2000));
  EXPECT_TRUE(audio.IsPlaying(5));
  audio.SetVolume(5, 0.25f);
  EXPECT_EQ(audio.channelVolume(5), 32);
  audio.Stop(5);
  EXPECT_FALSE(audio.IsPlaying(5));
  audio.Resume(5);  // a stopped channel stays stopped
  EXPECT_FALSE(audio.IsPlaying(5));
  EXPECT_FALSE(audio.IsPlaying(3));  // never used
}

TEST_F(SdlAudioTest, APausedClipWaitsAndPlayingAgainUnpauses) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  const auto tap = Tone(0.05);
  audio.Play(2, tap, 1, false);
  audio.Pause(2);
  SDL_Delay(200);  // well past the clip's length: a paused channel does not advance
  audio.Resume(2);
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.Pause(2);
  audio.Play(2, tap, 1, false);
  EXPECT_TRUE(audio.IsPlaying(2));
  EXPECT_TRUE(StopsWithin(audio, 2, 2000));
}

TEST_F(SdlAudioTest, PlayingAgainRestartsAndNoClipStops) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  const auto clip = Tone(1.0);
  audio.Play(1, clip, 1, false);
  audio.Play(1, clip, 1, false);
  EXPECT_TRUE(audio.IsPlaying(1));
  audio.Play(1, nullptr, 1, false);
  EXPECT_FALSE(audio.IsPlaying(1));
  audio.Play(2, std::make_shared<eng::Sound>(), 1, false);  // an empty clip plays nothing
  EXPECT_FALSE(audio.IsPlaying(2));
}

TEST_F(SdlAudioTest, EachClipIsConvertedOnce) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  const auto a = Tone(0.1), b = Tone(0.1, 22050, 2);
  // Four plays on three channels, one of them used twice, share a single cache entry, because the
  // cache goes by clip and not by channel.
  for (int ch : {1, 2, 3, 1}) audio.Play(ch, a, 1, false);
  EXPECT_EQ(audio.cachedClips(), 1u);
  const auto converted = audio.SamplesFor(b);
  // The same address twice means that the second call returned the stored conversion instead of
  // making another.
  EXPECT_EQ(audio.SamplesFor(b).data(), converted.data());
  EXPECT_EQ(audio.cachedClips(), 2u);
  ASSERT_FALSE(converted.empty());
  // Converted to the device's format: 0.1 s at its rate and channels.
  const SDL_AudioSpec& device = audio.deviceFormat();
  // The size counts single samples, so it must divide evenly by the channel count, or the last
  // frame would be incomplete.
  EXPECT_EQ(converted.size() % device.channels, 0u);
  // Samples divided by rate times channels give seconds; the 2 ms of slack leave room for what
  // resampling adds or drops at the ends.
  EXPECT_NEAR(double(converted.size()) / double(device.freq * device.channels), 0.1, 0.002);
  audio.Play(4, b, 1, true);
  EXPECT_TRUE(audio.IsPlaying(4));
}

TEST_F(SdlAudioTest, ClipsInTheDevicesFormatPlayFromTheirOwnSamples) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  const auto clip = Tone(0.1);  // mono, 16-bit, 44.1 kHz like the game's
  const auto samples = audio.SamplesFor(clip);
  // Equal addresses prove that no copy was made. The result points into the clip's own vector, so
  // that vector must stay alive and unchanged while the samples are in use.
  EXPECT_EQ(samples.data(), clip->samples.data());
  EXPECT_EQ(samples.size(), clip->samples.size());
}

TEST_F(SdlAudioTest, UnplayableClipsAreRememberedAndPlayNothing) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  auto odd = Tone(0.1);
  odd->channels = 0;
  auto slow = Tone(0.1);
  slow->sampleRate = 0;
  for (const auto& clip : {odd, slow}) {
    // Zero channels or a zero rate yields an empty result rather than an error, and Play then
    // leaves the channel idle. The count of 2 below shows that failures take a cache entry too.
    EXPECT_TRUE(audio.SamplesFor(clip).empty());
    audio.Play(1, clip, 1, false);
    EXPECT_FALSE(audio.IsPlaying(1));
  }
  EXPECT_EQ(audio.cachedClips(), 2u);
}

TEST_F(SdlAudioTest, ChannelsBeyondTheFirstSixteenAreMadeOnDemand) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.open());
  audio.Play(20, Tone(0.5), 1, false);
  // Channels are numbered from 0, so number 20 needs at least 21 of them.
  EXPECT_GE(audio.channelsAllocated(), 21);
  EXPECT_TRUE(audio.IsPlaying(20));
  audio.Play(-1, Tone(0.5), 1, false);  // ignored, not every channel
  EXPECT_FALSE(audio.IsPlaying(-1));
  EXPECT_FALSE(audio.IsPlaying(1000));
}

TEST_F(SdlAudioTest, MuteSilencesEverythingButKeepsTheChannelsRunning) {
  sdl::SdlAudio audio(true);
  ASSERT_TRUE(audio.open());
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(audio.masterVolume(), 0);
  audio.Play(5, Tone(0.5), 1, true);
  audio.Play(1, Tone(0.05), 1, false);
  EXPECT_TRUE(audio.IsPlaying(5));
  EXPECT_TRUE(StopsWithin(audio, 1, 2000));  // time passes for muted clips too
  audio.SetMuted(false);
  // Unmuting brings the master volume back from 0 to full; the looping channel was never stopped
  // and needs no new Play.
  EXPECT_EQ(audio.masterVolume(), sdl::kMaxVolume);
  EXPECT_TRUE(audio.IsPlaying(5));
}

TEST_F(SdlAudioTest, TheDeviceReceivesTheMixedClip) {
  // SDL's disk driver writes what the device is given to a file: the clip, at its volume, once.
  auto clip = std::make_shared<eng::Sound>();
  // The values are even and run from 2 to 200, so halving them is exact and none becomes 0. The
  // first non-zero sample in the file is thus the start of the clip.
  for (int i = 0; i < 2205; ++i) clip->samples.push_back(int16_t(2 * (i % 100) + 2));
  for (const bool muted : {false, true}) {
    // The process id and the muted flag keep parallel runs and the two passes from writing to the
    // same file.
    const std::string file = ::testing::TempDir() + "sdl_audio_disk_" + std::to_string(getpid()) + "_" + std::to_string(muted) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
      // The inner scope destroys the audio object before the file is read, so nothing is still
      // writing to it.
      sdl::SdlAudio audio(muted);
      ASSERT_TRUE(audio.open());
      ASSERT_EQ(audio.driver(), "disk");
      audio.Play(3, clip, 0.5f, false);
      ASSERT_TRUE(StopsWithin(audio, 3, 2000));
      SDL_Delay(60);  // a few more buffers of silence after the clip
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    std::remove(file.c_str());
    size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    // When muted, the search for a non-zero sample runs to the end of the file. The size check
    // makes sure the device did receive at least a clip's worth of samples, so an empty file does
    // not pass as silence.
    if (muted) {
      EXPECT_EQ(first, out.size()) << "a muted mix is silent";
      EXPECT_GE(out.size(), clip->samples.size());
      continue;
    }
    // The extra sample demands some silence after the clip; without it the loop that checks for a
    // second playing could have nothing to look at.
    ASSERT_GE(out.size(), first + clip->samples.size() + 1);
    for (size_t i = 0; i < clip->samples.size(); ++i) ASSERT_EQ(out[first + i], clip->samples[i] / 2) << i;
    for (size_t i = first + clip->samples.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
  }
}

TEST(SdlAudio, GameVolumesMapOntoMixerVolumes) {
  const struct {
    float in;
    int out;
  } cases[] = {{0, 0}, {0.5f, 64}, {1, 128}, {2, 128}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  // Values outside 0 to 1 are clamped, and NaN, which fails every ordered comparison, has to come
  // out as 0.
  for (const auto& c : cases) EXPECT_EQ(sdl::SdlAudio::MixerVolume(c.in), c.out) << c.in;
}

}  // namespace
