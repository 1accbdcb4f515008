#pragma once
// Drawing surface for the procedural pictures. Shapes are signed-distance functions filled with
// analytic anti-aliasing; paints are lambdas of the pixel position so gradients, bevels and
// patterns cost nothing extra. Pixels are kept as 8-bit premultiplied RGBA, the size of the
// final picture, because touching fresh memory is most of the cost of a cold first draw.
// A canvas lives only while one picture is drawn; ToPicture hands its pixels over.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/Mask.h"
#include "platform/Resources.h"

namespace art {

// Straight-alpha colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Hex(uint32_t rgb, float a = 1.0f) {
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f,
          float(rgb & 255) / 255.0f, a};
}
inline Rgba Grey(float v, float a = 1.0f) { return {v, v, v, a}; }
inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }  // branch-free
inline float Smooth(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
// Colour at t of a gradient through evenly spaced stops.
Rgba Ramp(const std::vector<Rgba>& stops, float t);

// Coverage of a pixel by a shape at signed distance d (pixels, negative inside).
inline float Coverage(float d) { return Clamp01(0.5f - d); }

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  // Premultiplied 0xAABBGGRR pixels, rows top to bottom, for painters that composite by hand.
  uint32_t* pixels() { return px_.data(); }
  const uint32_t* pixels() const { return px_.data(); }

  // An opaque colour packed as 0xAABBGGRR, for Mix8.
  static uint32_t Pack(Rgba c) {
    auto ch = [](float v) { return uint32_t(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | 0xff000000u;
  }
  // Source-over of an opaque packed colour with weight w (0..256) at pixel index i. In
  // premultiplied form that is a plain blend towards the colour, two channels per multiply.
  void Mix8(size_t i, uint32_t packed, uint32_t w) {
    uint32_t d = px_[i], k = 256u - w;
    uint32_t rb = (((d & 0x00ff00ffu) * k + (packed & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    uint32_t ga = ((((d >> 8) & 0x00ff00ffu) * k + ((packed >> 8) & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    px_[i] = rb | (ga << 8);
  }
  static uint32_t Weight(float a) { return uint32_t(std::min(1.0f, a) * 256.0f + 0.5f); }

  // Source-over of one straight-alpha colour at pixel (x, y) with a coverage.
  void Blend(int x, int y, Rgba c, float cover = 1.0f) {
    float a = c.a * cover;
    if (a <= 0.0f) return;
    Mix8(size_t(y) * size_t(w_) + size_t(x), Pack(c), Weight(a));
  }

  // Fills the shape sdf(x, y) over the box [x0, x1) x [y0, y1); paint(x, y, d) gives the colour
  // at a pixel centre, with d the signed distance (for bevels and rims).
  template <class Sdf, class Paint>
  void Fill(float x0, float y0, float x1, float y1, Sdf sdf, Paint paint) {
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(w_, int(std::ceil(x1)) + 1), iy1 = std::min(h_, int(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
      float fy = float(y) + 0.5f;
      for (int x = ix0; x < ix1; ++x) {
        float fx = float(x) + 0.5f;
        float d = sdf(fx, fy);
        float cov = Coverage(d);
        if (cov <= 0.0f) continue;
        Blend(x, y, paint(fx, fy, d), cov);
      }
    }
  }
  template <class Sdf>
  void FillSolid(float x0, float y0, float x1, float y1, Sdf sdf, Rgba c) {
    Fill(x0, y0, x1, y1, sdf, [c](float, float, float) { return c; });
  }
  // Paints every pixel (backgrounds).
  template <class Paint>
  void FillAll(Paint paint) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f));
  }

  // Draws a coverage mask with its top-left at (x, y); paint(px, py) gives the colour.
  template <class Paint>
  void Draw(const Mask& m, int x, int y, Paint paint, float opacity = 1.0f) {
    int mx0 = std::max(0, -x), my0 = std::max(0, -y);
    int mx1 = std::min(m.width(), w_ - x), my1 = std::min(m.height(), h_ - y);
    for (int my = my0; my < my1; ++my)
      for (int mx = mx0; mx < mx1; ++mx) {
        float a = std::min(1.0f, m.at(mx, my) * opacity);
        if (a <= 0.0f) continue;
        int cx = x + mx, cy = y + my;
        Blend(cx, cy, paint(float(cx) + 0.5f, float(cy) + 0.5f), a);
      }
  }
  void DrawSolid(const Mask& m, int x, int y, Rgba c, float opacity = 1.0f) {
    const uint32_t packed = Pack(c);
    const float k = c.a * opacity;
    int mx0 = std::max(0, -x), my0 = std::max(0, -y);
    int mx1 = std::min(m.width(), w_ - x), my1 = std::min(m.height(), h_ - y);
    for (int my = my0; my < my1; ++my) {
      const float* row = &m.ref(0, my);
      size_t base = size_t(y + my) * size_t(w_) + size_t(x);
      for (int mx = mx0; mx < mx1; ++mx) {
        float a = row[mx] * k;
        if (a > 0.002f) Mix8(base + size_t(mx), packed, Weight(a));
      }
    }
  }

  // Draws a 1/f-size mask (Mask::BlurredSmall) stretched back up, its top-left at (x, y).
  void DrawScaled(const Mask& small, int f, int x, int y, Rgba c, float opacity = 1.0f);

  // Composites another canvas on top with its top-left at (x, y).
  void Over(const Canvas& src, int x, int y, float opacity = 1.0f);

  // Multiplies the alpha of every pixel by the coverage of a mask drawn at (0, 0) (clipping).
  void ClipTo(const Mask& m);

  // The picture, with a nine-slice border (left, bottom, right, top) when given. The canvas
  // hands its pixels over and is empty afterwards.
  std::shared_ptr<eng::Picture> ToPicture(const std::string& path, int left = 0, int bottom = 0,
                                          int right = 0, int top = 0);

 private:
  int w_, h_;
  std::vector<uint32_t> px_;  // premultiplied RGBA, 0xAABBGGRR
};

}  // namespace art
