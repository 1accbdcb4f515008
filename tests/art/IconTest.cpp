#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "art/Icon.h"

namespace {

uint32_t At(const eng::Picture& p, int x, int y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; }
int Alpha(uint32_t px) { return int(px >> 24); }
int Red(uint32_t px) { return int(px & 0xff); }
int Green(uint32_t px) { return int((px >> 8) & 0xff); }

// Launchers cut a maskable icon to any shape that keeps the middle circle of 0.4 of the side in
// radius: every pixel must be opaque, and outside that circle only the felt may show.
TEST(AppIcon, TheMaskableIconFillsTheSquareAndKeepsItsDrawingInTheMiddleCircle) {
  for (int size : {48, 192, 512}) {
    SCOPED_TRACE(size);
    const auto icon = art::MaskableAppIcon(size);
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    int ballPixels = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const uint32_t px = At(*icon, x, y);
        ASSERT_EQ(Alpha(px), 255) << x << "," << y;
        const float r = std::hypot(float(x) + 0.5f - size * 0.5f, float(y) + 0.5f - size * 0.5f) / float(size);
        if (r > 0.4f) {
          ASSERT_GT(Green(px), Red(px)) << "not felt at " << x << "," << y;
        }
        if (Red(px) > Green(px) + 60) ++ballPixels;
      }
    EXPECT_GT(ballPixels, size * size / 20);  // the red ball is there
  }
}

// The plain icon is a rounded tile: the corners are see-through, the middle is not.
TEST(AppIcon, ThePlainIconIsARoundedTile) {
  const auto icon = art::AppIcon(192);
  for (auto [x, y] : {std::pair{0, 0}, {191, 0}, {0, 191}, {191, 191}}) EXPECT_EQ(Alpha(At(*icon, x, y)), 0);
  EXPECT_EQ(Alpha(At(*icon, 96, 96)), 255);
  EXPECT_EQ(Alpha(At(*icon, 96, 8)), 255);  // the gold rim reaches the edge's middle
}

}  // namespace
