#include "rules/KenoDraw.h"

#include <algorithm>
#include <atomic>

#include "rules/KenoDrawSteps.h"

namespace keno {
namespace draw_detail {
namespace {

// Digits of one group from word w; returns the leftover for the rejection test.
[[gnu::always_inline]] inline uint32_t GroupDigits(uint32_t w, int g, Ranks& ranks) {
  uint64_t x = w;
  for (int i = kGroupStart[g]; i < kGroupStart[g + 1]; ++i) {
    uint64_t b = kPoolSizes[i];
    // One multiply beats the shift-and-add chains the compiler makes for a known factor.
    asm("" : "+r"(b));
    const uint64_t m = x * b;
    ranks.r[i] = uint8_t(m >> 32);
    x = uint32_t(m);
  }
  return uint32_t(x);
}

}  // namespace

[[gnu::noinline]] void DrawRanksOneByOne(eng::Rng& rng, Ranks& ranks) {
  uint64_t word = 0;
  bool low = false;  // the low half of `word` is next
  auto next = [&]() -> uint32_t {
    if (low) {
      low = false;
      return uint32_t(word);
    }
    word = rng.Next();
    low = true;
    return uint32_t(word >> 32);
  };
  for (int g = 0; g < kGroups; ++g)
    while (GroupDigits(next(), g, ranks) < kThresholds[g]) {
    }
}

namespace {

// The same ranks with the eight groups side by side; when any group would draw again (about
// once in 4300 draws) it starts over one by one from the same generator state.
[[gnu::always_inline]] inline void DrawRanks(eng::Rng& rng, Ranks& ranks) {
  const eng::Rng start = rng;
  uint32_t rest[kGroups];
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    const uint64_t word = rng.Next();
    rest[2 * k] = GroupDigits(uint32_t(word >> 32), 2 * k, ranks);
    rest[2 * k + 1] = GroupDigits(uint32_t(word), 2 * k + 1, ranks);
  }
  bool accepted = true;
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g) accepted &= rest[g] >= kThresholds[g];
  if (!accepted) {
    rng = start;
    DrawRanksOneByOne(rng, ranks);
  }
  std::fill(ranks.r + KenoDraw::kBalls, ranks.r + 32, uint8_t(0));
}

// Portable select: the k-th (0-based) set bit of x as a one-bit mask, 0 when there is none.
// Finds the byte from byte-wise prefix counts, then the bit inside it from a table.
struct ByteSelect {
  uint8_t at[256][8];
  constexpr ByteSelect() : at() {
    for (int b = 0; b < 256; ++b) {
      int k = 0;
      for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) at[b][k++] = uint8_t(i);
    }
  }
};
constexpr ByteSelect kByteSelect;

inline uint64_t BitAt(uint64_t x, int32_t k) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  if (k < 0 || k >= __builtin_popcountll(x)) return 0;
  uint64_t s = x - ((x >> 1) & 0x5555555555555555ULL);
  s = (s & 0x3333333333333333ULL) + ((s >> 2) & 0x3333333333333333ULL);
  s = (s + (s >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  const uint64_t prefix = s * kOnes;  // byte i: set bits in bytes 0..i
  // Bytes whose prefix count is <= k lie wholly before the wanted bit.
  const uint64_t le =
      ((kOnes * uint64_t(k) | 0x8080808080808080ULL) - prefix) & 0x8080808080808080ULL;
  const unsigned byte = unsigned(__builtin_popcountll(le));
  const unsigned before = byte == 0 ? 0u : unsigned((prefix >> (8 * (byte - 1))) & 0xFF);
  return uint64_t(1) << (byte * 8 + kByteSelect.at[(x >> (8 * byte)) & 0xFF][unsigned(k) - before]);
}

struct PortableSelect {
  [[gnu::always_inline]] uint64_t operator()(uint64_t x, int32_t k) const { return BitAt(x, k); }
};

// The pool of numbers not drawn yet, ascending, as a bit set: number n is bit n - 1, split
// into numbers 1..64 and 65..80. Entry r of the ascending pool is its r-th set bit, and
// clearing that bit keeps the rest in order, exactly as erasing from a sorted list would.
struct Pool {
  uint64_t lo = ~uint64_t(0);
  uint64_t hi = 0xFFFF;

  int32_t At(uint32_t r) const {
    const int32_t loCount = __builtin_popcountll(lo);
    if (int32_t(r) < loCount) return __builtin_ctzll(BitAt(lo, int32_t(r))) + 1;
    return __builtin_ctzll(BitAt(hi, int32_t(r) - loCount)) + 65;
  }
  int32_t Take(uint32_t r) {
    const int32_t n = At(r);
    Remove(n);
    return n;
  }
  void Remove(int32_t n) {
    if (n <= 64)
      lo &= ~(uint64_t(1) << (n - 1));
    else
      hi &= ~(uint64_t(1) << (n - 65));
  }
};

// The plain 20 picks into d.droppingBalls and d.hits.
void PlainPortable(const MarkSet& marks, const Ranks& ranks, DrawResult& d) {
  Pool pool;
  for (int i = 0; i < KenoDraw::kBalls; ++i) d.droppingBalls[size_t(i)] = pool.Take(ranks.r[i]);
  d.hits = __builtin_popcountll(~pool.lo & marks.lo) +
           __builtin_popcountll(~pool.hi & 0xFFFF & marks.hi);
  d.lastBallHit = marks.Has(d.droppingBalls[19]);
}

[[gnu::noinline]] int32_t ForceHits(const MarkSet& marks, int32_t hits, int32_t target,
                                    eng::Rng& rng, Balls& balls) {
  uint64_t drawnLo = 0, drawnHi = 0;
  uint32_t markedAt = 0;  // bit p: ball p is marked
  for (int p = 0; p < KenoDraw::kBalls; ++p) {
    // Without branches: which word a number falls in is a coin toss for the predictor.
    const uint32_t bit = uint32_t(balls[size_t(p)] - 1);
    const uint64_t one = uint64_t(1) << (bit & 63);
    const uint64_t inLo = uint64_t(0) - uint64_t(bit < 64);
    drawnLo |= one & inLo;
    drawnHi |= one & ~inLo;
    const uint64_t markWord = bit < 64 ? marks.lo : marks.hi;
    markedAt |= uint32_t((markWord >> (bit & 63)) & 1) << p;
  }
  return ForceHitsBody(marks.lo & ~drawnLo, marks.hi & ~drawnHi & 0xFFFF, kMiddle & ~markedAt,
                       hits, target, rng, balls, PortableSelect{});
}

// Which draw this processor runs, settled by the first call. A constant-initialised pointer
// (no start-up order to worry about) that later calls reach with one indirect jump.
using DrawFn = DrawResult (*)(const MarkSet&, bool, bool, eng::Rng&);
DrawResult Resolve(const MarkSet& marks, bool mustWin, bool freeSpinsPending, eng::Rng& rng);
std::atomic<DrawFn> gDraw{&Resolve};

DrawResult Resolve(const MarkSet& marks, bool mustWin, bool freeSpinsPending, eng::Rng& rng) {
  DrawFn chosen = &KenoDraw::DrawPortable;
#ifdef KENO_DRAW_AVX2
  __builtin_cpu_init();
  // The vector draw is built for BMI too: a processor (or a virtual machine) may offer AVX2
  // without it.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt"))
    chosen = &DrawAvx2;
#endif
  gDraw.store(chosen, std::memory_order_relaxed);
  return chosen(marks, mustWin, freeSpinsPending, rng);
}

}  // namespace
}  // namespace draw_detail

DrawResult KenoDraw::Draw(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                          eng::Rng& rng) {
  return draw_detail::gDraw.load(std::memory_order_relaxed)(marks, mustWin, freeSpinsPending, rng);
}

// The plain 20 picks, then must-win forcing, then the last-ball guard.
DrawResult KenoDraw::DrawPortable(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                                  eng::Rng& rng) {
  using namespace draw_detail;
  DrawResult d;
  eng::Rng local = rng;
  Ranks ranks;
  DrawRanks(local, ranks);
  rng = local;
  PlainPortable(marks, ranks, d);
  d.hitsBeforeForcing = d.hits;
  if (mustWin) {
    const int32_t target = ForcingTarget(marks);
    if (d.hits < target) d.hits = ForceHits(marks, d.hits, target, rng, d.droppingBalls);
  }
  Guard(marks, freeSpinsPending, rng, d);
  return d;
}

std::array<int32_t, 10> KenoDraw::QuickPick(eng::Rng& rng, int count) {
  std::array<int32_t, 10> picks{};
  draw_detail::Pool pool;
  count = std::clamp(count, 0, 10);
  for (int i = 0; i < count; ++i)
    picks[size_t(i)] = pool.Take(uint32_t(rng.Range(0, KenoDraw::kNumbers - i)));
  return picks;
}

}  // namespace keno
