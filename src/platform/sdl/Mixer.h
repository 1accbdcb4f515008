#pragma once
// The channel mixer under the desktop audio back end, free of any device so it can be tested:
// it sums the channels' samples into one 16-bit buffer and moves each channel along its clip.
#include <cstddef>
#include <cstdint>
#include <span>

namespace sdl {

inline constexpr int kMaxVolume = 128;

struct MixChannel {
  const int16_t* samples = nullptr;  // interleaved, in the output's format; owned elsewhere
  size_t length = 0;                 // in samples, a whole number of frames
  size_t position = 0;
  int volume = kMaxVolume;  // 0..kMaxVolume
  bool active = false;      // has a clip that has not ended (it may be paused)
  bool paused = false;
  bool loop = false;

  bool playing() const { return active && !paused; }
};

// Overwrites out with the sum of the playing channels, each scaled by its volume and all by
// master (0..kMaxVolume), saturated to 16 bits. Playing channels advance by out.size() samples
// even when silent; looping ones wrap to their start and the others end (active false).
// Allocates nothing: the device callback calls it.
void Mix(std::span<MixChannel> channels, std::span<int16_t> out, int master);

}  // namespace sdl
