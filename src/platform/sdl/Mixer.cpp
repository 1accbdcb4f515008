#include "platform/sdl/Mixer.h"

#include <algorithm>

namespace sdl {

namespace {

// Sums go through a small stack buffer so that the callback needs no heap and any number of
// channels can overlap without overflowing before the final clamp.
constexpr size_t kBlock = 256;

// Adds n samples' worth of the channel into acc, or fewer when a one-shot ends.
void AddChannel(MixChannel& c, int64_t* acc, size_t n) {
  size_t done = 0;
  while (done < n) {
    const size_t take = std::min(n - done, c.length - c.position);
    const int16_t* src = c.samples + c.position;
    for (size_t k = 0; k < take; ++k) acc[done + k] += int64_t(src[k]) * c.volume;
    done += take;
    c.position += take;
    if (c.position == c.length) {
      if (!c.loop) {
        c.active = false;
        c.position = 0;
        return;
      }
      c.position = 0;
    }
  }
}

}  // namespace

void Mix(std::span<MixChannel> channels, std::span<int16_t> out, int master) {
  master = std::clamp(master, 0, kMaxVolume);
  int64_t acc[kBlock];
  for (size_t start = 0; start < out.size(); start += kBlock) {
    const size_t n = std::min(kBlock, out.size() - start);
    std::fill_n(acc, n, 0);
    for (MixChannel& c : channels) {
      if (!c.playing()) continue;
      if (!c.samples || c.position >= c.length) {  // nothing left to read: would never advance
        c.active = false;
        continue;
      }
      AddChannel(c, acc, n);
    }
    for (size_t k = 0; k < n; ++k) {
      const int64_t v = acc[k] * master / (int64_t(kMaxVolume) * kMaxVolume);
      out[start + k] = int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
    }
  }
}

}  // namespace sdl
