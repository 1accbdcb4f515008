#pragma once
// Signed distance functions (pixels, negative inside) for the shapes the art is built from,
// plus helpers that turn a shape into a mask for shadows and glows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Mask.h"

namespace art {

inline constexpr float kPi = 3.14159265358979f;

// Length of (x, y); std::hypot guards against overflow we never meet and is several times slower.
inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }

inline float SdCircle(float x, float y, float cx, float cy, float r) {
  return Len(x - cx, y - cy) - r;
}

// Rectangle centred at (cx, cy) with half sizes hw, hh and corner radius r.
inline float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
  float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
  float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
  float inside = std::min(std::max(qx, qy), 0.0f);
  return std::sqrt(ox * ox + oy * oy) + inside - r;
}

// Rounded rectangle given by its edges.
inline float SdBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  return SdRoundRect(x, y, (x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, r);
}

// Capsule around the segment a-b with radius r.
inline float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float h = (px * dx + py * dy) / (dx * dx + dy * dy);
  h = h < 0 ? 0 : (h > 1 ? 1 : h);
  return Len(px - dx * h, py - dy * h) - r;
}

inline float SdEllipseApprox(float x, float y, float cx, float cy, float rx, float ry) {
  // Scaled-circle distance: exact enough for soft highlights.
  float nx = (x - cx) / rx, ny = (y - cy) / ry;
  return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

// Closed polygon (any simple polygon), vertices as x0, y0, x1, y1, ...
float SdPolygon(float x, float y, const std::vector<float>& v);

// Vertices of an n-pointed star centred at (cx, cy), first point straight up.
std::vector<float> StarPoints(float cx, float cy, float outer, float inner, int points,
                              float turn = 0.0f);

// Fast atan2 (about 0.01 rad accurate), for ray patterns over whole pictures.
float FastAtan2(float y, float x);

// Mask of a shape over a w x h area.
template <class Sdf>
Mask ShapeMask(int w, int h, Sdf sdf) {
  Mask m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
      m.at(x, y) = d >= 0.5f ? 0.0f : (d <= -0.5f ? 1.0f : 0.5f - d);
    }
  return m;
}

}  // namespace art
