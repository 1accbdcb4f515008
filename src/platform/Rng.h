#pragma once
// The game's random generator: xoshiro256** seeded through splitmix64.
// One instance is shared by the whole game (eng::Random); the simulator runs one per thread.
// Purely visual randomness (confetti, a reminder's wording) takes Random::Cosmetic() instead,
// so effects that run for more or fewer frames never move the draws or the money.
// Integer ranges are unbiased (Lemire's multiply-and-reject), never a plain modulo.
#include <cstdint>

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }

  void Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& w : s_) w = SplitMix(x);
  }

  uint64_t Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  // Uniform integer in [0, n); n must be at least 1.
  uint32_t Below(uint32_t n) {
    uint64_t m = uint64_t(uint32_t(Next() >> 32)) * n;
    auto low = uint32_t(m);
    if (low < n) {
      const uint32_t threshold = uint32_t(-n) % n;
      while (low < threshold) {
        m = uint64_t(uint32_t(Next() >> 32)) * n;
        low = uint32_t(m);
      }
    }
    return uint32_t(m >> 32);
  }

  // Uniform integer in [a, b); returns a when b <= a.
  int32_t Range(int32_t a, int32_t b) {
    if (b <= a) return a;
    return a + int32_t(Below(uint32_t(int64_t(b) - int64_t(a))));
  }

  // Uniform float in [0, 1).
  float Unit() { return float(Next() >> 40) * (1.0f / 16777216.0f); }

  // Uniform float in [a, b].
  float Range(float a, float b) { return a + (b - a) * Unit(); }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  uint64_t s_[4];
};

// The engine's shared generators, seedable by the driver and the tests: Shared() for everything
// that decides play, Cosmetic() for looks. One seed sets both, so a run replays exactly.
class Random {
 public:
  static Rng& Shared() {
    static Rng rng;
    return rng;
  }
  static Rng& Cosmetic() {
    static Rng rng(CosmeticSeed(0x5eed5eedULL));
    return rng;
  }
  static void Seed(uint64_t seed) {
    Shared().Seed(seed);
    Cosmetic().Seed(CosmeticSeed(seed));
  }
  static int32_t Range(int32_t a, int32_t b) { return Shared().Range(a, b); }
  static float Range(float a, float b) { return Shared().Range(a, b); }

 private:
  // A stream of its own: the seed's bits moved far from the shared generator's.
  static uint64_t CosmeticSeed(uint64_t seed) { return ~seed ^ 0xc05e71cc0ffee5ULL; }
};

}  // namespace eng
