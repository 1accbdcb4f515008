/*
 * Builds pictures in layers on a row-by-row buffer of premultiplied 32-bit pixels, alpha in the
 * top byte. Drawing and clipping work on that buffer in place, in call order. ToPicture comes
 * last: it converts to straight alpha and gives the buffer away.
 */
#include "art/Canvas.h"

namespace art {

Rgba Ramp(const std::vector<Rgba>& stops, float t) {
  if (stops.empty()) return {};
  if (stops.size() == 1) return stops[0];
  float s = Clamp01(t) * float(stops.size() - 1);
  // Capping the index keeps i + 1 in range at t = 1: with five stops s is 4, i is 3 and the
  // fraction 1, which gives the last stop.
  size_t i = std::min(size_t(s), stops.size() - 2);
  return Mix(stops[i], stops[i + 1], s - float(i));
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), 0u) {}

void Canvas::Over(const Canvas& src, int x, int y, float opacity) {
  // Full opacity becomes 256, not 255, so the shift by 8 below leaves the source unchanged.
  const uint32_t o = uint32_t(Clamp01(opacity) * 256.0f);
  for (int sy = 0; sy < src.h_; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= h_) continue;
    for (int sx = 0; sx < src.w_; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= w_) continue;
      uint32_t s = src.px_[size_t(sy) * size_t(src.w_) + size_t(sx)];
      if (s == 0) continue;
      uint32_t& d = px_[size_t(dy) * size_t(w_) + size_t(dx)];
      // Source alpha 128 at opacity 0.5 gives sa 64 and k 191; a destination channel of 255 then
      // keeps 191 and can gain up to 64.
      uint32_t sa = ((s >> 24) * o) >> 8, k = 255 - sa;
      uint32_t out = 0;
      for (int ch = 0; ch < 32; ch += 8) {
        uint32_t sc = (((s >> ch) & 255u) * o) >> 8, dc = (d >> ch) & 255u;
        // The cap stops a rounded-up sum from carrying into the next channel.
        out |= std::min(255u, sc + (dc * k + 127) / 255) << ch;
      }
      d = out;
    }
  }
}

// Enlarges the mask f times with bilinear sampling, clipped to the canvas; f must be positive.
void Canvas::DrawScaled(const Mask& small, int f, int x, int y, Rgba c, float opacity) {
  if (small.empty()) return;
  const uint32_t packed = Pack(c);
  opacity *= c.a;
  const int sw = small.width(), sh = small.height();
  const float invF = 1.0f / float(f);
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + sw * f), y1 = std::min(h_, y + sh * f);
  // Must precede the vectors: a negative width cast to size_t would ask for a huge allocation.
  if (x1 <= x0) return;
  // Column sample positions are the same on every row.
  std::vector<int> cx0(size_t(x1 - x0)), cx1(size_t(x1 - x0));
  std::vector<float> cfx(size_t(x1 - x0));
  for (int px = x0; px < x1; ++px) {
    // Sampling is between pixel centres: at f = 4 the third column maps to 2.5 / 4 - 0.5 = 0.125.
    // The clamp repeats the edge values instead of reading outside the mask.
    float sx = std::clamp((float(px - x) + 0.5f) * invF - 0.5f, 0.0f, float(sw - 1));
    size_t i = size_t(px - x0);
    cx0[i] = int(sx);
    cx1[i] = std::min(int(sx) + 1, sw - 1);
    cfx[i] = sx - float(int(sx));
  }
  for (int py = y0; py < y1; ++py) {
    float sy = std::clamp((float(py - y) + 0.5f) * invF - 0.5f, 0.0f, float(sh - 1));
    int r0 = int(sy), r1 = std::min(r0 + 1, sh - 1);
    float fy = sy - float(r0);
    const float* row0 = &small.ref(0, r0);
    const float* row1 = &small.ref(0, r1);
    for (int px = x0; px < x1; ++px) {
      size_t i = size_t(px - x0);
      float a0 = row0[cx0[i]], a1 = row0[cx1[i]], b0 = row1[cx0[i]], b1 = row1[cx1[i]];
      float top = a0 + (a1 - a0) * cfx[i], bot = b0 + (b1 - b0) * cfx[i];
      float a = (top + (bot - top) * fy) * opacity;
      if (a > 0.002f) Mix8(size_t(py) * size_t(w_) + size_t(px), packed, Weight(a));
    }
  }
}

void Canvas::ClipTo(const Mask& m) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // The mask lies at the canvas's top left corner, and pixels beyond its size are cleared.
      // Alpha is scaled with the colours, which keeps them premultiplied.
      uint32_t k = (x < m.width() && y < m.height()) ? uint32_t(Clamp01(m.at(x, y)) * 256.0f) : 0u;
      uint32_t& p = px_[size_t(y) * size_t(w_) + size_t(x)];
      uint32_t out = 0;
      for (int ch = 0; ch < 32; ch += 8) out |= std::min(255u, (((p >> ch) & 255u) * k) >> 8) << ch;
      p = out;
    }
}

std::shared_ptr<eng::Picture> Canvas::ToPicture(const std::string& path, int left, int bottom,
                                                int right, int top) {
  auto pic = std::make_shared<eng::Picture>();
  pic->path = path;
  pic->width = w_;
  pic->height = h_;
  pic->border[0] = left;
  pic->border[1] = bottom;
  pic->border[2] = right;
  pic->border[3] = top;
  // Un-premultiply in place with a reciprocal table, then hand the pixels over.
  static const std::array<uint32_t, 256> recip = [] {
    std::array<uint32_t, 256> t{};
    // Rounded 16.16 factors for 255 / a. Even 255 times the largest, at a = 1, plus the rounding
    // half fits in 32 bits.
    for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
  }();
  for (uint32_t& p : px_) {
    uint32_t a = p >> 24;
    if (a == 255 || a == 0) continue;
    uint32_t k = recip[a];
    // A channel of 64 at alpha 128 becomes 128.
    uint32_t r = std::min(255u, ((p & 255u) * k + 32768u) >> 16);
    uint32_t g = std::min(255u, (((p >> 8) & 255u) * k + 32768u) >> 16);
    uint32_t b = std::min(255u, (((p >> 16) & 255u) * k + 32768u) >> 16);
    p = r | (g << 8) | (b << 16) | (a << 24);
  }
  pic->pixels = std::move(px_);
  px_.clear();
  // With zero size, later drawing calls on this canvas touch no pixels.
  w_ = h_ = 0;
  return pic;
}

}  // namespace art
