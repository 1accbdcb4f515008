/*
 * Measures signed distance to polygons, builds star outlines as the same flat x, y list so they
 * can be passed straight in, and approximates atan2 with a polynomial.
 */
#include "art/Shapes.h"

#include <algorithm>

namespace art {

float SdPolygon(float x, float y, const std::vector<float>& v) {
  size_t n = v.size() / 2;
  float d = 1e30f, s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
    float wx = x - v[2 * i], wy = y - v[2 * i + 1];
    float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // Flips the sign for each edge that crosses this point's row on one side, so an odd count ends
    // negative, inside. Testing >= against < counts a shared vertex once.
    bool c1 = y >= v[2 * i + 1], c2 = y < v[2 * j + 1], c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<float> StarPoints(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<float> v;
  v.reserve(size_t(points) * 4);
  for (int i = 0; i < points * 2; ++i) {
    float a = turn - kPi / 2 + float(i) * kPi / float(points);
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back(cx + r * std::cos(a));
    v.push_back(cy + r * std::sin(a));
  }
  return v;
}

float FastAtan2(float y, float x) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float mx = std::max(ax, ay), mn = std::min(ax, ay);
  if (mx <= 0.0f) return 0.0f;
  float a = mn / mx, s = a * a;
  float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
  // The folding is undone in this order: y 1, x -1 gives about 0.785, then pi minus that, 2.356.
  if (ay > ax) r = 1.57079637f - r;
  if (x < 0) r = 3.14159274f - r;
  if (y < 0) r = -r;
  return r;
}

}  // namespace art
