// Short effects: clicks, blips, the ball's landing, the win chime, the card flick.
#include <cmath>

#include "art/Catalogue.h"
#include "art/Makers.h"
#include "art/Synth.h"

namespace art {

namespace {
constexpr float kTwoPi = 6.2831853f;

float Env(int64_t i, float attackS, float decayS) {
  float s = float(i) / kRate;
  return std::min(1.0f, s / attackS) * std::exp(-s / decayS);
}

// A soft click: a damped high sine over a tiny filtered noise tick.
std::shared_ptr<eng::Sound> Tap(const std::string& path) {
  Track t(0.05, false);
  Osc ping(Osc::kSine, 1750.0f, kRate), body(Osc::kSine, 620.0f, kRate);
  NoiseGen noise(3);
  float lp = 0;
  t.Mix(0, int64_t(t.size()), [&](int64_t i) {
    lp += (noise() - lp) * 0.35f;
    return ping() * Env(i, 0.0008f, 0.006f) * 0.6f + body() * Env(i, 0.001f, 0.012f) * 0.5f +
           lp * Env(i, 0.0003f, 0.002f) * 0.6f;
  });
  return ToSound(t, path, 0.45f);
}

// Bright blip: two quick rising tones with a little shimmer.
std::shared_ptr<eng::Sound> SelectedNumber(const std::string& path) {
  Track t(0.16, false);
  FmTone(t, 0.0, 0.09, 1046.5f, 0.6f, 2.0f, 0.8f, 0.05f);
  FmTone(t, 0.045, 0.11, 1568.0f, 0.7f, 2.0f, 0.6f, 0.06f);
  return ToSound(t, path, 0.5f);
}

// The ball landing: a low thud whose pitch drops, a short clack and a muted ring.
std::shared_ptr<eng::Sound> BallHit(const std::string& path) {
  Track t(0.24, false);
  double phase = 0;
  NoiseGen noise(9);
  float bp1 = 0, bp2 = 0;
  Osc ring(Osc::kSine, 940.0f, kRate);
  t.Mix(0, int64_t(t.size()), [&](int64_t i) {
    float s = float(i) / kRate;
    float hz = 85.0f + 110.0f * std::exp(-s / 0.025f);
    phase += double(kTwoPi) * hz / kRate;
    float thud = float(std::sin(phase)) * Env(i, 0.0015f, 0.06f);
    // Band-pass the noise near 2.4 kHz (state-variable filter) for the clack.
    const float f = 2.0f * std::sin(3.14159f * 2400.0f / kRate), q = 0.35f;
    float x = noise();
    bp2 += f * bp1;
    float hp = x - bp2 - q * bp1;
    bp1 += f * hp;
    float clack = bp1 * Env(i, 0.0005f, 0.007f);
    return thud * 0.9f + clack * 0.9f + ring() * Env(i, 0.001f, 0.025f) * 0.12f;
  });
  return ToSound(t, path, 0.6f);
}

// Happy chime: a major arpeggio of bells ending on a shimmering chord.
std::shared_ptr<eng::Sound> Win(const std::string& path) {
  Track t(1.6, false);
  const int notes[5] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) FmTone(t, 0.075 * i, 1.1, MidiHz(float(notes[i])), 0.5f, 3.5f, 1.2f, 0.35f);
  for (int n : {79, 84, 88, 91}) FmTone(t, 0.42, 1.15, MidiHz(float(n)), 0.28f, 2.0f, 0.7f, 0.45f);
  for (int i = 0; i < 5; ++i) Pluck(t, 0.075 * i, 0.5, MidiHz(float(notes[i] - 12)), 0.25f, 0.2f);
  return ToSound(t, path, 0.55f);
}

// Short click-tone for holding a card.
std::shared_ptr<eng::Sound> Hold(const std::string& path) {
  Track t(0.08, false);
  Osc a(Osc::kSaw, 1200.0f, kRate), b(Osc::kSine, 2400.0f, kRate);
  float lp = 0;
  t.Mix(0, int64_t(t.size()), [&](int64_t i) {
    float x = a() * 0.7f + b() * 0.3f;
    lp += (x - lp) * 0.45f;
    return lp * Env(i, 0.001f, 0.018f);
  });
  return ToSound(t, path, 0.42f);
}

// Card flick: a sharp snap of bright noise, then a short swish.
std::shared_ptr<eng::Sound> CardTurn(const std::string& path) {
  Track t(0.14, false);
  NoiseGen noise(21);
  float bp1 = 0, bp2 = 0;
  t.Mix(0, int64_t(t.size()), [&](int64_t i) {
    float s = float(i) / kRate;
    float centre = 5200.0f - 2600.0f * std::min(1.0f, s / 0.12f);
    float f = 2.0f * std::sin(3.14159f * centre / kRate), q = 0.6f;
    float x = noise();
    bp2 += f * bp1;
    float hp = x - bp2 - q * bp1;
    bp1 += f * hp;
    float snap = Env(i, 0.0006f, 0.006f);
    float swish = std::min(1.0f, s / 0.02f) * std::exp(-s / 0.035f) * 0.45f;
    return bp1 * (snap + swish);
  });
  return ToSound(t, path, 0.5f);
}

// Coin: two high bell strikes.
std::shared_ptr<eng::Sound> Coin(const std::string& path) {
  Track t(0.6, false);
  FmTone(t, 0.0, 0.3, MidiHz(95), 0.5f, 3.0f, 1.0f, 0.12f);
  FmTone(t, 0.07, 0.5, MidiHz(100), 0.6f, 3.0f, 1.0f, 0.2f);
  return ToSound(t, path, 0.5f);
}
}  // namespace

void AddEffects(SoundTable& t) {
  t["Sounds/tap"] = Tap;
  t["Sounds/Selected_Number"] = SelectedNumber;
  t["Sounds/ballHit"] = BallHit;
  t["Sounds/win3"] = Win;
  t["Sounds/hold"] = Hold;
  t["Sounds/card_turn2"] = CardTurn;
  t[kCoinSound] = Coin;
}

}  // namespace art
