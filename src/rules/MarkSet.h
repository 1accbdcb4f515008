#pragma once
// The marked numbers of a keno ticket (1..80) as a bit set: number n is bit n - 1. Cheap to copy
// and to test, so the draw and the payout never walk a list.
#include <bit>
#include <cstdint>
#include <span>

namespace keno {

struct MarkSet {
  uint64_t lo = 0;  // numbers 1..64
  uint64_t hi = 0;  // numbers 65..80 in bits 0..15

  static MarkSet Of(std::span<const int32_t> numbers) {
    MarkSet m;
    for (int32_t n : numbers) m.Add(n);
    return m;
  }
  // Numbers outside 1..80 are ignored.
  void Add(int32_t n) {
    if (n < 1 || n > 80) return;
    if (n <= 64)
      lo |= uint64_t(1) << (n - 1);
    else
      hi |= uint64_t(1) << (n - 65);
  }
  bool Has(int32_t n) const {
    if (n < 1 || n > 80) return false;
    return n <= 64 ? ((lo >> (n - 1)) & 1) != 0 : ((hi >> (n - 65)) & 1) != 0;
  }
  int Count() const { return std::popcount(lo) + std::popcount(hi); }
  bool operator==(const MarkSet&) const = default;
};

}  // namespace keno
