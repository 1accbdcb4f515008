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

uint32_t Step(float hz) { return uint32_t(double(hz) * (4294967296.0 / kRate)); }

// Smooth attack-release envelope value at sample k of a note held for `hold` samples.
struct Envelope {
  float attack, release;  // in samples
  int64_t hold;
  float operator()(int64_t k) const {
    float a = attack > 0 ? std::min(1.0f, float(k) / attack) : 1.0f;
    a = a * a * (3 - 2 * a);
    if (k <= hold) return a;
    float r = 1.0f - float(k - hold) / release;
    return r <= 0 ? 0.0f : a * r * r;
  }
};
}  // namespace

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Osc::Osc(Wave w, float hz, uint32_t phase)
    : table_(w == kSine ? T().sine : T().saw), phase_(phase), step_(Step(hz)) {}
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
void Osc::SetHz(float hz) { step_ = Step(hz); }

void Pad(Track& t, double t0, double dur, const int* midiNotes, int count, float amp, float cutoffHz) {
  constexpr int kMaxNotes = 6;
  count = std::min(count, kMaxNotes);
  const int64_t hold = Track::At(dur), release = Track::At(0.9);
  const int64_t n = hold + release;
  const int64_t half = n / 2 + 2;
  // Oscillators at half rate: twice the step per sample.
  std::vector<Osc> osc;
  osc.reserve(size_t(count) * 2);
  for (int i = 0; i < count; ++i) {
    float hz = MidiHz(float(midiNotes[i])) * 2.0f;
    osc.emplace_back(Osc::kSaw, hz * 1.0035f, uint32_t(i) * 0x29e3779bu);
    osc.emplace_back(Osc::kSaw, hz * 0.9965f, uint32_t(i) * 0x29e3779bu + 0x55555555u);
  }
  const float k = 1.0f - std::exp(-float(kTwoPi) * cutoffHz / (kRate / 2));
  const float gain = amp * 0.5f;
  std::vector<float> low(static_cast<size_t>(half));
  float lp = 0, lp2 = 0;
  for (int64_t i = 0; i < half; ++i) {
    float x = 0;
    for (Osc& o : osc) x += o();
    lp += (x * gain - lp) * k;
    lp2 += (lp - lp2) * k;
    low[size_t(i)] = lp2;
  }
  const float attackInv = 1.0f / (0.35f * kRate), releaseInv = 1.0f / float(release);
  t.Mix(Track::At(t0), n, [&](int64_t i) {
    size_t j = size_t(i >> 1);
    float v = (i & 1) ? (low[j] + low[j + 1]) * 0.5f : low[j];
    float a = std::min(1.0f, float(i) * attackInv);
    a = a * a * (3 - 2 * a);
    if (i > hold) {
      float r = 1.0f - float(i - hold) * releaseInv;
      a *= r * r;
    }
    return v * a;
  });
}

void Pluck(Track& t, double t0, double dur, float hz, float amp, float decay) {
  int64_t n = Track::At(dur);
  Osc a(Osc::kSaw, hz), b(Osc::kSine, hz * 2.0f);
  float lp = 0;
  float tau = decay * kRate, cut = 1.0f;
  const float cutDecay = std::exp(-1.0f / (0.08f * kRate));
  const float ampDecay = std::exp(-1.0f / tau);
  float g = 1.0f;
  const float attackInv = 1.0f / (0.003f * kRate), tailInv = 1.0f / (0.02f * kRate);
  g = amp;
  t.Mix(Track::At(t0), n, [&](int64_t i) {
    float x = a() + b() * 0.25f;
    float k = 0.05f + 0.6f * cut;
    lp += (x - lp) * k;
    cut *= cutDecay;
    g *= ampDecay;
    float e = std::min(1.0f, float(i) * attackInv) * std::min(1.0f, float(n - i) * tailInv);
    return lp * g * e;
  });
}

void Bass(Track& t, double t0, double dur, float hz, float amp) {
  Envelope env{0.006f * kRate, 0.08f * kRate, Track::At(dur)};
  int64_t n = env.hold + int64_t(env.release);
  Osc a(Osc::kSine, hz), b(Osc::kSine, hz * 2.0f);
  const float decay = std::exp(-1.0f / (0.6f * kRate));
  float g = 1.0f;
  t.Mix(Track::At(t0), n, [&](int64_t i) {
    g = g * decay;
    return (a() + b() * 0.22f) * (0.55f + 0.45f * g) * env(i) * amp;
  });
}

void FmTone(Track& t, double t0, double dur, float hz, float amp, float ratio, float index, float decay) {
  int64_t n = Track::At(dur);
  Osc car(Osc::kSine, hz), mod(Osc::kSine, hz * ratio);
  const float ampDecay = std::exp(-1.0f / (decay * kRate));
  const float idxDecay = std::exp(-1.0f / (decay * 0.35f * kRate));
  float g = 1.0f, idx = index;
  const float attackInv = 1.0f / (0.002f * kRate), tailInv = 1.0f / (0.03f * kRate);
  constexpr float kRadToPhase = 683565275.6f;  // 2^32 / 2pi
  g = amp;
  t.Mix(Track::At(t0), n, [&](int64_t i) {
    float m = mod() * (idx + 0.15f);
    float v = car.Shifted(uint32_t(int64_t(m * kRadToPhase)));
    g *= ampDecay;
    idx *= idxDecay;
    float e = std::min(1.0f, float(i) * attackInv) * std::min(1.0f, float(n - i) * tailInv);
    return v * g * e;
  });
}

void Kick(Track& t, double t0, float amp) {
  int64_t n = Track::At(0.28);
  Osc o(Osc::kSine, 138.0f);
  const float pitchDecay = std::exp(-1.0f / (0.03f * kRate)), ampDecay = std::exp(-1.0f / (0.09f * kRate));
  const float attackInv = 1.0f / (0.002f * kRate);
  float sweep = 90.0f, g = amp;
  t.Mix(Track::At(t0), n, [&](int64_t i) {
    o.SetHz(48.0f + sweep);
    sweep *= pitchDecay;
    g *= ampDecay;
    return o() * g * std::min(1.0f, float(i) * attackInv);
  });
}

void Shaker(Track& t, double t0, float amp) {
  int64_t n = Track::At(0.06);
  NoiseGen noise(uint32_t(t0 * 1000.0) + 17u);
  float hp = 0, prev = 0;
  t.Mix(Track::At(t0), n, [&](int64_t i) {
    float x = noise();
    hp = 0.6f * (hp + x - prev);  // crude high-pass: keep the hiss, lose the rumble
    prev = x;
    float s = float(i) / kRate;
    float e = std::min(1.0f, float(i) / (0.004f * kRate)) * std::exp(-s / 0.018f);
    return hp * e * amp;
  });
}

void Echo(Track& t, int delaySamples, float gain, int taps) {
  if (delaySamples <= 0 || t.size() == 0) return;
  const std::vector<float> dry = t.s;
  const size_t len = t.size();
  float g = gain;
  for (int tap = 1; tap <= taps; ++tap, g *= gain) {
    size_t d = size_t(delaySamples) * size_t(tap);
    if (t.loop) d %= len;
    else if (d >= len) break;
    // Output i takes input i - d; on a loop the first d outputs take the end of the input.
    for (size_t i = d; i < len; ++i) t.s[i] += dry[i - d] * g;
    if (t.loop)
      for (size_t i = 0; i < d; ++i) t.s[i] += dry[len - d + i] * g;
  }
}

void MixInto(Track& a, const Track& b, float gain) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) a.s[i] += b.s[i] * gain;
}

std::shared_ptr<eng::Sound> ToSound(const Track& t, const std::string& path, float peak) {
  auto snd = std::make_shared<eng::Sound>();
  snd->path = path;
  snd->name = path.substr(path.find_last_of('/') + 1);
  snd->sampleRate = kRate;
  snd->channels = 1;
  float maxAbs = 0;
  for (float v : t.s) maxAbs = std::max(maxAbs, std::fabs(v));
  float scale = maxAbs > 0 ? peak / maxAbs : 0.0f;
  size_t n = t.size();
  snd->samples.resize(n);
  const size_t fadeIn = t.loop ? 0 : size_t(0.001 * kRate), fadeOut = t.loop ? 0 : size_t(0.004 * kRate);
  for (size_t i = 0; i < n; ++i) {
    float v = t.s[i] * scale;
    if (i < fadeIn) v *= float(i) / float(fadeIn);
    if (fadeOut && i + fadeOut >= n) v *= float(n - 1 - i) / float(fadeOut);
    float q = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    snd->samples[i] = int16_t(q + (q >= 0 ? 0.5f : -0.5f));
  }
  return snd;
}

}  // namespace art
