// The logo of the splash screen and the lobby's game banner.
#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"
#include "art/Text.h"

namespace art {

namespace {

// Four-pointed sparkle.
void Sparkle(Canvas& c, float cx, float cy, float r, float alpha) {
  // A Fill takes a signed distance, negative inside the shape, and a paint that receives the point
  // and that distance. The star's second radius is r * 0.16, which keeps the four points thin.
  auto pts = StarPoints(cx, cy, r, r * 0.16f, 4);
  c.Fill(cx - r, cy - r, cx + r, cy + r, [pts](float x, float y) { return SdPolygon(x, y, pts); },
         [=](float x, float y, float) {
           // d is 0 at the centre and 1 at the tips, so the opacity falls from alpha to 0.4 *
           // alpha along each point.
           float d = Len(x - cx, y - cy) / r;
           return Grey(1.0f, alpha * (1.0f - d * 0.6f));
         });
  // A warm round halo over the middle. Its opacity reaches zero exactly at its radius, r * 0.5, so
  // the disc shows no edge.
  c.Fill(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return SdCircle(x, y, cx, cy, r * 0.5f); },
         [=](float x, float y, float) {
           float d = Len(x - cx, y - cy) / (r * 0.5f);
           return Hex(0xfff6d0, alpha * 0.5f * (1.0f - d));
         });
}

// Gold title text with a dark stroke, warm glow and drop shadow.
PlacedText GoldTitle(Canvas& c, const std::string& s, Face face, int size, float cx, float cy, int outline,
                     int glow, float shadow) {
  TextLook look;
  look.outline = outline;
  look.outlineColor = Hex(0x3d2200);
  look.glowRadius = glow;
  look.glowColor = Hex(0xffc940);
  look.glowStrength = 0.85f;
  // The shadow drops two pixels further than the stroke is wide, so it shows below it. When a glow
  // is also on, DrawTextEffects blurs both with the larger radius: the banner's outline of 5 with
  // a glow of 12 gives a shadow 7 pixels down, blurred by 12.
  look.shadowDy = outline + 2;
  look.shadowBlur = outline;
  look.shadowAlpha = shadow;
  PlacedText t = PlaceText(s, face, size, cx, cy, look);
  // Leaving here also keeps the division by the ink height h below from meeting an empty box.
  if (t.fill.empty()) return t;
  const Mask::Box& ink = t.ink;
  float top = float(t.y + ink.y0), h = float(ink.h());
  DrawTextEffects(c, t, s, face, size, look);
  // One gold tone per mask row, worked out once instead of for each pixel. The gradient spans the
  // ink, not the whole mask, so the letters use its full range; rows outside the ink clamp to the
  // end tones. The paint turns a canvas y back into a row by subtracting t.y.
  std::vector<Rgba> rows(size_t(t.fill.height()));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = GoldAt(Clamp01((float(t.y) + float(i) + 0.5f - top) / h));
  c.Draw(t.fill, t.x, t.y, [&rows, &t](float, float y) { return rows[size_t(int(y) - t.y)]; });
  // A thin light edge along the top of every letter: where the letter starts below a gap.
  const Mask& f = t.fill;
  // Compares each pixel's coverage with the one three rows up, hence the start at 3. Just under a
  // top edge that is 1 - 0 = 1, blended at 0.8; deeper inside it is 1 - 1 = 0, and at a bottom
  // edge it is negative and skipped.
  for (int y = 3; y < f.height(); ++y) {
    int py = t.y + y;
    // The mask may hang over the canvas, so rows here and columns below are clipped before Blend.
    if (py < 0 || py >= c.height()) continue;
    for (int x = 0; x < f.width(); ++x) {
      float e = f.at(x, y) - f.at(x, y - 3);
      int px = t.x + x;
      if (e > 0.0f && px >= 0 && px < c.width()) c.Blend(px, py, Hex(0xfffbe8), e * 0.8f);
    }
  }
  return t;
}

std::shared_ptr<eng::Picture> Logo(const std::string& path) {
  const int w = 900, h = 340;
  Canvas c(w, h);
  // A fixed size (about 780 pixels wide) spares a measuring pass on the first frame's path.
  PlacedText t = GoldTitle(c, "KENO", Face::SansBold, 244, w * 0.5f, 150.0f, 8, 20, 0.0f);
  // Ornament: a gold rule with a diamond under the title.
  const float ry = 296.0f;
  c.Fill(120, ry - 3, 780, ry + 3, [=](float x, float y) { return SdSegment(x, y, 130, ry, 770, ry, 1.6f); },
         [=](float x, float, float) {
           // f is 1 at the middle and about 0.03 at the ends of the rule. The rule is at full
           // strength within 132 pixels of the centre, where f is at least 0.6, and fades out
           // beyond.
           float f = 1.0f - std::fabs(x - w * 0.5f) / 330.0f;
           return WithAlpha(GoldAt(0.3f), Smooth(0.0f, 0.6f, f));
         });
  // Flat x, y pairs in the order top, right, bottom, left. It is drawn after the rule so that it
  // covers the rule's middle.
  std::vector<float> diamond = {w * 0.5f, ry - 14, w * 0.5f + 14, ry, w * 0.5f, ry + 14, w * 0.5f - 14, ry};
  c.Fill(w * 0.5f - 16, ry - 16, w * 0.5f + 16, ry + 16, [&](float x, float y) { return SdPolygon(x, y, diamond); },
         [=](float, float y, float) { return GoldAt(Clamp01((y - ry + 14) / 28.0f)); });
  // Sparkles are placed by fractions of the ink box, so they follow the letters if the title's
  // size or position changes. With no title they are left out, but the ornament stays.
  if (!t.fill.empty()) {
    const Mask::Box& ink = t.ink;
    float x0 = float(t.x + ink.x0), y0 = float(t.y + ink.y0);
    Sparkle(c, x0 + ink.w() * 0.12f, y0 + 10, 26, 0.95f);
    Sparkle(c, x0 + ink.w() * 0.63f, y0 + ink.h() * 0.62f, 18, 0.8f);
    Sparkle(c, x0 + ink.w() * 0.97f, y0 + 18, 22, 0.9f);
  }
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> BannerKeno(const std::string& path) {
  const int w = 560, h = 320;
  const float m = 10.0f, r = 30.0f;
  Canvas c(w, h);
  auto body = [=](float x, float y) { return SdBox(x, y, m, m, w - m, h - m, r); };
  DropShadow(c, body, 0, 6, 6, 0.55f);
  DrawGlossyBody(c, m, m, w - m, h - m, r, {Hex(0xa3163a), Hex(0x3a0614), Hex(0xe3a92c)}, 6.0f, 0.10f);
  // Light rays from behind the title, kept inside the body; angle and distance from tables.
  const float ox = w * 0.5f, oy = h * 0.36f;
  // Tables replace a cosine, a square root and an exponential per pixel. Each has one extra entry
  // because the top index itself can be reached.
  constexpr int kAngles = 1024, kRadii = 1024;
  constexpr float kMaxD2 = 400.0f * 400.0f;
  std::vector<float> ray(kAngles + 1), fall(kRadii + 1);
  // Entry i stands for the angle running from -pi to pi. The whole number 14 gives 14 rays and
  // makes both ends of the table agree, so no seam shows on the left.
  for (int i = 0; i <= kAngles; ++i)
    ray[size_t(i)] = Smooth(0.5f, 0.9f, 0.5f + 0.5f * std::cos((float(i) / kAngles * 2.0f - 1.0f) * kPi * 14.0f));
  // Indexed by squared distance, so the lookup needs no square root. At 200 pixels the index is
  // 40000 * 1024 / 160000 = 256, and the strength about 0.074.
  for (int i = 0; i <= kRadii; ++i) fall[size_t(i)] = 0.16f * std::exp(-std::sqrt(float(i) / kRadii * kMaxD2) / 260.0f);
  const Rgba rayColour = Hex(0xffd56b);
  // The inset of 6 is also taken off the corner radius, which keeps the rays' corners concentric
  // with the body's.
  c.Fill(m + 6, m + 6, w - m - 6, h - m - 6, [=](float x, float y) { return SdBox(x, y, m + 6, m + 6, w - m - 6, h - m - 6, r - 6); },
         [&](float x, float y, float) {
           float dx = x - ox, dy = y - oy;
           int ai = std::clamp(int((FastAtan2(dy, dx) / kPi + 1.0f) * 0.5f * kAngles), 0, kAngles);
           int di = std::min(kRadii, int((dx * dx + dy * dy) * (kRadii / kMaxD2)));
           return WithAlpha(rayColour, ray[size_t(ai)] * fall[size_t(di)]);
         });
  GoldTitle(c, "KENO", Face::SansBold, 118, w * 0.5f, 112.0f, 5, 12, 0.55f);
  struct BallLook {
    float x;
    uint32_t colour;
    const char* number;
  };
  // Centres are 100 apart and the radius is 40, leaving 20 pixels between neighbours.
  const BallLook balls[] = {{w * 0.5f - 150, 0xe8262b, "7"}, {w * 0.5f - 50, 0x2b6fe8, "23"},
                            {w * 0.5f + 50, 0xf2c12e, "42"}, {w * 0.5f + 150, 0x27b856, "80"}};
  const float by = 232.0f, br = 40.0f;
  for (const auto& b : balls) {
    // Contact shadow, drawn before its ball: the ellipse spans y 262 to 278 and the ball ends at
    // 272, so mainly the lower rim remains visible.
    c.Fill(b.x - br, by + br - 12, b.x + br, by + br + 12,
           [=](float x, float y) { return SdEllipseApprox(x, y, b.x, by + br - 2, br * 0.9f, 8.0f); },
           [](float, float, float d) { return Grey(0.0f, 0.45f * Clamp01(-d / 6.0f)); });
    DrawSphere(c, b.x, by, br, Hex(b.colour));
    c.FillSolid(b.x - 24, by - 24, b.x + 24, by + 24, [=](float x, float y) { return SdCircle(x, y, b.x, by, 22.0f); },
                Grey(0.98f));
    DrawTextSolid(c, b.number, Face::SansBold, 26, b.x, by, Grey(0.08f));
  }
  return c.ToPicture(path);
}
}  // namespace

// Only registers the makers; drawing happens when an entry is called with its path.
void AddTitleArt(PictureTable& t) {
  t[kLogo] = Logo;
  t[kLobbyBannerKeno] = BannerKeno;
}

}  // namespace art
