/*
 * Runs sdl::Mix over small hand-made sample arrays and compares the output with exact expected
 * values. On builds an active channel over a vector, MixInto mixes a list of channels into a fresh
 * buffer, and the channels keep their position between calls, so several tests mix twice to see
 * where a clip goes on. The order of the MixInto calls within a test therefore matters. No audio
 * device is involved.
 */
#include "platform/sdl/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sdl::MixChannel;
using Samples = std::vector<int16_t>;

// The channel gets a pointer into s, not a copy, so the vector must outlive the channel and must
// not be resized. Pass a named vector, not a temporary.
MixChannel On(const Samples& s, int volume = sdl::kMaxVolume, bool loop = false) {
  MixChannel c;
  c.samples = s.data();
  c.length = s.size();
  c.volume = volume;
  c.loop = loop;
  c.active = true;
  return c;
}

Samples MixInto(std::vector<MixChannel>& channels, size_t n, int master = sdl::kMaxVolume) {
  Samples out(n, 12345);  // garbage the mix must overwrite
  sdl::Mix(channels, out, master);
  return out;
}

TEST(Mix, SumsChannelsAndSaturates) {
  const struct {
    int16_t a, b, expected;
  } cases[] = {
      {1000, 2000, 3000}, {-1000, 300, -700}, {30000, 10000, 32767}, {-30000, -10000, -32768}, {32767, -32768, -1},
  };
  for (const auto& c : cases) {
    const Samples a(4, c.a), b(4, c.b);
    std::vector<MixChannel> channels{On(a), On(b)};
    EXPECT_EQ(MixInto(channels, 4), Samples(4, c.expected)) << c.a << " + " << c.b;
  }
}

TEST(Mix, SaturatesOnlyTheSumNotEachStep) {
  // Three loud channels, one cancelling: the true sum is in range and comes out exact.
  const Samples up(2, 30000), down(2, -30000);
  // Clamping after each addition would give 32767 for the first two and then 2767; the exact 30000
  // shows that the clamp comes after the whole sum.
  std::vector<MixChannel> channels{On(up), On(up), On(down)};
  EXPECT_EQ(MixInto(channels, 2), Samples(2, 30000));
}

TEST(Mix, ScalesByChannelAndMasterVolume) {
  const Samples s(3, 10000);
  const struct {
    int volume, master;
    int16_t expected;
  } cases[] = {{128, 128, 10000}, {64, 128, 5000}, {128, 64, 5000}, {64, 64, 2500}, {0, 128, 0}, {128, 0, 0},
               {128, 500, 10000}};
  for (const auto& c : cases) {
    // Both volumes count in 128ths and multiply: 64 and 64 give 10000 / 2 / 2 = 2500. A master of
    // 500 acts like 128, so it cannot amplify.
    std::vector<MixChannel> channels{On(s, c.volume)};
    EXPECT_EQ(MixInto(channels, 3, c.master), Samples(3, c.expected)) << c.volume << " / " << c.master;
  }
}

TEST(Mix, OneShotEndsAndLeavesSilence) {
  const Samples s{1, 2, 3};
  std::vector<MixChannel> channels{On(s)};
  EXPECT_EQ(MixInto(channels, 5), (Samples{1, 2, 3, 0, 0}));
  EXPECT_FALSE(channels[0].active);
  EXPECT_FALSE(channels[0].playing());
  EXPECT_EQ(MixInto(channels, 2), (Samples{0, 0}));
}

TEST(Mix, OneShotEndingExactlyAtTheBufferEnd) {
  const Samples s{1, 2, 3, 4};
  std::vector<MixChannel> channels{On(s)};
  EXPECT_EQ(MixInto(channels, 2), (Samples{1, 2}));
  EXPECT_TRUE(channels[0].playing());
  EXPECT_EQ(MixInto(channels, 2), (Samples{3, 4}));
  // The channel stops in the call that uses its last sample; no further, silent call is needed to
  // notice the end.
  EXPECT_FALSE(channels[0].playing());
}

TEST(Mix, LoopingChannelWrapsAcrossCallsAndBlocks) {
  const Samples s{1, 2, 3};
  std::vector<MixChannel> channels{On(s, sdl::kMaxVolume, true)};
  EXPECT_EQ(MixInto(channels, 4), (Samples{1, 2, 3, 1}));
  EXPECT_EQ(MixInto(channels, 4), (Samples{2, 3, 1, 2}));
  EXPECT_TRUE(channels[0].playing());
  // Far longer than the clip and than the mixer's internal block.
  const Samples out = MixInto(channels, 1000);
  // The two calls above used 8 samples, and 8 % 3 = 2, so this one starts at s[2].
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], s[(i + 2) % 3]) << i;
  EXPECT_TRUE(channels[0].playing());
}

TEST(Mix, PausedChannelIsSilentAndKeepsItsPlace) {
  const Samples a{1, 2, 3, 4}, b(8, 10);
  std::vector<MixChannel> channels{On(a), On(b)};
  EXPECT_EQ(MixInto(channels, 2), (Samples{11, 12}));
  channels[0].paused = true;
  EXPECT_EQ(MixInto(channels, 2), (Samples{10, 10}));
  channels[0].paused = false;
  // Channel 0 goes on at its third sample: 3 + 10, 4 + 10, then it has ended and b is heard alone.
  EXPECT_EQ(MixInto(channels, 3), (Samples{13, 14, 10}));
}

TEST(Mix, MutedChannelsStillAdvance) {
  const Samples s{1, 2, 3};
  std::vector<MixChannel> channels{On(s)};
  EXPECT_EQ(MixInto(channels, 2, 0), (Samples{0, 0}));
  // The call with master 0 used up 1 and 2, so just the 3 is left before silence.
  EXPECT_EQ(MixInto(channels, 2), (Samples{3, 0}));
  EXPECT_FALSE(channels[0].playing());
}

TEST(Mix, NothingPlayingWritesSilence) {
  const Samples s{5, 5};
  std::vector<MixChannel> channels(3);
  channels.push_back(On(s));
  channels.back().active = false;
  EXPECT_EQ(MixInto(channels, 600), Samples(600, 0));
  // An active channel without samples ends instead of spinning forever.
  MixChannel broken;
  broken.active = true;
  broken.loop = true;
  std::vector<MixChannel> one{broken};
  EXPECT_EQ(MixInto(one, 4), Samples(4, 0));
  EXPECT_FALSE(one[0].active);
}

}  // namespace
