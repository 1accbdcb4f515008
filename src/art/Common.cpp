/*
 * Supplies a gold gradient, repeatable noise and painters for glossy bodies, spheres and coins.
 * The painters stack layers from back to front on the caller's canvas, so the order of their fills
 * matters. Shading is worked out per pixel from position and signed distance, and nothing is kept
 * between calls except the constant gold stops. The coin takes its metal colours from the gold
 * gradient, while the other two painters work from colours passed in.
 */
#include "art/Common.h"

namespace art {

// The six stops lie 0.2 apart. The second bright one at 0.6, between darker golds, gives the look
// of reflecting metal.
Rgba GoldAt(float t) {
  static const std::vector<Rgba> stops = {Hex(0xfff6c4), Hex(0xffd34d), Hex(0xe9a91d),
                                          Hex(0xfff0a0), Hex(0xc98a12), Hex(0x8a5a08)};
  return Ramp(stops, t);
}

// Hashes position and seed, so equal arguments give the same value on every draw. The arithmetic
// is unsigned, where overflow wraps by definition, and negative coordinates convert cleanly.
float Noise(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Maps the low 16 bits, 0 to 65535, onto -1 to 1 with both ends included.
  return float(h & 0xffff) / 32767.5f - 1.0f;
}

void DrawGlossyBody(Canvas& c, float x0, float y0, float x1, float y1, float r, BodyColours col,
                    float rimWidth, float sheen) {
  float h = y1 - y0;
  float ix0 = x0 + rimWidth, iy0 = y0 + rimWidth, ix1 = x1 - rimWidth, iy1 = y1 - rimWidth;
  // The inner radius shrinks with the inset so both corners share a centre, but stays at 1 or more
  // when the rim is wider than the radius.
  float ir = std::max(1.0f, r - rimWidth), ih = iy1 - iy0;
  // Rim: a ring in the rim colour reaching a pixel under the body, then the body inset.
  c.Fill(x0, y0, x1, y1,
         [=](float x, float y) {
           // Outer shape minus inner shape. The extra 1 lets the ring run a pixel under the body,
           // so the background cannot show through where the two soft edges meet.
           return std::max(SdBox(x, y, x0, y0, x1, y1, r), -SdBox(x, y, ix0, iy0, ix1, iy1, ir) - 1.0f);
         },
         [=](float, float y, float) { return Mix(Scale(col.rim, 1.25f), col.rim, Clamp01((y - y0) / h)); });
  // Body colour by row; only the bevel near the edge needs the distance.
  const int ry0 = std::max(0, int(iy0)), ry1 = std::min(c.height(), int(std::ceil(iy1)) + 1);
  // At least one row is allocated even if the body lies off the canvas, since the clamp in the
  // paint below needs a valid upper bound.
  std::vector<Rgba> rows(size_t(std::max(1, ry1 - ry0)));
  for (int y = ry0; y < ry1; ++y) {
    float t = Clamp01((float(y) + 0.5f - iy0) / ih);
    rows[size_t(y - ry0)] = Mix(col.light, col.dark, Smooth(0.0f, 1.0f, t));
  }
  const Rgba bevelColour = Mix(col.light, Grey(1.0f), 0.4f);
  c.Fill(ix0, iy0, ix1, iy1, [=](float x, float y) { return SdBox(x, y, ix0, iy0, ix1, iy1, ir); },
         [&](float, float y, float d) {
           const Rgba& base = rows[size_t(std::clamp(int(y) - ry0, 0, int(rows.size()) - 1))];
           // The bevel is zero at this depth anyway, so leaving early changes no pixel.
           if (d < -4.0f) return base;
           // A thin light line just inside the bottom edge reads as a bevel.
           float t = Clamp01((y - iy0) / ih);
           float bevel = Smooth(-4.0f, -1.0f, d) * Smooth(0.55f, 0.95f, t);
           return Mix(base, bevelColour, bevel * 0.6f);
         });
  // Sheen over the upper half.
  float sx0 = ix0 + ih * 0.18f, sx1 = ix1 - ih * 0.18f, sy0 = iy0 + 2.0f, sy1 = iy0 + ih * 0.48f;
  // The corner radius is capped at half the sheen's height: with ih = 100 the sheen is 46 tall, so
  // sr is at most 23.
  float sr = std::min(ir, (sy1 - sy0) * 0.5f);
  c.Fill(sx0, sy0, sx1, sy1, [=](float x, float y) { return SdBox(x, y, sx0, sy0, sx1, sy1, sr); },
         [=](float, float y, float) { return Grey(1.0f, sheen * (1.0f - Clamp01((y - sy0) / (sy1 - sy0)))); });
}

void DrawSphere(Canvas& c, float cx, float cy, float r, Rgba base) {
  // Light from the upper left, a little in front.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  c.Fill(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
         [=](float x, float y, float) {
           float nx = (x - cx) / r, ny = (y - cy) / r;
           // Edge pixels can lie slightly outside the radius, where this goes negative, hence the
           // guard before the square root.
           float nz2 = 1.0f - nx * nx - ny * ny;
           float nz = nz2 > 0 ? std::sqrt(nz2) : 0.0f;
           float diff = std::max(0.0f, nx * lx + ny * ly + nz * lz);
           // Facing the viewer, at the centre, diff is 0.70 and the shade 0.885; the sum with
           // bounce is capped at 1 so the base colour is never overdriven.
           float shade = 0.50f + 0.55f * diff;
           // Light bounced from the table lifts the lower rim.
           float bounce = Smooth(0.3f, 1.0f, ny) * (1.0f - nz) * 0.25f;
           Rgba col = Scale(base, std::min(1.0f, shade + bounce));
           // Offset from the highlight's centre, up and to the left at (-0.38, -0.42) of the
           // radius.
           float hx = nx + 0.38f, hy = ny + 0.42f;
           float shine = std::exp(-(hx * hx + hy * hy) * 22.0f);
           float rim = Smooth(0.80f, 1.0f, std::sqrt(nx * nx + ny * ny));
           col = Mix(col, Scale(base, 0.55f), rim * 0.5f);
           return Mix(col, Grey(1.0f), Clamp01(shine * 0.95f));
         });
}

void DrawCoin(Canvas& c, float cx, float cy, float r) {
  c.Fill(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
         [=](float x, float y, float) {
           float t = Clamp01(((y - cy) + (x - cx) * 0.35f) / (2 * r) + 0.5f);
           return Scale(GoldAt(0.15f + t * 0.85f), 0.85f);
         });
  float ri = r * 0.80f;
  c.Fill(cx - ri, cy - ri, cx + ri, cy + ri, [=](float x, float y) { return SdCircle(x, y, cx, cy, ri); },
         [=](float x, float y, float d) {
           float t = Clamp01(((y - cy) - (x - cx) * 0.35f) / (2 * ri) + 0.5f);
           // The face runs through the gold from 0.9 back to 0.15, against the direction of the
           // rim, which sets the two apart.
           Rgba col = GoldAt(0.9f - t * 0.75f);
           // Inner groove dark at the top, light at the bottom: the face sits lower than the rim.
           float groove = Smooth(-3.0f, 0.0f, d);
           return Mix(col, (y < cy) ? Hex(0x7a4d05) : Hex(0xfff2b0), groove * 0.7f);
         });
  auto star = StarPoints(cx, cy + r * 0.03f, r * 0.52f, r * 0.22f, 5);
  auto starSd = [star](float x, float y) { return SdPolygon(x, y, star); };
  // Sampling at x - 1.5, y - 1.5 moves the star right and down, making a shadow that must be drawn
  // before the star itself.
  c.FillSolid(cx - r, cy - r, cx + r, cy + r, [starSd](float x, float y) { return starSd(x - 1.5f, y - 1.5f); },
              WithAlpha(Hex(0x6b4304), 0.55f));
  c.Fill(cx - r, cy - r, cx + r, cy + r, starSd, [=](float, float y, float) {
    return GoldAt(Clamp01((y - (cy - r * 0.5f)) / r) * 0.6f);
  });
  float hr = r * 0.9f;
  c.Fill(cx - r, cy - r, cx + r, cy + r,
         [=](float x, float y) { return SdEllipseApprox(x, y, cx - r * 0.3f, cy - r * 0.45f, hr * 0.45f, hr * 0.22f); },
         [=](float, float, float d) { return Grey(1.0f, 0.35f * Clamp01(-d / (hr * 0.2f))); });
}

}  // namespace art
