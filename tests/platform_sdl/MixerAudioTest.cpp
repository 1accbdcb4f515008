/*
 * Plays generated tones through SDL_mixer and checks channel state, volumes and the cache of
 * converted clips. Each test that plays something makes its own MixerAudio and requires open()
 * first. Mixer state is global, so the tests also read it directly through the Mix_ functions.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl/MixerAudio.h"

namespace {

// Samples are interleaved, with the same value for each channel of a frame. A 0.1 s stereo tone at
// 22050 Hz has 2205 frames and so 4410 samples.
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
bool StopsWithin(const sdl::MixerAudio& audio, int channel, int limitMs) {
  for (int t = 0; t < limitMs; t += 10) {
    if (!audio.IsPlaying(channel)) return true;
    SDL_Delay(10);
  }
  // Looks once more after the last delay, so a channel that stopped during it still counts.
  return !audio.IsPlaying(channel);
}

TEST(MixerAudio, OpensOnTheDummyDriverWithEnoughChannels) {
  sdl::MixerAudio audio;
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_GE(audio.channelsAllocated(), 16);
}

TEST(MixerAudio, ChannelsPlayPauseResumeAndStopIndependently) {
  sdl::MixerAudio audio;
  ASSERT_TRUE(audio.open());
  const auto music = Tone(0.05), tap = Tone(0.05);
  audio.Play(5, music, 0.5f, true);
  audio.Play(1, tap, 1.0f, false);
  EXPECT_TRUE(audio.IsPlaying(5));
  EXPECT_TRUE(audio.IsPlaying(1));
  // Passing -1 reads the volume without changing it. Mixer volumes run to 128, so 0.5 reads back
  // as 64 and 0.25 as 32.
  EXPECT_EQ(Mix_Volume(5, -1), 64);
  EXPECT_EQ(Mix_Volume(1, -1), 128);
  audio.Pause(5);
  // A paused channel counts as not playing here, whereas Mix_Playing alone would still report it.
  EXPECT_FALSE(audio.IsPlaying(5));
  audio.Resume(5);
  EXPECT_TRUE(audio.IsPlaying(5));
  // The effect ends by itself; the looping music goes on past its length.
  EXPECT_TRUE(StopsWithin(audio, 1, 2000));
  EXPECT_TRUE(audio.IsPlaying(5));
  audio.SetVolume(5, 0.25f);
  EXPECT_EQ(Mix_Volume(5, -1), 32);
  audio.Stop(5);
  EXPECT_FALSE(audio.IsPlaying(5));
  EXPECT_FALSE(audio.IsPlaying(3));  // never used
}

TEST(MixerAudio, PlayingAgainRestartsAndNoClipStops) {
  sdl::MixerAudio audio;
  ASSERT_TRUE(audio.open());
  const auto clip = Tone(1.0);
  audio.Play(1, clip, 1, false);
  audio.Play(1, clip, 1, false);
  EXPECT_TRUE(audio.IsPlaying(1));
  // A null clip is not ignored: it stops what the channel was playing.
  audio.Play(1, nullptr, 1, false);
  EXPECT_FALSE(audio.IsPlaying(1));
  audio.Play(2, std::make_shared<eng::Sound>(), 1, false);  // an empty clip plays nothing
  EXPECT_FALSE(audio.IsPlaying(2));
}

TEST(MixerAudio, EachClipIsConvertedOnce) {
  sdl::MixerAudio audio;
  ASSERT_TRUE(audio.open());
  const auto a = Tone(0.1), b = Tone(0.1, 22050, 2);
  // Channel 1 comes up twice and three channels share the clip, yet the cache holds one entry, so
  // it goes by clip and not by channel.
  for (int ch : {1, 2, 3, 1}) audio.Play(ch, a, 1, false);
  EXPECT_EQ(audio.cachedClips(), 1u);
  Mix_Chunk* chunk = audio.ChunkFor(b);
  EXPECT_EQ(audio.ChunkFor(b), chunk);
  EXPECT_EQ(audio.cachedClips(), 2u);
  ASSERT_NE(chunk, nullptr);
  // Converted to the device's format: 0.1 s at its rate, channels and 16 bits.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
  // alen is in bytes, so it is divided by the bytes per second. At 44100 Hz, stereo and 16 bits,
  // 17640 / 176400 is 0.1 s.
  const double seconds = double(chunk->alen) / double(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  EXPECT_NEAR(seconds, 0.1, 0.002);
}

TEST(MixerAudio, ClipsInTheMixersFormatPlayFromTheirOwnSamples) {
  sdl::MixerAudio audio;
  ASSERT_TRUE(audio.open());
  const auto clip = Tone(0.1);  // mono, 16-bit, 44.1 kHz like the game's
  Mix_Chunk* chunk = audio.ChunkFor(clip);
  ASSERT_NE(chunk, nullptr);
  // The chunk points into the clip's own vector, so the samples must stay alive and unmoved while
  // the chunk is in use.
  EXPECT_EQ(static_cast<const void*>(chunk->abuf), static_cast<const void*>(clip->samples.data()));
  EXPECT_EQ(chunk->alen, clip->samples.size() * 2);
}

TEST(MixerAudio, ChannelsBeyondTheFirstSixteenAreMadeOnDemand) {
  sdl::MixerAudio audio;
  ASSERT_TRUE(audio.open());
  audio.Play(20, Tone(0.5), 1, false);
  // Channels count from zero, so number 20 needs 21 of them.
  EXPECT_GE(audio.channelsAllocated(), 21);
  EXPECT_TRUE(audio.IsPlaying(20));
  audio.Play(-1, Tone(0.5), 1, false);  // ignored, not every channel
  // SDL_mixer takes -1 as all channels, and channel 20 is still sounding, so passing the number
  // straight on would give true.
  EXPECT_FALSE(audio.IsPlaying(-1));
}

TEST(MixerAudio, MuteSilencesEverythingButKeepsTheChannelsRunning) {
  sdl::MixerAudio audio(true);
  ASSERT_TRUE(audio.open());
  // Muting uses the master volume, which leaves each channel's own volume and progress alone.
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  audio.Play(5, Tone(0.5), 1, true);
  EXPECT_TRUE(audio.IsPlaying(5));
  audio.SetMuted(false);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST(MixerAudio, GameVolumesMapOntoMixerVolumes) {
  // Values outside 0 to 1 are clamped. NaN needs its own row because it fails every comparison and
  // has no defined conversion to int.
  const struct {
    float in;
    int out;
  } cases[] = {{0, 0}, {0.5f, 64}, {1, 128}, {2, 128}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(sdl::MixerAudio::MixerVolume(c.in), c.out) << c.in;
}

}  // namespace
