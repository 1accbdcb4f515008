/*
 * Blurs, resizes, pads and measures coverage masks held as one row-major float array. Blurring and
 * multiplying change the mask in place, while the other reshaping calls leave it alone and return
 * a new one. The wide-radius paths average blocks of pixels into a smaller mask and run the plain
 * blur there, so its behaviour at the edges carries over to them.
 */
#include "art/Mask.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// One running-sum box pass along a row.
void BoxRow(float* row, int n, int r, std::vector<float>& line) {
  // The row is overwritten as the window moves, so the sums read from this copy.
  line.assign(row, row + n);
  float norm = 1.0f / float(2 * r + 1);
  float sum = 0;
  // The window starts with its right half only. Pixels beyond the ends count as zero but the
  // divisor stays 2r + 1, so coverage fades at the borders: with r = 1, {3, 0, 0} becomes {1, 1,
  // 0}.
  for (int i = 0; i <= r && i < n; ++i) sum += line[size_t(i)];
  for (int i = 0; i < n; ++i) {
    row[i] = sum * norm;
    int out = i - r, in = i + r + 1;
    if (out >= 0) sum -= line[size_t(out)];
    if (in < n) sum += line[size_t(in)];
  }
}
}  // namespace

void Mask::Blur(int radius) {
  if (radius <= 0 || a_.empty()) return;
  std::vector<float> line, src, sums(static_cast<size_t>(w_));
  const float norm = 1.0f / float(2 * radius + 1);
  const size_t w = size_t(w_);
  // Three box passes come close to a Gaussian and spread coverage up to 3 * radius pixels each
  // way.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h_; ++y) BoxRow(&a_[size_t(y) * w], w_, radius, line);
    // Vertical pass with one running sum per column, walking whole rows (cache friendly).
    src = a_;
    // The sums still hold the last rows of the previous pass, so they must be cleared.
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int y = 0; y <= radius && y < h_; ++y)
      for (size_t x = 0; x < w; ++x) sums[x] += src[size_t(y) * w + x];
    for (int y = 0; y < h_; ++y) {
      float* out = &a_[size_t(y) * w];
      for (size_t x = 0; x < w; ++x) out[x] = sums[x] * norm;
      int leave = y - radius, enter = y + radius + 1;
      if (leave >= 0)
        for (size_t x = 0; x < w; ++x) sums[x] -= src[size_t(leave) * w + x];
      if (enter < h_)
        for (size_t x = 0; x < w; ++x) sums[x] += src[size_t(enter) * w + x];
    }
  }
}

void Mask::SoftBlur(int radius) {
  // Small radii and tiny masks take the exact blur. From here on radius / f is at least 2, so the
  // reduced blur never turns into a no-op.
  if (radius < 4 || w_ < 8 || h_ < 8) {
    Blur(radius);
    return;
  }
  // Shrink by 2 (or 4 for wide radii), blur the small copy, interpolate back up.
  const int f = radius >= 12 ? 4 : 2;
  const float inv = 1.0f / float(f * f);
  // Sizes round up so leftover pixels get a cell: width 10 with f = 4 gives 3 cells, the last fed
  // by two columns yet still divided by the full block.
  int hw = (w_ + f - 1) / f, hh = (h_ + f - 1) / f;
  Mask half(hw, hh);
  for (int y = 0; y < h_; ++y) {
    float* dst = &half.a_[size_t(y / f) * size_t(hw)];
    const float* src = &a_[size_t(y) * size_t(w_)];
    int x = 0;
    for (int hx = 0; hx < hw; ++hx) {
      float sum = 0;
      for (int k = 0; k < f && x < w_; ++k, ++x) sum += src[x];
      dst[hx] += sum * inv;
    }
  }
  half.Blur(radius / f);
  // Bilinear upsample; the column weights are the same on every row.
  std::vector<int> cx0(static_cast<size_t>(w_)), cx1(static_cast<size_t>(w_));
  std::vector<float> cfx(static_cast<size_t>(w_));
  for (int x = 0; x < w_; ++x) {
    // Maps pixel centres between the grids: with f = 2, x = 1 lands at 0.25 and x = 0 at -0.25,
    // which is clamped to 0.
    float sx = std::clamp((float(x) + 0.5f) / float(f) - 0.5f, 0.0f, float(hw - 1));
    cx0[size_t(x)] = int(sx);
    cx1[size_t(x)] = std::min(int(sx) + 1, hw - 1);
    cfx[size_t(x)] = sx - float(int(sx));
  }
  for (int y = 0; y < h_; ++y) {
    float sy = std::clamp((float(y) + 0.5f) / float(f) - 0.5f, 0.0f, float(hh - 1));
    int y0 = int(sy), y1 = std::min(y0 + 1, hh - 1);
    float fy = sy - float(y0);
    const float* r0 = &half.a_[size_t(y0) * size_t(hw)];
    const float* r1 = &half.a_[size_t(y1) * size_t(hw)];
    float* out = &a_[size_t(y) * size_t(w_)];
    for (int x = 0; x < w_; ++x) {
      int x0 = cx0[size_t(x)], x1 = cx1[size_t(x)];
      float fx = cfx[size_t(x)];
      float top = r0[x0] + (r0[x1] - r0[x0]) * fx;
      float bot = r1[x0] + (r1[x1] - r1[x0]) * fx;
      out[x] = top + (bot - top) * fy;
    }
  }
}

// The result stays at 1/f scale and includes the padding, so a caller must allow for both when
// placing it. Width 10 with pad 3 and f = 4 gives 4 cells; source column 9 goes to (9 + 3) / 4 =
// 3.
Mask Mask::BlurredSmall(int pad, int radius, int f) const {
  int sw = (w_ + 2 * pad + f - 1) / f, sh = (h_ + 2 * pad + f - 1) / f;
  Mask m(sw, sh);
  const float inv = 1.0f / float(f * f);
  std::vector<int> column(static_cast<size_t>(w_));
  for (int x = 0; x < w_; ++x) column[size_t(x)] = (x + pad) / f;
  for (int y = 0; y < h_; ++y) {
    float* dst = &m.a_[size_t((y + pad) / f) * size_t(sw)];
    const float* src = &a_[size_t(y) * size_t(w_)];
    for (int x = 0; x < w_; ++x) dst[column[size_t(x)]] += src[x] * inv;
  }
  // Blur ignores a radius of 0, so at least 1 is passed even when radius is below f.
  m.Blur(std::max(1, radius / f));
  return m;
}

Mask Mask::Padded(int pad) const {
  Mask m(w_ + 2 * pad, h_ + 2 * pad);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.at(x + pad, y + pad) = at(x, y);
  return m;
}

Mask Mask::Rotated180() const {
  Mask m(w_, h_);
  // Reversing the whole row-major array flips rows and columns at once.
  std::reverse_copy(a_.begin(), a_.end(), m.a_.begin());
  return m;
}

Mask Mask::Scaled(float k) const {
  int nw = std::max(1, int(std::lround(float(w_) * k))), nh = std::max(1, int(std::lround(float(h_) * k)));
  Mask m(nw, nh);
  // With no source pixels the clamps below would have an upper bound under zero, so this must
  // return first.
  if (a_.empty()) return m;
  for (int y = 0; y < nh; ++y) {
    // Each output centre is mapped back to the source and blended from the four pixels around it;
    // k must be above zero.
    float sy = std::clamp((float(y) + 0.5f) / k - 0.5f, 0.0f, float(h_ - 1));
    int y0 = int(sy), y1 = std::min(y0 + 1, h_ - 1);
    float fy = sy - float(y0);
    for (int x = 0; x < nw; ++x) {
      float sx = std::clamp((float(x) + 0.5f) / k - 0.5f, 0.0f, float(w_ - 1));
      int x0 = int(sx), x1 = std::min(x0 + 1, w_ - 1);
      float fx = sx - float(x0);
      float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
      float bot = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
      m.at(x, y) = top + (bot - top) * fy;
    }
  }
  return m;
}

Mask Mask::Doubled() const {
  Mask m(w_ * 2, h_ * 2);
  if (a_.empty()) return m;
  // Output pixel 2i samples source i - 0.25, 2i + 1 samples i + 0.25: weights 3:1 with a
  // neighbour, clamped at the edges.
  auto lerp4 = [](float a, float b) { return a * 0.75f + b * 0.25f; };
  std::vector<float> row(size_t(w_) * 2);
  for (int y = 0; y < h_; ++y) {
    const float* src = &a_[size_t(y) * size_t(w_)];
    for (int x = 0; x < w_; ++x) {
      float l = src[std::max(0, x - 1)], c = src[x], r = src[std::min(w_ - 1, x + 1)];
      // A source row {0, 1} becomes {0, 0.25, 0.75, 1}.
      row[size_t(2 * x)] = lerp4(c, l);
      row[size_t(2 * x + 1)] = lerp4(c, r);
    }
    float* up = &m.a_[size_t(2 * y) * size_t(m.w_)];
    float* down = &m.a_[size_t(2 * y + 1) * size_t(m.w_)];
    std::copy(row.begin(), row.end(), up);
    std::copy(row.begin(), row.end(), down);
  }
  // Vertical pass: blend each output row 3:1 with its neighbour source row.
  std::vector<float> copy = m.a_;
  const size_t w2 = size_t(m.w_);
  for (int y = 0; y < m.h_; ++y) {
    // Even rows lean on the source row above and odd rows on the one below: y = 5 blends row 2
    // with row 3.
    int sy = y / 2, ny = (y % 2 == 0) ? std::max(0, sy - 1) : std::min(h_ - 1, sy + 1);
    const float* c = &copy[size_t(2 * sy) * w2];
    const float* n = &copy[size_t(2 * ny) * w2];
    float* out = &m.a_[size_t(y) * w2];
    for (size_t x = 0; x < w2; ++x) out[x] = lerp4(c[x], n[x]);
  }
  return m;
}

void Mask::Multiply(float k) {
  for (float& v : a_) v *= k;
}

Mask::Box Mask::Ink() const {
  // Starts inverted so the first inked pixel sets all four sides. x1 and y1 are exclusive: a
  // single pixel at (3, 5) gives {3, 5, 4, 6}.
  Box b{w_, h_, 0, 0};
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (at(x, y) > 0.02f) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  // Still inverted means no pixel rose above 0.02, and the box becomes all zeros.
  if (b.x1 <= b.x0) return Box{0, 0, 0, 0};
  return b;
}

}  // namespace art
