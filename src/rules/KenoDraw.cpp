#include "rules/KenoDraw.h"

#include <algorithm>
#include <utility>

namespace keno {
namespace {

// Portable select: find the byte holding the k-th set bit from byte-wise prefix counts, then
// the bit inside that byte from a small table.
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

inline uint64_t BitAtPortable(uint64_t x, int32_t k) {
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

inline uint64_t TzcntPortable(uint64_t x) { return x == 0 ? 64 : uint64_t(__builtin_ctzll(x)); }

namespace portable {
#define KENO_BIT_AT(word, k) BitAtPortable(word, k)
#define KENO_TZCNT(word) TzcntPortable(word)
#include "rules/KenoDrawBody.inc"
#undef KENO_BIT_AT
#undef KENO_TZCNT
}  // namespace portable

#if defined(__x86_64__) && defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("bmi,bmi2,popcnt")
namespace bmi2 {
// Bit k alone for k in [0, 64), else 0; indexed by k + 80.
struct OneBit {
  uint64_t at[160];
  constexpr OneBit() : at() {
    for (int i = 0; i < 160; ++i) at[i] = i >= 80 && i < 144 ? uint64_t(1) << (i - 80) : 0;
  }
};
constexpr OneBit kOneBit;
// pdep deposits the one bit onto the k-th set bit of x, and yields 0 when x has too few.
inline uint64_t BitAtPdep(uint64_t x, int32_t k) {
  return __builtin_ia32_pdep_di(kOneBit.at[k + 80], x);
}
#define KENO_BIT_AT(word, k) BitAtPdep(word, k)
#define KENO_TZCNT(word) __builtin_ia32_tzcnt_u64(word)
#include "rules/KenoDrawBody.inc"
#undef KENO_BIT_AT
#undef KENO_TZCNT
}  // namespace bmi2
#pragma GCC pop_options

bool HasBmi2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("bmi2") != 0;
  }();
  return has;
}
#else
bool HasBmi2() { return false; }
#endif

}  // namespace

DrawResult KenoDraw::Draw(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                          eng::Rng& rng) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasBmi2()) return bmi2::DrawBody(marks, mustWin, freeSpinsPending, rng);
#endif
  return portable::DrawBody(marks, mustWin, freeSpinsPending, rng);
}

DrawResult KenoDraw::DrawPortable(const MarkSet& marks, bool mustWin, bool freeSpinsPending,
                                  eng::Rng& rng) {
  return portable::DrawBody(marks, mustWin, freeSpinsPending, rng);
}

std::array<int32_t, 10> KenoDraw::QuickPick(eng::Rng& rng, int count) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasBmi2()) return bmi2::QuickPickBody(rng, count);
#endif
  return portable::QuickPickBody(rng, count);
}

}  // namespace keno
