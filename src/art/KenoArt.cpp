// Keno table pieces: ticket cell, overlays, ball, confetti, markers and the celebration burst.
#include <cmath>

#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"
#include "art/Text.h"

namespace art {

namespace {

std::shared_ptr<eng::Picture> Cell(const std::string& path) {
  const int s = 88;
  Canvas c(s, s);
  auto body = [](float x, float y) { return SdBox(x, y, 3, 2, 85, 84, 15); };
  DropShadow(c, body, 0, 2, 2, 0.45f);
  c.Fill(3, 2, 85, 84, body, [](float, float y, float d) {
    float t = Clamp01((y - 2) / 82.0f);
    Rgba face = Grey(1.0f - 0.24f * t);
    float rim = Smooth(-2.5f, -0.5f, d);  // darker hairline at the edge
    float inner = Smooth(-7.0f, -2.5f, d) * (1.0f - rim);
    face = Mix(face, Grey(t < 0.5f ? 1.0f : 0.62f), inner * 0.55f);  // bevel: light top, dark bottom
    return Mix(face, Grey(0.42f), rim * 0.8f);
  });
  return c.ToPicture(path, 24, 24, 24, 24);
}

std::shared_ptr<eng::Picture> Check(const std::string& path) {
  const int s = 72;
  Canvas c(s, s);
  auto tick = [](float x, float y, float r) {
    return std::min(SdSegment(x, y, 15, 37, 29, 51, r), SdSegment(x, y, 29, 51, 57, 19, r));
  };
  DropShadow(c, [&](float x, float y) { return tick(x, y, 9.5f); }, 1, 3, 2, 0.5f);
  c.FillSolid(0, 0, s, s, [&](float x, float y) { return tick(x, y, 9.5f); }, Grey(1.0f));
  c.Fill(0, 0, s, s, [&](float x, float y) { return tick(x, y, 6.0f); },
         [](float, float y, float) { return Mix(Hex(0x6cf06a), Hex(0x119a2c), Clamp01((y - 16) / 40.0f)); });
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> RedStar(const std::string& path) {
  const int s = 72;
  Canvas c(s, s);
  auto pts = StarPoints(36, 38, 33, 14, 5);
  auto star = [pts](float x, float y) { return SdPolygon(x, y, pts); };
  DropShadow(c, star, 1, 3, 2, 0.5f);
  c.Fill(0, 0, s, s, star, [](float, float y, float) { return GoldAt(Clamp01((y - 6) / 64.0f)); });
  c.Fill(0, 0, s, s, [&](float x, float y) { return star(x, y) + 3.5f; }, [](float x, float y, float) {
    float t = Clamp01((y - 8) / 58.0f + (x - 36) / 200.0f);
    return Mix(Hex(0xff5a4e), Hex(0xa80a12), t);
  });
  // Highlight on the upper facets.
  c.Fill(0, 0, s, s, [&](float x, float y) { return std::max(star(x, y) + 6.0f, y - 34.0f); },
         [](float, float y, float) { return Grey(1.0f, 0.30f * (1.0f - Clamp01((y - 8) / 26.0f))); });
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Ball(const std::string& path) {
  Canvas c(96, 96);
  DrawSphere(c, 48, 48, 45, Grey(1.0f));
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Confetti(const std::string& path) {
  Canvas c(16, 24);
  c.Fill(0, 0, 16, 24, [](float x, float y) { return SdBox(x, y, 1, 1, 15, 23, 2); },
         [](float x, float y, float) { return Grey(0.80f + 0.20f * Clamp01((x + y) / 30.0f)); });
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> FourX(const std::string& path) {
  const int w = 180, h = 110;
  Canvas c(w, h);
  auto body = [](float x, float y) { return SdBox(x, y, 8, 6, 172, 100, 26); };
  DropShadow(c, body, 0, 4, 4, 0.5f);
  DrawGlossyBody(c, 8, 6, 172, 100, 26, {Hex(0xff4a3d), Hex(0x8e0710), Hex(0xf4c04a)}, 5.0f);
  TextLook look;
  look.outline = 4;
  look.outlineColor = Hex(0x3d0a00);
  look.shadowDy = 4;
  look.shadowBlur = 3;
  look.shadowAlpha = 0.5f;
  PlacedText t = PlaceText("4X", Face::SansBold, 72, w * 0.5f, 53.0f, look);
  if (!t.fill.empty()) {
    const Mask::Box& ink = t.ink;
    float top = float(t.y + ink.y0), hh = float(ink.h());
    DrawTextEffects(c, t, "4X", Face::SansBold, 72, look);
    c.Draw(t.fill, t.x, t.y, [=](float, float y) { return GoldAt(Clamp01((y - top) / hh)); });
  }
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> PaytablePanel(const std::string& path) {
  const int s = 128;
  Canvas c(s, s);
  auto outer = [](float x, float y) { return SdBox(x, y, 4, 4, 124, 124, 26); };
  c.Fill(0, 0, s, s, outer, [](float, float y, float) { return GoldAt(Clamp01((y - 4) / 120.0f)); });
  c.Fill(0, 0, s, s, [&](float x, float y) { return outer(x, y) + 4.0f; }, [](float, float y, float d) {
    Rgba base = Mix(Hex(0x0b3a22, 0.92f), Hex(0x03180c, 0.94f), Clamp01((y - 8) / 112.0f));
    return Mix(base, Grey(0.0f, 0.96f), Smooth(-6.0f, 0.0f, d) * 0.6f);  // inner shadow
  });
  c.Fill(0, 0, s, s, [&](float x, float y) { return std::fabs(outer(x, y) + 11.0f) - 0.6f; },
         [](float, float, float) { return Hex(0xf2c14e, 0.35f); });
  return c.ToPicture(path, 40, 40, 40, 40);
}

// A glowing gold frame over a faint warm wash, so the row's own figures stay readable.
std::shared_ptr<eng::Picture> WinRow(const std::string& path) {
  const int w = 256, h = 48;
  Canvas c(w, h);
  auto bar = [](float x, float y) { return SdBox(x, y, 6, 6, 250, 42, 14); };
  Mask glow = ShapeMask(w, h, [&](float x, float y) { return std::abs(bar(x, y)) - 1.5f; });
  glow.Blur(3);
  c.DrawSolid(glow, 0, 0, Hex(0xffc93a), 0.9f);
  c.Fill(0, 0, w, h, bar, [](float, float y, float d) {
    Rgba wash = Mix(Hex(0xfff2c0, 0.26f), Hex(0xffd46a, 0.18f), Clamp01((y - 6) / 36.0f));
    float rim = Smooth(-3.5f, -1.0f, d);
    return Mix(wash, Hex(0xffe27a, 1.0f), rim);
  });
  return c.ToPicture(path, 24, 20, 24, 20);
}

// The badge is drawn at 448 pixels a frame (shown about 620 canvas units wide; the sizes below
// were set at 512), the rays at half that.
constexpr int kBurstSize = kCelebrationFrameSize;
constexpr float kK = float(kBurstSize) / 512.0f;
constexpr float kBurstCx = 256 * kK, kBurstCy = 262 * kK;

// The still badge and its lettering, on a canvas of just its own extent.
std::shared_ptr<eng::Picture> CelebrationBadge(const std::string& path) {
  const int* box = kCelebrationBadgeRect;
  Canvas c(box[2], box[3]);
  const float cx = kBurstCx - float(box[0]), cy = kBurstCy - float(box[1]), R = 150.0f * kK, spike = 16.0f * kK;
  // The starburst's distance, worked out once per pixel and looked up by the shadow and both
  // fills (they all sample pixel centres).
  std::vector<float> field(size_t(box[2]) * size_t(box[3]), 1e6f);
  const float ext = R + spike + 2;
  for (int y = std::max(0, int(cy - ext) - 2); y < std::min(box[3], int(cy + ext) + 2); ++y)
    for (int x = std::max(0, int(cx - ext) - 2); x < std::min(box[2], int(cx + ext) + 2); ++x) {
      float px = float(x) + 0.5f - cx, py = float(y) + 0.5f - cy;
      float v = FastAtan2(py, px) * (24.0f / (2.0f * kPi)) + 100.0f;
      float tri = std::abs(v - std::floor(v) - 0.5f) * 2.0f;
      field[size_t(y) * size_t(box[2]) + size_t(x)] = (Len(px, py) - (R + spike * (1.0f - tri))) * 0.9f;
    }
  auto burst = [&field, box](float x, float y) {
    int ix = int(x), iy = int(y);
    if (ix < 0 || iy < 0 || ix >= box[2] || iy >= box[3]) return 1e6f;
    return field[size_t(iy) * size_t(box[2]) + size_t(ix)];
  };
  DropShadow(c, cx - ext, cy - ext, cx + ext, cy + ext, burst, 0, 8 * kK, int(std::lround(8 * kK)), 0.45f);
  c.Fill(cx - ext, cy - ext, cx + ext, cy + ext, burst,
         [=](float, float y, float) { return GoldAt(Clamp01((y - (cy - R)) / (2 * R))); });
  c.Fill(cx - R, cy - R, cx + R, cy + R, [&](float x, float y) { return burst(x, y) + 9.0f * kK; },
         [=](float x, float y, float) {
           float d = Len(x - cx, y - cy) / R;
           return Mix(Hex(0xff4d2e), Hex(0x9c0613), Smooth(0.1f, 1.1f, d));
         });
  // The lettering's masks are made next: the field is done with, so it goes first.
  std::vector<float>().swap(field);
  TextLook look;
  auto px = [](float v) { return int(std::lround(v * kK)); };
  look.outline = px(6);
  look.outlineColor = Hex(0x5a0508);
  look.shadowDy = px(6);
  look.shadowBlur = px(4);
  look.shadowAlpha = 0.6f;
  look.glowRadius = px(10);
  look.glowColor = Hex(0xfff1a0);
  look.glowStrength = 0.6f;
  // Sizes fixed (about 280 and 325 pixels wide at 512) rather than measured, to save passes.
  struct Line {
    const char* text;
    float y;
    int size;
  };
  const Line lines[2] = {{"FREE", 220.0f * kK - float(box[1]), px(104)}, {"GAMES", 310.0f * kK - float(box[1]), px(80)}};
  for (const auto& [text, y, size] : lines) {
    PlacedText t = PlaceText(text, Face::SansBold, size, cx, y, look);
    if (t.fill.empty()) continue;
    const Mask::Box& ink = t.ink;
    float top = float(t.y + ink.y0), h = float(ink.h());
    DrawTextEffects(c, t, text, Face::SansBold, size, look);
    c.Draw(t.fill, t.x, t.y, [=](float, float py) { return GoldAt(Clamp01((py - top) / h) * 0.8f); });
  }
  return c.ToPicture(path);
}

// The ray frames, in their own pixels: half the badge's.
constexpr int kRaySize = kBurstSize / 2;
constexpr float kRayK = kK / 2;
constexpr float kRayCx = kBurstCx / 2, kRayCy = kBurstCy / 2;

// Where every pixel sits around the burst's centre, as table indices shared by all frames.
constexpr int kRayAngles = 1024, kRayRadii = 1024;
constexpr float kRayReach = 254.0f * kRayK;
struct RayGeometry {
  std::vector<uint16_t> angle, radius;  // radius index kRayRadii means outside the rays
  RayGeometry() : angle(size_t(kRaySize) * kRaySize), radius(size_t(kRaySize) * kRaySize) {
    for (int y = 0; y < kRaySize; ++y)
      for (int x = 0; x < kRaySize; ++x) {
        size_t i = size_t(y) * kRaySize + size_t(x);
        float dx = float(x) + 0.5f - kRayCx, dy = float(y) + 0.5f - kRayCy, d2 = dx * dx + dy * dy;
        radius[i] = uint16_t(std::min(kRayRadii, int(d2 / (kRayReach * kRayReach) * kRayRadii)));
        angle[i] = uint16_t(std::clamp(int((FastAtan2(dy, dx) / kPi + 1.0f) * 0.5f * kRayAngles), 0, kRayAngles));
      }
  }
};

// The ray geometry is kept while a set of frames is being made and let go once every frame has
// been: the frames are held by whoever shows them, the geometry is not.
struct CelebrationPieces {
  std::shared_ptr<const RayGeometry> geo;
  unsigned made = 0;  // a bit per frame made since the geometry was built
};

std::shared_ptr<eng::Picture> Celebration(const std::string& path, int frame) {
  static CelebrationPieces pieces;
  if (!pieces.geo) pieces.geo = std::make_shared<const RayGeometry>();
  const auto geoHold = pieces.geo;
  const RayGeometry& geo = *geoHold;
  pieces.made |= 1u << frame;
  if (pieces.made == (1u << kCelebrationFrameCount) - 1) pieces = {};
  const float phase = float(frame) / float(kCelebrationFrameCount);
  // Rays turn by one ray spacing over the loop and breathe a little.
  constexpr int kRays = 16;
  const float turn = phase * 2.0f * kPi / float(kRays);
  const float breathe = 0.80f + 0.12f * std::sin(phase * 2.0f * kPi);
  std::vector<float> ray(kRayAngles + 1), fall(kRayRadii + 1);
  std::vector<Rgba> tone(kRayRadii + 1);
  for (int i = 0; i <= kRayAngles; ++i) {
    float a = (float(i) / kRayAngles * 2.0f - 1.0f) * kPi - turn;
    ray[size_t(i)] = Smooth(0.35f, 0.85f, 0.5f + 0.5f * std::cos(a * float(kRays)));
  }
  for (int i = 0; i < kRayRadii; ++i) {
    float dist = std::sqrt(float(i) / kRayRadii) * kRayReach;
    fall[size_t(i)] = Smooth(kRayReach, 120.0f * kRayK, dist) * breathe * Coverage(dist - kRayReach);
    tone[size_t(i)] = Mix(Hex(0xfff0a0), Hex(0xffb52e), dist / kRayReach);
  }
  Canvas c(kRaySize, kRaySize);
  uint32_t* out = c.pixels();
  for (size_t i = 0; i < size_t(kRaySize) * kRaySize; ++i) {
    if (geo.radius[i] >= kRayRadii) continue;
    float a = ray[geo.angle[i]] * fall[geo.radius[i]];
    if (a <= 0.003f) continue;
    const Rgba& t = tone[geo.radius[i]];
    // The ray colour at alpha a, premultiplied.
    float s = a * 255.0f;
    uint32_t r = std::min(255u, uint32_t(t.r * s + 0.5f));
    uint32_t g = std::min(255u, uint32_t(t.g * s + 0.5f));
    uint32_t bl = std::min(255u, uint32_t(t.b * s + 0.5f));
    uint32_t al = std::min(255u, uint32_t(s + 0.5f));
    out[i] = r | (g << 8) | (bl << 16) | (al << 24);
  }
  // Sparkles circling the badge, twinkling out of step.
  for (int i = 0; i < 6; ++i) {
    float a = float(i) * 2.0f * kPi / 6.0f + phase * 2.0f * kPi / 6.0f;
    float tw = 0.5f + 0.5f * std::sin((phase + float(i) * 0.37f) * 2.0f * kPi);
    float sx = kRayCx + std::cos(a) * 205.0f * kRayK, sy = kRayCy + std::sin(a) * 205.0f * kRayK,
          r = (10.0f + 12.0f * tw) * kRayK;
    auto pts = StarPoints(sx, sy, r, r * 0.18f, 4);
    c.Fill(sx - r, sy - r, sx + r, sy + r, [pts](float x, float y) { return SdPolygon(x, y, pts); },
           [=](float, float, float) { return Grey(1.0f, 0.4f + 0.6f * tw); });
  }
  return c.ToPicture(path);
}
}  // namespace

void AddKenoArt(PictureTable& t) {
  t[kTicketCell] = Cell;
  t[kCheckMark] = Check;
  t[kRedStar] = RedStar;
  t[kBall] = Ball;
  t[kConfetti] = Confetti;
  t[kFourX] = FourX;
  t[kPaytablePanel] = PaytablePanel;
  t[kWinRow] = WinRow;
  t[kCelebrationBadge] = CelebrationBadge;
  for (int i = 0; i < kCelebrationFrameCount; ++i)
    t[kCelebrationFrames[i]] = [i](const std::string& path) { return Celebration(path, i); };
}

}  // namespace art
