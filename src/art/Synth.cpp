#include "art/Synth.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr int kTableBits = 13, kTableSize = 1 << kTableBits;  // big enough to skip interpolation
constexpr double kTwoPi = 6.283185307179586;

struct Tables {
  float sine[kTableSize + 1];
  float saw[kTableSize + 1];
  Tables() {
    for (int i = 0; i <= kTableSize; ++i) sine[i] = float(std::sin(kTwoPi * double(i) / kTableSize));
    // Band-limited saw, harmonics rolled off faster than 1/n: soft and warm.
    float weight[11];
    for (int n = 1; n <= 10; ++n) weight[n] = float(0.6 / std::pow(double(n), 1.35));
    for (int i = 0; i <= kTableSize; ++i) {
      float v = 0;
      for (int n = 1; n <= 10; ++n) v += sine[(i * n) % kTableSize] * weight[n];
      saw[i] = v;
    }
  }
};
const Tables& T() {
  static const Tables t;
  return t;
}

float Lerp(const float* table, uint32_t phase) {
  return table[(phase + (1u << (31 - kTableBits))) >> (32 - kTableBits)];  // nearest entry
}

// Per-sample factor of an exponential decay with time constant tau seconds.
float DecayPer(float tau, int rate) { return std::exp(-1.0f / (tau * float(rate))); }

// Half-band interpolation filter for doubling the rate: the odd outputs are a symmetric sum of
// the inputs around them (Blackman-windowed sinc); even outputs are the inputs themselves.
constexpr int kHalfTaps = 6;
struct HalfBand {
  float c[kHalfTaps];
  HalfBand() {
    double sum = 0;
    for (int k = 0; k < kHalfTaps; ++k) {
      double x = k + 0.5, n = kHalfTaps;
      double sinc = std::sin(kTwoPi * 0.5 * x) / (kTwoPi * 0.5 * x);
      double win = 0.42 + 0.5 * std::cos(kTwoPi * x / (2 * n)) + 0.08 * std::cos(2 * kTwoPi * x / (2 * n));
      c[k] = float(sinc * win);
      sum += 2 * c[k];
    }
    for (float& v : c) v = float(v / sum);
  }
};
}  // namespace

const float* Osc::Table(Wave w) { return w == kSine ? T().sine : T().saw; }
float Osc::Read(const float* table, uint32_t phase) { return Lerp(table, phase); }

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Osc::Osc(Wave w, float hz, int rate, uint32_t phase)
    : table_(w == kSine ? T().sine : T().saw), perHz_(4294967296.0 / rate), phase_(phase),
      step_(uint32_t(double(hz) * perHz_)) {}
float Osc::operator()() {
  float v = Lerp(table_, phase_);
  phase_ += step_;
  return v;
}
float Osc::Shifted(uint32_t offset) {
  float v = Lerp(table_, phase_ + offset);
  phase_ += step_;
  return v;
}
void Osc::SetHz(float hz) { step_ = uint32_t(double(hz) * perHz_); }

void Pad(Track& t, double t0, double dur, const int* midiNotes, int count, float amp, float cutoffHz) {
  constexpr int kMaxNotes = 4;  // a fixed count lets the compiler unroll the oscillator loop
  count = std::clamp(count, 1, kMaxNotes);
  const int64_t hold = t.At(dur), release = t.At(0.9);
  const int64_t n = hold + release;
  // Two detuned saws per note, kept as plain phase arrays so the inner loop stays tight.
  uint32_t phase[kMaxNotes * 2], step[kMaxNotes * 2];
  constexpr int oscs = kMaxNotes * 2;
  for (int i = 0; i < kMaxNotes; ++i) {
    float hz = MidiHz(float(midiNotes[i % count]));  // fewer notes double up the first ones
    phase[2 * i] = uint32_t(i) * 0x29e3779bu;
    phase[2 * i + 1] = uint32_t(i) * 0x29e3779bu + 0x55555555u;
    step[2 * i] = Osc::Step(hz * 1.0035f, t.rate);
    step[2 * i + 1] = Osc::Step(hz * 0.9965f, t.rate);
  }
  const float* saw = Osc::Table(Osc::kSaw);
  const float k = 1.0f - std::exp(-float(kTwoPi) * cutoffHz / float(t.rate));
  const float gain = amp * 0.5f * float(count) / float(kMaxNotes);
  const float attackInv = 1.0f / (0.35f * float(t.rate)), releaseInv = 1.0f / float(release);
  float lp = 0, lp2 = 0;
  t.Mix(t.At(t0), n, [&](int64_t i) {
    float x = 0;
    for (int o = 0; o < oscs; ++o) {
      x += Osc::Read(saw, phase[o]);
      phase[o] += step[o];
    }
    lp += (x * gain - lp) * k;
    lp2 += (lp - lp2) * k;
    float a = std::min(1.0f, float(i) * attackInv);
    a = a * a * (3 - 2 * a);
    if (i > hold) {
      float r = 1.0f - float(i - hold) * releaseInv;
      a *= r * r;
    }
    return lp2 * a;
  });
}

void Pluck(Track& t, double t0, double dur, float hz, float amp, float decay) {
  const int64_t n = t.At(dur);
  const float sr = float(t.rate);
  Osc a(Osc::kSaw, hz, t.rate), b(Osc::kSine, hz * 2.0f, t.rate);
  float lp = 0, cut = 1.0f, g = amp;
  const float cutDecay = DecayPer(0.08f, t.rate), ampDecay = DecayPer(decay, t.rate);
  // The filter was tuned at 44.1 kHz; at half rate one step does two of those.
  const bool half = t.rate * 2 == kRate;
  const float attackInv = 1.0f / (0.003f * sr), tailInv = 1.0f / (0.02f * sr);
  t.Mix(t.At(t0), n, [&](int64_t i) {
    float x = a() + b() * 0.25f;
    float q = 1.0f - (0.05f + 0.6f * cut);
    float k = 1.0f - (half ? q * q : q);
    lp += (x - lp) * k;
    cut *= cutDecay;
    g *= ampDecay;
    float e = std::min(1.0f, float(i) * attackInv) * std::min(1.0f, float(n - i) * tailInv);
    return lp * g * e;
  });
}

void Bass(Track& t, double t0, double dur, float hz, float amp) {
  const int64_t hold = t.At(dur), release = t.At(0.08), n = hold + release;
  const float sr = float(t.rate);
  Osc a(Osc::kSine, hz, t.rate), b(Osc::kSine, hz * 2.0f, t.rate);
  const float decay = DecayPer(0.6f, t.rate);
  const float attackInv = 1.0f / (0.006f * sr), releaseInv = 1.0f / float(release);
  float g = 1.0f;
  t.Mix(t.At(t0), n, [&](int64_t i) {
    g *= decay;
    float e = std::min(1.0f, float(i) * attackInv);
    if (i > hold) e *= std::max(0.0f, 1.0f - float(i - hold) * releaseInv);
    return (a() + b() * 0.22f) * (0.55f + 0.45f * g) * e * amp;
  });
}

void FmTone(Track& t, double t0, double dur, float hz, float amp, float ratio, float index, float decay) {
  const int64_t n = t.At(dur);
  const float sr = float(t.rate);
  Osc car(Osc::kSine, hz, t.rate), mod(Osc::kSine, hz * ratio, t.rate);
  const float ampDecay = DecayPer(decay, t.rate), idxDecay = DecayPer(decay * 0.35f, t.rate);
  float g = amp, idx = index;
  const float attackInv = 1.0f / (0.002f * sr), tailInv = 1.0f / (0.03f * sr);
  constexpr float kRadToPhase = 683565275.6f;  // 2^32 / 2pi
  t.Mix(t.At(t0), n, [&](int64_t i) {
    float m = mod() * (idx + 0.15f);
    float v = car.Shifted(uint32_t(int64_t(m * kRadToPhase)));
    g *= ampDecay;
    idx *= idxDecay;
    float e = std::min(1.0f, float(i) * attackInv) * std::min(1.0f, float(n - i) * tailInv);
    return v * g * e;
  });
}

void Kick(Track& t, double t0, float amp) {
  const int64_t n = t.At(0.28);
  Osc o(Osc::kSine, 138.0f, t.rate);
  const float pitchDecay = DecayPer(0.03f, t.rate), ampDecay = DecayPer(0.09f, t.rate);
  const float attackInv = 1.0f / (0.002f * float(t.rate));
  float sweep = 90.0f, g = amp;
  t.Mix(t.At(t0), n, [&](int64_t i) {
    o.SetHz(48.0f + sweep);
    sweep *= pitchDecay;
    g *= ampDecay;
    return o() * g * std::min(1.0f, float(i) * attackInv);
  });
}

void Shaker(Track& t, double t0, float amp) {
  const int64_t n = t.At(0.06);
  const float sr = float(t.rate);
  NoiseGen noise(uint32_t(t0 * 1000.0) + 17u);
  const float decay = DecayPer(0.018f, t.rate), attackInv = 1.0f / (0.004f * sr);
  float hp = 0, prev = 0, g = amp;
  t.Mix(t.At(t0), n, [&](int64_t i) {
    float x = noise();
    hp = 0.6f * (hp + x - prev);  // crude high-pass: keep the hiss, lose the rumble
    prev = x;
    g *= decay;
    return hp * g * std::min(1.0f, float(i) * attackInv);
  });
}

void MixInto(Track& a, const Track& b, float gain, double delay, float echoGain, int taps) {
  const size_t len = std::min(a.size(), b.size());
  const int delaySamples = int(delay * a.rate + 0.5);
  float g = gain;
  for (int tap = 0; tap <= taps; ++tap, g *= echoGain) {
    size_t d = size_t(std::max(0, delaySamples)) * size_t(tap);
    if (a.loop) d %= std::max<size_t>(len, 1);
    else if (d >= len) break;
    // Output i takes input i - d; on a loop the first d outputs take the end of the input.
    for (size_t i = d; i < len; ++i) a.s[i] += b.s[i - d] * g;
    if (a.loop)
      for (size_t i = 0; i < d; ++i) a.s[i] += b.s[len - d + i] * g;
    if (delaySamples <= 0) break;
  }
}

std::shared_ptr<eng::Sound> ToSound(const Track& t, const std::string& path, float peak) {
  auto snd = std::make_shared<eng::Sound>();
  snd->path = path;
  snd->name = path.substr(path.find_last_of('/') + 1);
  snd->sampleRate = kRate;
  snd->channels = 1;
  float maxAbs = 0;
  for (float v : t.s) maxAbs = std::max(maxAbs, std::fabs(v));
  const float scale = maxAbs > 0 ? peak * 32767.0f / maxAbs : 0.0f;
  const bool twice = t.rate * 2 == kRate;
  const size_t in = t.size(), n = twice ? in * 2 : in;
  snd->samples.resize(n);
  int16_t* out = snd->samples.data();
  auto put = [out, scale](size_t i, float v) {
    float q = std::clamp(v * scale, -32767.0f, 32767.0f);
    out[i] = int16_t(int(q + 32768.5f) - 32768);  // round to nearest via a positive offset
  };
  if (twice) {
    // Even outputs are the inputs; odd outputs come from the half-band filter. Edges wrap on a
    // loop and see silence otherwise. The interpolation overshoots the inputs' peak by a
    // little at most, and the clamp in put catches that.
    static const HalfBand hb;
    auto at = [&](int64_t i) -> float {
      if (i >= 0 && i < int64_t(in)) return t.s[size_t(i)];
      if (!t.loop) return 0.0f;
      return t.s[size_t(((i % int64_t(in)) + int64_t(in)) % int64_t(in))];
    };
    for (size_t i = 0; i < in; ++i) {
      put(2 * i, t.s[i]);
      float v = 0;
      int64_t c = int64_t(i);
      if (c >= kHalfTaps && c + kHalfTaps < int64_t(in)) {
        const float* p = &t.s[i];
        for (int k = 0; k < kHalfTaps; ++k) v += hb.c[k] * (p[-k] + p[k + 1]);
      } else {
        for (int k = 0; k < kHalfTaps; ++k) v += hb.c[k] * (at(c - k) + at(c + k + 1));
      }
      put(2 * i + 1, v);
    }
  } else {
    for (size_t i = 0; i < n; ++i) put(i, t.s[i]);
  }
  if (!t.loop) {
    // Short fades so an effect never starts or stops on a step.
    const size_t fadeIn = std::min(n, size_t(0.001 * kRate)), fadeOut = std::min(n, size_t(0.004 * kRate));
    for (size_t i = 0; i < fadeIn; ++i) snd->samples[i] = int16_t(float(snd->samples[i]) * float(i) / float(fadeIn));
    for (size_t i = 0; i < fadeOut; ++i) {
      size_t j = n - 1 - i;
      snd->samples[j] = int16_t(float(snd->samples[j]) * float(i) / float(fadeOut));
    }
  }
  return snd;
}

}  // namespace art
