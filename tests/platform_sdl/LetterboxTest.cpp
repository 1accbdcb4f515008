/*
 * Checks how a 1920x1080 canvas is fitted into a window and how points travel between the two. Fit
 * works out one scale, the bar offsets and the pixel density, and the mapping methods then use
 * that result in both directions. Window and pixel y grow downwards while canvas y grows upwards,
 * so every mapping flips y.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace {

using sdl::Letterbox;

// dw and dh are the drawable size in pixels, ww and wh the window size in points. Scale is pixels
// per canvas unit and the offsets are in pixels. For 1280x1024 the smaller of 1280/1920 and
// 1024/1080 is 2/3, the canvas becomes 720 pixels high, and (1024 - 720) / 2 leaves 152 above and
// below.
struct FitCase {
  int dw, dh, ww, wh;
  float scale, offsetX, offsetY, pixelsPerPoint;
};

TEST(Letterbox, FitsTheCanvasWithBarsOnTheSpareSides) {
  const FitCase cases[] = {
      {1280, 720, 1280, 720, 2.0f / 3, 0, 0, 1},        // 16:9, no bars
      {1920, 1080, 1920, 1080, 1, 0, 0, 1},
      {1280, 1024, 1280, 1024, 2.0f / 3, 0, 152, 1},    // bars above and below
      {1920, 720, 1920, 720, 2.0f / 3, 320, 0, 1},      // bars left and right
      {2560, 1440, 1280, 720, 4.0f / 3, 0, 0, 2},       // HiDPI: twice the pixels of the points
      {2560, 2048, 1280, 1024, 4.0f / 3, 0, 304, 2},
  };
  for (const auto& c : cases) {
    const Letterbox lb = Letterbox::Fit(c.dw, c.dh, c.ww, c.wh);
    SCOPED_TRACE(testing::Message() << c.dw << "x" << c.dh);
    EXPECT_FLOAT_EQ(lb.scale, c.scale);
    EXPECT_FLOAT_EQ(lb.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(lb.offsetY, c.offsetY);
    EXPECT_FLOAT_EQ(lb.pixelsPerPoint, c.pixelsPerPoint);
  }
}

// Points in a bar are not clamped, so they cannot hit something at the canvas edge. At x = 100
// with a 320 bar, (100 - 320) / (2/3) gives -330.
TEST(Letterbox, MapsWindowPointsToCanvasPointsWithYUp) {
  struct Case {
    int dw, dh, ww, wh;
    eng::Vec2 window, canvas;
  };
  const Case cases[] = {
      {1280, 720, 1280, 720, {0, 0}, {0, 1080}},            // top-left of the window
      {1280, 720, 1280, 720, {1280, 720}, {1920, 0}},
      {1280, 720, 1280, 720, {640, 360}, {960, 540}},
      {1920, 720, 1920, 720, {320, 720}, {0, 0}},           // lower-left corner of the pillarboxed canvas
      {1920, 720, 1920, 720, {100, 360}, {-330, 540}},      // in the bar: outside the canvas
      {1280, 1024, 1280, 1024, {640, 152}, {960, 1080}},    // top edge below the upper bar
      {2560, 1440, 1280, 720, {640, 360}, {960, 540}},      // HiDPI: points, not pixels
      {2560, 1440, 1280, 720, {1280, 0}, {1920, 1080}},
  };
  for (const auto& c : cases) {
    const Letterbox lb = Letterbox::Fit(c.dw, c.dh, c.ww, c.wh);
    const eng::Vec2 p = lb.WindowToCanvas(c.window);
    SCOPED_TRACE(testing::Message() << c.dw << "x" << c.dh << " at " << c.window.x << "," << c.window.y);
    EXPECT_NEAR(p.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(p.y, c.canvas.y, 1e-3);
  }
}

TEST(Letterbox, CanvasToPixelIsTheInverseOfThePointerMapping) {
  const Letterbox lb = Letterbox::Fit(2000, 1500, 1000, 750);
  for (eng::Vec2 c : {eng::Vec2{0, 0}, eng::Vec2{1920, 1080}, eng::Vec2{123.5f, 777}}) {
    const eng::Vec2 px = lb.CanvasToPixel(c);
    // CanvasToPixel answers in pixels but WindowToCanvas takes points, so the result is divided by
    // the density, 2 here, before going back.
    const eng::Vec2 back = lb.WindowToCanvas({px.x / lb.pixelsPerPoint, px.y / lb.pixelsPerPoint});
    EXPECT_NEAR(back.x, c.x, 1e-2);
    EXPECT_NEAR(back.y, c.y, 1e-2);
  }
  // A canvas rectangle maps to its top-left pixel corner and pixel size.
  const Letterbox hd = Letterbox::Fit(1280, 720);
  // A canvas rectangle starts at its lower edge, a pixel rectangle at its upper one. The top edge
  // at 540 becomes (1080 - 540) * 2/3 = 360.
  const eng::Rect r = hd.CanvasToPixel(eng::Rect{0, 0, 960, 540});  // lower-left quarter
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 360);
  EXPECT_FLOAT_EQ(r.width, 640);
  EXPECT_FLOAT_EQ(r.height, 360);
}

TEST(Letterbox, TouchPositionsAreFractionsOfTheWindow) {
  const Letterbox lb = Letterbox::Fit(1920, 720, 1920, 720);
  // The fractions become window point (960, 720); taking off the 320 bar and dividing by 2/3 gives
  // x = 960, and the bottom edge gives y = 0.
  const eng::Vec2 p = lb.TouchToCanvas({0.5f, 1.0f}, 1920, 720);
  EXPECT_NEAR(p.x, 960, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
}

// Mapping back to the canvas divides by the scale, so even a window of no size needs a scale above
// zero.
TEST(Letterbox, ADegenerateWindowStillGivesFiniteNumbers) {
  const Letterbox lb = Letterbox::Fit(0, 0, 0, 0);
  EXPECT_GT(lb.scale, 0);
  const eng::Vec2 p = lb.WindowToCanvas({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
