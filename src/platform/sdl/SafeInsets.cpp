#include "platform/sdl/SafeInsets.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
Insets reported;

float Clean(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

eng::Rect SafeAreaFor(const Letterbox& lb, float drawableW, float drawableH, const Insets& in) {
  const eng::Rect whole{0, 0, drawableW, drawableH};
  const float k = lb.pixelsPerPoint;
  // The clear part of the window and the canvas, in drawable pixels, y down.
  const float sx0 = Clean(in.left) * k, sx1 = drawableW - Clean(in.right) * k;
  const float sy0 = Clean(in.top) * k, sy1 = drawableH - Clean(in.bottom) * k;
  const float cw = lb.canvasWidth * lb.scale, ch = lb.canvasHeight * lb.scale;
  const float cx0 = lb.offsetX, cx1 = cx0 + cw, cy0 = lb.offsetY, cy1 = cy0 + ch;
  if (!(cw > 0 && ch > 0)) return whole;
  const float x0 = std::max(sx0, cx0), x1 = std::min(sx1, cx1);
  const float y0 = std::max(sy0, cy0), y1 = std::min(sy1, cy1);
  if (!(x1 > x0 && y1 > y0)) return whole;
  // Fractions of the canvas, y up; an edge the strips do not reach is exactly 0 or 1.
  const float left = x0 > cx0 ? (x0 - cx0) / cw : 0.0f, right = x1 < cx1 ? (x1 - cx0) / cw : 1.0f;
  const float bottom = y1 < cy1 ? (cy1 - y1) / ch : 0.0f, top = y0 > cy0 ? (cy1 - y0) / ch : 1.0f;
  return {left * drawableW, bottom * drawableH, (right - left) * drawableW, (top - bottom) * drawableH};
}

Insets ReportedInsets() { return reported; }
void SetReportedInsets(const Insets& insets) { reported = insets; }

}  // namespace sdl
