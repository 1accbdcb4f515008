#include "rules/KenoDraw.h"

#include <algorithm>
#include <atomic>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KENO_DRAW_AVX2 1
#endif

namespace keno {
namespace {

// Pick i is a uniform position ("rank") in the ascending pool of the 80 - i numbers not drawn
// yet. The ranks come in eight groups (3, 3, 3, 3, 2, 2, 2, 2 ranks), each from one 32-bit
// word: multiplying the word by each pool size in turn gives the digits of
// floor(word * product / 2^32) in mixed radix, and Lemire's rejection (a leftover below
// 2^32 mod product draws the group again) keeps every rank exactly uniform and independent.
// Words are the high then the low half of each 64-bit draw, in order.
constexpr uint32_t kPoolSizes[KenoDraw::kBalls] = {80, 79, 78, 77, 76, 75, 74, 73, 72, 71,
                                                   70, 69, 68, 67, 66, 65, 64, 63, 62, 61};
constexpr int kGroups = 8;
constexpr int kGroupStart[kGroups + 1] = {0, 3, 6, 9, 12, 14, 16, 18, 20};

constexpr uint32_t GroupThreshold(int g) {
  uint64_t product = 1;
  for (int i = kGroupStart[g]; i < kGroupStart[g + 1]; ++i) product *= kPoolSizes[i];
  return uint32_t((uint64_t(1) << 32) % product);
}
constexpr uint32_t kThresholds[kGroups] = {GroupThreshold(0), GroupThreshold(1), GroupThreshold(2),
                                           GroupThreshold(3), GroupThreshold(4), GroupThreshold(5),
                                           GroupThreshold(6), GroupThreshold(7)};

struct Ranks {
  alignas(32) uint8_t r[32];  // 20 ranks, then zeros
};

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

// The definition: groups in order, each taking words until one is accepted.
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

using Balls = std::array<int32_t, KenoDraw::kBalls>;

// x / d by a multiply with m = ceil(2^16 / d): exact while x * (m d - 2^16) < 2^16, which holds
// for every x below 10 numbers times d places (checked below).
struct Reciprocals {
  uint32_t of[KenoDraw::kBalls];
  constexpr Reciprocals() : of() {
    for (uint32_t d = 1; d < KenoDraw::kBalls; ++d) of[d] = (65536 + d - 1) / d;
  }
};
constexpr Reciprocals kReciprocals;
constexpr bool ReciprocalsExact() {
  for (uint32_t d = 1; d < KenoDraw::kBalls; ++d)
    for (uint32_t x = 0; x < 10 * d; ++x)
      if ((x * kReciprocals.of[d]) >> 16 != x / d) return false;
  return true;
}
static_assert(ReciprocalsExact());

template <bool kPdep>
[[gnu::always_inline]] inline uint64_t Select(uint64_t x, int32_t k) {
  if constexpr (kPdep) {
#ifdef KENO_DRAW_AVX2
    // The instruction written out: clang lets the intrinsic only into functions built for
    // BMI2, and this template serves the portable path too.
    uint64_t bit;
    asm("pdep %2, %1, %0" : "=r"(bit) : "r"(uint64_t(1) << k), "rm"(x));
    return bit;
#else
    return BitAt(x, k);
#endif
  } else {
    return BitAt(x, k);
  }
}

// Must-win forcing: marked numbers not drawn replace misses at positions 1..18 until the
// target is reached. A pass of the plain loop (a random pool entry, kept when it is a marked
// number not drawn yet; then a random position 1..18, kept when its ball is a miss) accepts
// every pair of such a number and such a position equally often, so each forced hit takes
// that pair directly: one rng.Range(0, numbers * positions), split as number index
// (quotient) and position index (remainder), each counted in ascending order.
// candLo/candHi: the marked numbers not drawn (bit n - 1 and n - 65); free: bit p set for each
// missed ball p in 1..18. Always inlined, so each caller compiles it for its own processor;
// kPdep selects bits with the BMI2 instruction, only where the caller is built for it.
template <bool kPdep>
[[gnu::always_inline]] inline int32_t ForceHitsBody(uint64_t candLo, uint64_t candHi,
                                                    uint32_t free, int32_t hits, int32_t target,
                                                    eng::Rng& rng, Balls& balls) {
  while (hits < target) {
    const int32_t loCount = __builtin_popcountll(candLo);
    const int32_t numbers = loCount + __builtin_popcountll(candHi);
    const int32_t positions = __builtin_popcount(free);
    if (numbers == 0 || positions == 0) break;  // cannot happen for targets up to 4
    const int32_t x = rng.Range(0, numbers * positions);
    const int32_t k = int32_t((uint32_t(x) * kReciprocals.of[positions]) >> 16);
    int32_t number;
    if (k < loCount) {
      const uint64_t bit = Select<kPdep>(candLo, k);
      candLo &= ~bit;
      number = __builtin_ctzll(bit) + 1;
    } else {
      const uint64_t bit = Select<kPdep>(candHi, k - loCount);
      candHi &= ~bit;
      number = __builtin_ctzll(bit) + 65;
    }
    const uint64_t place = Select<kPdep>(free, x - k * positions);
    free &= ~uint32_t(place);
    balls[size_t(__builtin_ctzll(place))] = number;
    ++hits;
  }
  return hits;
}

// Balls 1..18, the ones forcing may replace.
constexpr uint32_t kMiddle = ((uint32_t(1) << (KenoDraw::kBalls - 1)) - 1) & ~uint32_t(1);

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
  return ForceHitsBody<false>(marks.lo & ~drawnLo, marks.hi & ~drawnHi & 0xFFFF,
                              kMiddle & ~markedAt, hits, target, rng, balls);
}

// The last-ball guard: while free games are pending a marked last ball trades places with a
// random position 1..19 (19 keeps it).
[[gnu::always_inline]] inline void Guard(const MarkSet& marks, bool freeSpinsPending, eng::Rng& rng,
                                         DrawResult& d) {
  if (freeSpinsPending && d.lastBallHit) {
    const int32_t q = rng.Range(1, KenoDraw::kBalls);
    std::swap(d.droppingBalls[size_t(q)], d.droppingBalls[19]);
    d.lastBallHit = marks.Has(d.droppingBalls[19]);
  }
}

// After the plain 20 picks: must-win forcing, then the last-ball guard.
void Finish(const MarkSet& marks, bool mustWin, bool freeSpinsPending, eng::Rng& rng,
            DrawResult& d) {
  auto& balls = d.droppingBalls;
  d.hitsBeforeForcing = d.hits;
  // Forcing never touches the last ball, so lastBallHit still holds after it.
  if (mustWin) {
    const int32_t target = std::min(KenoDraw::kMustWinHits, marks.Count());
    if (d.hits < target) d.hits = ForceHits(marks, d.hits, target, rng, balls);
  }
  Guard(marks, freeSpinsPending, rng, d);
}

#ifdef KENO_DRAW_AVX2
// Everything up to the matching pop is built for AVX2 processors and only called on them.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif

// Ball j sits in byte LanePos(j) of a 32-byte vector: balls 0..11 in the low half, 12..19 at
// the start of the high half, so each half can be shuffled on its own.
constexpr int LanePos(int j) { return j < 12 ? j : j + 4; }
constexpr uint32_t kBallLanes = 0x00FF0FFFu;

struct Tables {
  // Step i's shuffle: in the lanes of the balls after i, the byte of rank i within its half;
  // everywhere else byte 15, which holds 127 (above any value).
  alignas(32) uint8_t pick[KenoDraw::kBalls][32];
  // Subtracted from the ranks for the shuffles' source: rank i less the steps before it
  // (18 - i), and -127 in the spare bytes 15 and 31 (left 0 by the layout) to give 127.
  alignas(32) int8_t offsets[32];
  // Per group, the pool size each of its three digits multiplies by (1 past its last digit),
  // in the 64-bit lanes of the high-half groups (0, 2, 4, 6) and the low-half ones (1, 3, 5, 7).
  alignas(32) uint64_t highBounds[3][4];
  alignas(32) uint64_t lowBounds[3][4];
  alignas(32) uint64_t highThresholds[4];
  alignas(32) uint64_t lowThresholds[4];
  constexpr Tables()
      : pick(), offsets(), highBounds(), lowBounds(), highThresholds(), lowThresholds() {
    for (int i = 0; i < KenoDraw::kBalls; ++i) {
      for (int p = 0; p < 32; ++p) pick[i][p] = 15;
      for (int j = i + 1; j < KenoDraw::kBalls; ++j) pick[i][LanePos(j)] = uint8_t(LanePos(i) & 15);
      offsets[LanePos(i)] = int8_t(KenoDraw::kBalls - 2 - i);
    }
    offsets[15] = offsets[31] = -127;
    for (int g = 0; g < kGroups; ++g) {
      for (int k = 0; k < 3; ++k) {
        const int i = kGroupStart[g] + k;
        const uint64_t bound = i < kGroupStart[g + 1] ? kPoolSizes[i] : 1;
        (g % 2 == 0 ? highBounds : lowBounds)[k][g / 2] = bound;
      }
      (g % 2 == 0 ? highThresholds : lowThresholds)[g / 2] = kThresholds[g];
    }
  }
};
constexpr Tables kTables;

inline __m256i Load(const void* p) { return _mm256_load_si256(static_cast<const __m256i*>(p)); }

// The ranks of DrawRanks, computed in vector lanes and laid out by LanePos. The eight groups
// are the 32-bit halves of four draws; each digit step is one 32x32-bit multiply per half,
// whose high word is the digit and low word what is left. Returns false when a group would
// draw again; the caller then falls back to DrawRanks.
inline bool RanksAvx2(eng::Rng& rng, __m256i& ranks) {
  const uint64_t w0 = rng.Next(), w1 = rng.Next(), w2 = rng.Next(), w3 = rng.Next();
  const __m256i words = _mm256_setr_epi64x(int64_t(w0), int64_t(w1), int64_t(w2), int64_t(w3));
  // The multiply reads the low 32 bits of each 64-bit lane, so each product already holds
  // the next step's input below its digit.
  __m256i hi = _mm256_srli_epi64(words, 32);
  __m256i lo = words;
  __m256i packed = _mm256_setzero_si256();
  const __m256i byteMask = _mm256_set1_epi64x(0xFF);
#pragma GCC unroll 3
  for (int k = 0; k < 3; ++k) {
    hi = _mm256_mul_epu32(hi, Load(kTables.highBounds[k]));
    lo = _mm256_mul_epu32(lo, Load(kTables.lowBounds[k]));
    // Digit k of the high-half group to byte k, of the low-half group to byte 3 + k.
    packed = _mm256_or_si256(
        packed, _mm256_slli_epi64(_mm256_and_si256(_mm256_srli_epi64(hi, 32), byteMask), 8 * k));
    packed = _mm256_or_si256(
        packed,
        _mm256_slli_epi64(_mm256_and_si256(_mm256_srli_epi64(lo, 32), byteMask), 8 * (3 + k)));
  }
  const __m256i low32 = _mm256_set1_epi64x(0xFFFFFFFF);
  const __m256i rejected =
      _mm256_or_si256(_mm256_cmpgt_epi64(Load(kTables.highThresholds), _mm256_and_si256(hi, low32)),
                      _mm256_cmpgt_epi64(Load(kTables.lowThresholds), _mm256_and_si256(lo, low32)));
  // Lane bytes are [group 2j digits 0..2, group 2j+1 digits 0..2]; two-digit groups carry a
  // zero third digit, left out here.
  const __m256i layout = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1, 0,
                                          1, 3, 4, 8, 9, 11, 12, -1, -1, -1, -1, -1, -1, -1, -1);
  ranks = _mm256_shuffle_epi8(packed, layout);
  return _mm256_testz_si256(rejected, rejected) != 0;
}

inline __m256i LaidOut(const Ranks& linear) {
  alignas(32) uint8_t bytes[32] = {};
  for (int j = 0; j < KenoDraw::kBalls; ++j) bytes[LanePos(j)] = linear.r[j];
  return Load(bytes);
}

// The same numbers as PlainPortable without walking a pool: rank j is its ball's position in
// the pool after j picks; taking the picks back from the last to the first, an earlier pick
// of rank r pushes every later rank at or above r up by one. After all of them a lane holds
// its number's position among 1..80. All 20 lanes move at once, three instructions per pick:
// counting the k steps done out of every lane (u = v - k), a step adds 1 where rank - k <= u,
// i.e. adds the comparison's -1 where rank - k > u, and lanes a step leaves alone meet 127.
struct Lanes {
  __m256i v;             // number - 1 in each ball's lane
  uint32_t markedLanes;  // bit LanePos(j): ball j is marked
};

inline Lanes PlainAvx2(const MarkSet& marks, __m256i ranks, DrawResult& d) {
  const __m256i source = _mm256_sub_epi8(ranks, Load(kTables.offsets));
  const __m256i lowHalves = _mm256_permute2x128_si256(source, source, 0x00);
  const __m256i highHalves = _mm256_permute2x128_si256(source, source, 0x11);
  __m256i u = ranks;
#pragma GCC unroll 19
  for (int i = KenoDraw::kBalls - 2; i >= 0; --i) {
    const __m256i r = _mm256_shuffle_epi8(i < 12 ? lowHalves : highHalves, Load(kTables.pick[i]));
    u = _mm256_add_epi8(u, _mm256_cmpgt_epi8(r, u));
  }
  const __m256i v = _mm256_add_epi8(u, _mm256_set1_epi8(KenoDraw::kBalls - 1));

  // Marked lanes: byte v / 8 of the mark bits, bit v % 8 of it.
  const __m256i markBytes =
      _mm256_broadcastsi128_si256(_mm_set_epi64x(int64_t(marks.hi), int64_t(marks.lo)));
  const __m256i byteIndex = _mm256_and_si256(_mm256_srli_epi16(v, 3), _mm256_set1_epi8(0x0F));
  const __m256i bitOf = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2,
                                         4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i bit = _mm256_shuffle_epi8(bitOf, _mm256_and_si256(v, _mm256_set1_epi8(7)));
  const __m256i marked =
      _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(markBytes, byteIndex), bit), bit);
  const uint32_t markedLanes = uint32_t(_mm256_movemask_epi8(marked)) & kBallLanes;

  d.hits = __builtin_popcount(markedLanes);
  d.lastBallHit = (markedLanes >> LanePos(19)) & 1;
  const __m128i low = _mm256_castsi256_si128(v);
  const __m256i ones = _mm256_set1_epi32(1);
  int32_t* out = d.droppingBalls.data();
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_add_epi32(_mm256_cvtepu8_epi32(low), ones));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out + 8),
      _mm256_castsi256_si128(_mm256_add_epi32(_mm256_cvtepu8_epi32(_mm_srli_si128(low, 8)), ones)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 12),
                      _mm256_add_epi32(_mm256_cvtepu8_epi32(_mm256_extracti128_si256(v, 1)), ones));
  return {v, markedLanes};
}

// ForceHits with the drawn numbers taken from the vector lanes: each lane's value widened to
// 64 bits and shifted into place (a shift of 64 or more gives 0, which sorts the values into
// the two words).
[[gnu::noinline]] int32_t ForceHitsAvx2(const MarkSet& marks, const Lanes& lanes, int32_t hits,
                                        int32_t target, eng::Rng& rng, Balls& balls) {
  const __m128i low = _mm256_castsi256_si128(lanes.v);
  const __m128i high = _mm256_extracti128_si256(lanes.v, 1);
  const __m128i parts[5] = {low, _mm_srli_si128(low, 4), _mm_srli_si128(low, 8), high,
                            _mm_srli_si128(high, 4)};
  const __m256i one = _mm256_set1_epi64x(1), sixtyFour = _mm256_set1_epi64x(64);
  __m256i drawnLo = _mm256_setzero_si256(), drawnHi = _mm256_setzero_si256();
  for (const __m128i& part : parts) {
    const __m256i n = _mm256_cvtepu8_epi64(part);
    drawnLo = _mm256_or_si256(drawnLo, _mm256_sllv_epi64(one, n));
    drawnHi = _mm256_or_si256(drawnHi, _mm256_sllv_epi64(one, _mm256_sub_epi64(n, sixtyFour)));
  }
  auto fold = [](__m256i x) {
    const __m128i h = _mm_or_si128(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    return uint64_t(_mm_cvtsi128_si64(h)) | uint64_t(_mm_extract_epi64(h, 1));
  };
  const uint32_t markedAt = _pext_u32(lanes.markedLanes, kBallLanes);  // bit p: ball p is marked
  return ForceHitsBody<true>(marks.lo & ~fold(drawnLo), marks.hi & ~fold(drawnHi) & 0xFFFF,
                             kMiddle & ~markedAt, hits, target, rng, balls);
}

DrawResult DrawAvx2(const MarkSet& marks, bool mustWin, bool freeSpinsPending, eng::Rng& rng) {
  DrawResult d;
  const eng::Rng start = rng;
  eng::Rng local = rng;  // kept in registers across the ranks
  __m256i ranks;
  if (RanksAvx2(local, ranks)) {
    rng = local;
  } else {
    rng = start;
    Ranks linear;
    DrawRanksOneByOne(rng, linear);
    ranks = LaidOut(linear);
  }
  const Lanes lanes = PlainAvx2(marks, ranks, d);
  d.hitsBeforeForcing = d.hits;
  // Forcing never touches the last ball, so lastBallHit still holds after it.
  if (mustWin) {
    const int32_t target = std::min(KenoDraw::kMustWinHits, marks.Count());
    if (d.hits < target) d.hits = ForceHitsAvx2(marks, lanes, d.hits, target, rng, d.droppingBalls);
  }
  Guard(marks, freeSpinsPending, rng, d);
  return d;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif

}  // namespace

namespace {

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
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
      __builtin_cpu_supports("popcnt"))
    chosen = &DrawAvx2;
#endif
  gDraw.store(chosen, std::memory_order_relaxed);
  return chosen(marks, mustWin, freeSpinsPending, rng);
}

}  // namespace

DrawResult KenoDraw::Draw(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                          eng::Rng& rng) {
  return gDraw.load(std::memory_order_relaxed)(marks, mustWin, freeSpinsPending, rng);
}

DrawResult KenoDraw::DrawPortable(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                                  eng::Rng& rng) {
  DrawResult d;
  eng::Rng local = rng;
  Ranks ranks;
  DrawRanks(local, ranks);
  rng = local;
  PlainPortable(marks, ranks, d);
  Finish(marks, mustWin, freeSpinsPending, rng, d);
  return d;
}

std::array<int32_t, 10> KenoDraw::QuickPick(eng::Rng& rng, int count) {
  std::array<int32_t, 10> picks{};
  Pool pool;
  count = std::clamp(count, 0, 10);
  for (int i = 0; i < count; ++i)
    picks[size_t(i)] = pool.Take(uint32_t(rng.Range(0, KenoDraw::kNumbers - i)));
  return picks;
}

}  // namespace keno
