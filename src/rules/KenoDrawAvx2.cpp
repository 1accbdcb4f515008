// The keno draw for processors with AVX2, BMI, BMI2 and POPCNT: the same numbers and the same
// use of the generator as the portable path in KenoDraw.cpp, which checks the processor and
// alone calls DrawAvx2.
#include "rules/KenoDrawSteps.h"

#ifdef KENO_DRAW_AVX2
#include <immintrin.h>

namespace keno::draw_detail {
namespace {

// The instruction written out, not the intrinsic: ForceHitsBody is built for any processor,
// and a function built for BMI2 could not be inlined into it.
struct PdepSelect {
  [[gnu::always_inline]] uint64_t operator()(uint64_t x, int32_t k) const {
    uint64_t bit;
    asm("pdep %2, %1, %0" : "=r"(bit) : "r"(uint64_t(1) << k), "rm"(x));
    return bit;
  }
};

}  // namespace

// Only what follows is built for these processors; the shared steps above stay plain, so a
// copy of them the linker keeps runs anywhere.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif

namespace {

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

// The ranks, computed in vector lanes and laid out by LanePos. The eight groups are the
// 32-bit halves of four draws; each digit step is one 32x32-bit multiply per half, whose high
// word is the digit and low word what is left. Returns false when a group would draw again;
// the caller then draws them one by one.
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

// The same numbers as the portable path's pool walk, without a pool: rank j is its ball's position
// in the pool after j picks; taking the picks back from the last to the first, an earlier pick of
// rank r pushes every later rank at or above r up by one. After all of them a lane holds its
// number's position among 1..80. All 20 lanes move at once, three instructions per pick: counting
// the k steps done out of every lane (u = v - k), a step adds 1 where rank - k <= u, i.e. adds the
// comparison's -1 where rank - k > u, and lanes a step leaves alone meet 127.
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

// Forcing with the drawn numbers taken from the vector lanes: each lane's value widened to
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
  return ForceHitsBody(marks.lo & ~fold(drawnLo), marks.hi & ~fold(drawnHi) & 0xFFFF,
                       kMiddle & ~markedAt, hits, target, rng, balls, PdepSelect{});
}

}  // namespace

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
  if (mustWin) {
    const int32_t target = ForcingTarget(marks);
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

}  // namespace keno::draw_detail

#endif
