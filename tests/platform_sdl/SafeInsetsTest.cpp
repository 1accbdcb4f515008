#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl/SafeInsets.h"

namespace {

using sdl::Insets;
using sdl::Letterbox;

struct Case {
  const char* name;
  int dw, dh, ww, wh;  // drawable pixels, window points
  Insets insets;       // points
  eng::Rect safe;      // drawable pixels, y up
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const Case kCases[] = {
    {"16:9, nothing reported", 1920, 1080, 1920, 1080, {}, {0, 0, 1920, 1080}},
    // 844x390 points at three pixels each: the side strips lie in the bars, the home strip does not.
    {"notched phone on its side", 2532, 1170, 844, 390, {0, 47, 21, 47}, {0, 63, 2532, 1107}},
    // Bars of 240 on each side; a 300 strip takes 60 of the canvas's 1920, a 32nd of it.
    {"cut-out deeper than the bar", 2400, 1080, 2400, 1080, {0, 0, 0, 300}, {75, 0, 2325, 1080}},
    {"status strip across a 16:9 canvas", 1920, 1080, 960, 540, {27, 0, 0, 0}, {0, 0, 1920, 1026}},
    {"phone held upright: strips in the bars above and below", 1170, 2532, 390, 844, {47, 0, 34, 0},
     {0, 0, 1170, 2532}},
    {"strips that leave no canvas are not believed", 2532, 1170, 844, 390, {0, 500, 0, 500}, {0, 0, 2532, 1170}},
    {"negative and unreadable insets are none", 2532, 1170, 844, 390, {-5, kNaN, -1, kNaN}, {0, 0, 2532, 1170}},
};

void ExpectRect(const eng::Rect& got, const eng::Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST(SafeInsets, LeaveThePartOfTheCanvasClearOfTheStripsScaledToTheScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Letterbox lb = Letterbox::Fit(c.dw, c.dh, c.ww, c.wh);
    ExpectRect(sdl::SafeAreaFor(lb, float(c.dw), float(c.dh), c.insets), c.safe);
  }
}

// What the layout makes of it: a panel spanning the safe area's fraction of the canvas, drawn
// through the letterbox, lies inside the window's clear part and reaches every strip that cuts
// into the canvas.
TEST(SafeInsets, APanelFittedToThemIsDrawnInsideTheClearPartOfTheWindow) {
  for (const Case& c : kCases) {
    if (std::isnan(c.insets.right) || c.insets.left + c.insets.right >= float(c.ww)) continue;
    SCOPED_TRACE(c.name);
    const Letterbox lb = Letterbox::Fit(c.dw, c.dh, c.ww, c.wh);
    const eng::Rect r = sdl::SafeAreaFor(lb, float(c.dw), float(c.dh), c.insets);
    const eng::Rect panel{r.x / float(c.dw) * 1920, r.y / float(c.dh) * 1080, r.width / float(c.dw) * 1920,
                          r.height / float(c.dh) * 1080};
    const eng::Rect px = lb.CanvasToPixel(panel);  // top-left corner, y down
    const float k = lb.pixelsPerPoint, slack = 0.01f;
    const float clear[4] = {c.insets.left * k, c.insets.top * k, float(c.dw) - c.insets.right * k,
                            float(c.dh) - c.insets.bottom * k};
    const float canvas[4] = {lb.offsetX, lb.offsetY, lb.offsetX + 1920 * lb.scale, lb.offsetY + 1080 * lb.scale};
    const float drawn[4] = {px.x, px.y, px.x + px.width, px.y + px.height};
    for (int side = 0; side < 4; ++side) {
      const bool low = side < 2;  // left and top edges grow inwards
      const float want = low ? std::max(clear[side], canvas[side]) : std::min(clear[side], canvas[side]);
      EXPECT_NEAR(drawn[side], want, slack) << "side " << side;
    }
  }
}

}  // namespace
