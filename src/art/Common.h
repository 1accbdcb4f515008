#pragma once
// Drawing pieces shared by several pictures: the casino palette, shadows, glossy bodies.
#include <algorithm>
#include <cstdint>

#include "art/Canvas.h"
#include "art/Shapes.h"

namespace art {

// Gold from its light top (t = 0) to its deep bottom (t = 1), with a bright band.
Rgba GoldAt(float t);
// Hash noise in [-1, 1] for a pixel (felt fibre, dithering).
float Noise(int x, int y, uint32_t seed);

// Soft shadow of a shape at an offset: the edge is smoothed over about `blur` pixels straight
// from the distance field (no mask, no blur pass). The box limits the work to where the shape
// is; pixels the shape itself will cover opaquely are skipped.
template <class Sdf>
void DropShadow(Canvas& c, float x0, float y0, float x1, float y1, Sdf sdf, float dx, float dy,
                int blur, float alpha) {
  float b = 1.5f * float(blur > 0 ? blur : 1);
  int ix0 = std::max(0, int(x0 + dx - b) - 1), iy0 = std::max(0, int(y0 + dy - b) - 1);
  int ix1 = std::min(c.width(), int(x1 + dx + b) + 2), iy1 = std::min(c.height(), int(y1 + dy + b) + 2);
  const uint32_t black = Canvas::Pack(Grey(0.0f));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      if (sdf(px, py) < -1.0f) continue;  // under the shape
      float d = sdf(px - dx, py - dy);
      if (d >= b) continue;
      c.Mix8(size_t(y) * size_t(c.width()) + size_t(x), black, Canvas::Weight(alpha * (1.0f - Smooth(-b, b, d))));
    }
}
template <class Sdf>
void DropShadow(Canvas& c, Sdf sdf, float dx, float dy, int blur, float alpha) {
  DropShadow(c, 0.0f, 0.0f, float(c.width()), float(c.height()), sdf, dx, dy, blur, alpha);
}
// Rounded glossy body (buttons, badges): rim, vertical gradient, top sheen, inner lights.
struct BodyColours {
  Rgba light, dark, rim;
};
void DrawGlossyBody(Canvas& c, float x0, float y0, float x1, float y1, float r, BodyColours col,
                    float rimWidth = 3.0f, float sheen = 0.38f);

// Lit sphere of a base colour with a shiny highlight.
void DrawSphere(Canvas& c, float cx, float cy, float r, Rgba base);

// Gold coin with a raised rim and an embossed star.
void DrawCoin(Canvas& c, float cx, float cy, float r);


}  // namespace art
