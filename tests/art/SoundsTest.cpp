/*
 * Measures the sounds that art::Install makes available and holds them to limits on loudness,
 * length, silent ends and seamless looping. The kSounds table drives the tests, its music flag
 * choosing which limits apply to a sound. Measure reduces the samples to a few figures, which the
 * loudness and loop tests compare with fixed bounds or with the sound's own typical movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Catalogue.h"

namespace {

struct Expect {
  const char* name;
  bool music;
};
const Expect kSounds[] = {{"splash", true},           {"lobby_music2", true}, {"BGM", true},
                          {"tap", false},             {"Selected_Number", false}, {"ballHit", false},
                          {"win3", false},            {"hold", false},        {"card_turn2", false}};

struct Levels {
  // A fraction of full scale, from 0 to about 1, while the other figures are in raw sample units.
  double rms = 0;
  int peak = 0;
  int medianStep = 0;   // median |s[i] - s[i-1]|
  int medianBend = 0;   // median |s[i+1] - 2 s[i] + s[i-1]|
};
// Needs at least three samples: with fewer, the list of bends is empty and its median would read
// past the end.
Levels Measure(const eng::Sound& s) {
  Levels l;
  double sum = 0;
  std::vector<int> steps, bends;
  steps.reserve(s.samples.size());
  bends.reserve(s.samples.size());
  for (size_t i = 0; i < s.samples.size(); ++i) {
    int v = s.samples[i];
    sum += double(v) * v;
    l.peak = std::max(l.peak, std::abs(v));
    if (i > 0) steps.push_back(std::abs(v - s.samples[i - 1]));
    if (i > 1) bends.push_back(std::abs(v - 2 * s.samples[i - 1] + s.samples[i - 2]));
  }
  l.rms = std::sqrt(sum / double(s.samples.size())) / 32767.0;
  auto median = [](std::vector<int>& v) {
    // Sorts only as far as needed to put the middle value in place, and reorders the list. With an
    // even count it gives the upper middle, the third smallest of four.
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  l.medianStep = median(steps);
  l.medianBend = median(bends);
  return l;
}

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override { art::Install(res); }
  eng::Resources res;
};

TEST_F(Sounds, EveryNameResolvesAudibleWithoutClipping) {
  for (const Expect& e : kSounds) {
    const std::string path = std::string("Sounds/") + e.name;
    SCOPED_TRACE(path);
    auto s = res.LoadSound(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, e.name);
    EXPECT_EQ(s->sampleRate, 44100);
    EXPECT_EQ(s->channels, 1);
    if (e.music) {
      EXPECT_GE(s->Seconds(), 8.0);
      EXPECT_LE(s->Seconds(), 20.0);
    } else {
      EXPECT_GT(s->Seconds(), 0.02);
      EXPECT_LE(s->Seconds(), 2.0);
    }
    Levels l = Measure(*s);
    EXPECT_GT(l.rms, 0.03) << "too quiet";
    EXPECT_LT(l.peak, 32000) << "clips";
    EXPECT_GT(l.peak, 8000) << "too quiet";
  }
  EXPECT_NE(res.LoadSound(art::kCoinSound), nullptr);
}

TEST_F(Sounds, EffectsStartAndEndInSilence) {
  for (const Expect& e : kSounds) {
    if (e.music) continue;
    auto s = res.LoadSound(std::string("Sounds/") + e.name);
    ASSERT_NE(s, nullptr);
    // 64 is about 0.2 percent of full scale, low enough that starting or stopping the effect makes
    // no click.
    EXPECT_LE(std::abs(int(s->samples.front())), 64) << e.name;
    EXPECT_LE(std::abs(int(s->samples.back())), 64) << e.name;
  }
}

// Played looped, the jump from the last sample back to the first must look like any other step.
TEST_F(Sounds, MusicLoopsWithoutASeam) {
  for (const Expect& e : kSounds) {
    if (!e.music) continue;
    auto s = res.LoadSound(std::string("Sounds/") + e.name);
    ASSERT_NE(s, nullptr);
    Levels l = Measure(*s);
    const auto& v = s->samples;
    const size_t n = v.size();
    int step = std::abs(int(v[0]) - int(v[n - 1]));
    // The bend across the seam, taken over the last two samples and the first, catches a sudden
    // change of slope even where the step itself is small.
    int bend = std::abs(int(v[0]) - 2 * int(v[n - 1]) + int(v[n - 2]));
    // The limit follows the music's own movement but has a floor: a median step of 10 allows 64,
    // one of 50 allows 200.
    EXPECT_LE(step, std::max(64, 4 * l.medianStep)) << e.name;
    EXPECT_LE(bend, std::max(32, 6 * l.medianBend)) << e.name;
  }
}

TEST_F(Sounds, UnknownNamesAreAbsent) {
  // Names match exactly, including case, with the Sounds/ prefix and without a file extension.
  for (const char* path : {"Sounds/", "Sounds/Tap", "Sounds/bgm", "Sounds/win", "tap", "Sounds/tap.wav"})
    EXPECT_EQ(res.LoadSound(path), nullptr) << path;
}

}  // namespace
