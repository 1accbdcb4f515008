#pragma once
// A small synthesiser for the game's music and effects. Instruments add notes into a Track of
// float samples; a looping track wraps every note's tail around to its start, so the loop is
// seamless by construction. Oscillators read precomputed wavetables. Music is rendered at half
// rate (its instruments stay below 11 kHz) and brought up to 44.1 kHz by a half-band filter,
// which halves the cost of the first play.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace art {

inline constexpr int kRate = 44100;

struct Track {
  Track(double seconds, bool looping, int sampleRate = kRate)
      : rate(sampleRate), s(size_t(seconds * sampleRate + 0.5), 0.0f), loop(looping) {}
  int rate;
  std::vector<float> s;
  bool loop;
  size_t size() const { return s.size(); }
  // Lets go of the samples (a part already mixed into another track).
  void Free() { std::vector<float>().swap(s); }
  // Sample index of a time in seconds.
  int64_t At(double seconds) const { return int64_t(seconds * rate + 0.5); }
  // Adds into the track from sample i0 a run of n values made by gen(k), k = 0..n-1.
  template <class Gen>
  void Mix(int64_t i0, int64_t n, Gen gen) {
    int64_t len = int64_t(s.size());
    if (len == 0 || n <= 0) return;
    // Generate first in a tight loop (keeps the generator inlined), then add with wrapping.
    std::unique_ptr<float[]> scratch(new float[size_t(n)]);  // filled below, no need to zero
    float* buf = scratch.get();
    for (int64_t k = 0; k < n; ++k) buf[k] = gen(k);
    if (loop) {
      int64_t j = ((i0 % len) + len) % len;
      for (int64_t k = 0; k < n;) {
        int64_t run = std::min(n - k, len - j);
        float* out = &s[size_t(j)];
        for (int64_t r = 0; r < run; ++r) out[r] += buf[k + r];
        k += run;
        j = 0;
      }
    } else {
      int64_t k0 = std::max<int64_t>(0, -i0), k1 = std::min<int64_t>(n, len - i0);
      for (int64_t k = k0; k < k1; ++k) s[size_t(i0 + k)] += buf[k];
    }
  }
};

float MidiHz(float note);

// Warm detuned saw pad chord through a low-pass, slow attack and release (release after dur).
// The notes (up to four) share one filter and envelope.
void Pad(Track& t, double t0, double dur, const int* midiNotes, int count, float amp,
         float cutoffHz = 1400.0f);
// Plucked string: bright saw whose low-pass closes as it decays.
void Pluck(Track& t, double t0, double dur, float hz, float amp, float decay = 0.35f);
// Round bass: sine with a touch of second harmonic.
void Bass(Track& t, double t0, double dur, float hz, float amp);
// Two-operator FM: ratio 1 gives an electric piano, 3.5 a bell.
void FmTone(Track& t, double t0, double dur, float hz, float amp, float ratio, float index,
            float decay);
// Soft kick drum and a shaker tick.
void Kick(Track& t, double t0, float amp);
void Shaker(Track& t, double t0, float amp);

// Adds b into a (same length and rate) followed by `taps` feed-forward echoes of b, each
// `delay` seconds later and `echoGain` times quieter (wrapping on a looping track).
void MixInto(Track& a, const Track& b, float gain = 1.0f, double delay = 0.0, float echoGain = 0.0f,
             int taps = 0);

// Normalises to a peak (0..1) and converts to 44.1 kHz 16-bit, upsampling a half-rate track.
// Non-looping sounds get short fades at both ends.
std::shared_ptr<eng::Sound> ToSound(const Track& t, const std::string& path, float peak);

// Deterministic white noise in [-1, 1].
class NoiseGen {
 public:
  explicit NoiseGen(uint32_t seed) : s_(seed ? seed : 1) {}
  float operator()() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return float(int32_t(s_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t s_;
};

// Wavetable oscillator (sine or soft saw) with a 32-bit phase.
class Osc {
 public:
  enum Wave { kSine, kSaw };
  static const float* Table(Wave w);
  static uint32_t Step(float hz, int rate) { return uint32_t(double(hz) * 4294967296.0 / rate); }
  static float Read(const float* table, uint32_t phase);
  Osc(Wave w, float hz, int rate, uint32_t phase = 0);
  float operator()();
  float Shifted(uint32_t offset);  // sample at phase + offset, then advance
  void SetHz(float hz);

 private:
  const float* table_;
  double perHz_;
  uint32_t phase_, step_;
};

}  // namespace art
