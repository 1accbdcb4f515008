// The snprintf stand-in for floating-point to_chars (the browser build's libc++ lacks it) writes
// what std::to_chars writes, so both builds store and show the same wallet text.
#include "platform/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Format 0: none given.
std::string Std(float v, int f) {
  // The largest float has 39 digits before the point in fixed form, so 128 characters are ample.
  // No terminating zero is written, so the string is built from the start and the returned end.
  char buf[128];
  return std::string(buf, f ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format(f)).ptr
                            : std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string Printf(float v, int f) {
  char buf[128];
  return std::string(buf, f ? eng::FloatToCharsPrintf(buf, buf + sizeof buf, v, std::chars_format(f))
                            : eng::FloatToCharsPrintf(buf, buf + sizeof buf, v));
}

TEST(FloatChars, PrintfStandInWritesWhatToCharsWrites) {
  // Hand-picked edges: both zeros, sizes near the change to exponent form, and the largest,
  // smallest normal and smallest subnormal float.
  std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 0.3f, 24.5f, 1e7f, 1e-5f, 9.99999e-6f, 123456.789f,
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(), -2.75f};
  std::mt19937 rng(7);
  // Whole cents, so the quotients are money amounts between -1,000,000.00 and 1,000,000.00.
  std::uniform_int_distribution<int> cents(-100'000'000, 100'000'000);
  for (int i = 0; i < 2000; ++i) values.push_back(float(cents(rng)) / 100.0f);
  // The upper bound is the bit pattern of the largest finite float, so the draws cover
  // non-negative finite values of every magnitude and never an infinity or a NaN.
  std::uniform_int_distribution<uint32_t> bits(0, 0x7F7FFFFF);
  for (int i = 0; i < 2000; ++i) {
    const uint32_t b = bits(rng);
    float v;
    std::memcpy(&v, &b, sizeof v);
    values.push_back(v);
  }
  for (float v : values)
    for (int f : {0, int(std::chars_format::general), int(std::chars_format::fixed),
                  int(std::chars_format::scientific)})
      ASSERT_EQ(Printf(v, f), Std(v, f)) << "format " << f;
}

TEST(FloatChars, TooSmallABufferGivesItsEnd) {
  // The text 123456 needs six characters and only three are there.
  char buf[3];
  EXPECT_EQ(eng::FloatToCharsPrintf(buf, buf + sizeof buf, 123456.0f, std::chars_format::fixed), buf + sizeof buf);
}

}  // namespace
