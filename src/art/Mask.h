#pragma once
// A coverage map (0..1 per pixel): rasterised text, shape silhouettes for shadows and glows.
#include <cstddef>
#include <utility>
#include <vector>

namespace art {

using std::size_t;

class Mask {
 public:
  Mask() = default;
  Mask(int w, int h) : w_(w), h_(h), a_(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0), 0.0f) {}
  // Takes w * h coverages, row by row.
  Mask(int w, int h, std::vector<float> a) : w_(w), h_(h), a_(std::move(a)) {}

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return a_.empty(); }
  float at(int x, int y) const { return a_[size_t(y) * size_t(w_) + size_t(x)]; }
  float& at(int x, int y) { return a_[size_t(y) * size_t(w_) + size_t(x)]; }
  const float& ref(int x, int y) const { return a_[size_t(y) * size_t(w_) + size_t(x)]; }

  // Box blur repeated three times (close to a gaussian), radius in pixels.
  void Blur(int radius);
  // Same look for wide radii at a quarter of the cost: blurs a half-size copy.
  void SoftBlur(int radius);
  // Copy grown by `pad` pixels on every side, for blurs that spread outwards.
  Mask Padded(int pad) const;
  Mask Rotated180() const;
  // A 1/f-size copy with `pad` pixels (at full size) of room on every side, blurred by `radius`
  // full-size pixels: a wide soft glow or shadow without a full-size buffer. Draw it with
  // Canvas::DrawScaled.
  Mask BlurredSmall(int pad, int radius, int f) const;
  Mask Scaled(float k) const;  // bilinear resample
  Mask Doubled() const;        // twice the size, bilinear (fast path of Scaled(2))
  void Multiply(float k);

  // Bounding box of the pixels with coverage (x0, y0 inclusive; x1, y1 exclusive).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
  };
  Box Ink() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> a_;
};

}  // namespace art
