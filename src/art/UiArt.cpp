// Buttons, panels, overlays and icons shared by every screen.
#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"

namespace art {

namespace {

// The body stops at y 86 of 96, which leaves room below for the shadow's offset of 4 and its blur.
std::shared_ptr<eng::Picture> Button(const std::string& path, BodyColours col) {
  const int w = 240, h = 96;
  Canvas c(w, h);
  auto body = [](float x, float y) { return SdBox(x, y, 6, 4, 234, 86, 30); };
  DropShadow(c, body, 0, 4, 3, 0.5f);
  DrawGlossyBody(c, 6, 4, 234, 86, 30, col, 3.0f);
  // The margins take in the rounded corners: the left one ends at x 6 + 30 = 36, inside 44, and
  // the bottom one starts at y 86 - 30 = 56, just where the lower 40 rows begin. Check them again
  // if the box or radius changes.
  return c.ToPicture(path, 44, 40, 44, 40);
}

// Builds both panel styles from one distance function, painted from the outside in: rim, face,
// then a thin inner line.
std::shared_ptr<eng::Picture> Panel(const std::string& path, bool white) {
  const int s = 160;
  Canvas c(s, s);
  auto outer = [](float x, float y) { return SdBox(x, y, 8, 6, 152, 150, 32); };
  DropShadow(c, outer, 0, 4, 4, 0.5f);
  c.Fill(0, 0, s, s, outer, [white](float, float y, float) {
    float t = Clamp01((y - 6) / 144.0f);
    return white ? Grey(0.92f - 0.25f * t) : GoldAt(t);
  });
  // Adding 5 to the distance shrinks the shape by 5 pixels on each side, so that much of the rim
  // stays visible. The face then runs from y 11 to 145, which is where 11 and 134 come from.
  c.Fill(0, 0, s, s, [&](float x, float y) { return outer(x, y) + 5.0f; }, [white](float, float y, float d) {
    float t = Clamp01((y - 11) / 134.0f);
    Rgba base = white ? Grey(1.0f - 0.12f * t) : Mix(Hex(0x105a34, 0.97f), Hex(0x052a16, 0.97f), t);
    // d is the shrunken shape's distance: the edge tone is mixed in by half at the face's border
    // and fades to nothing 7 pixels inside.
    return Mix(base, white ? Grey(0.7f) : Grey(0.0f, 0.97f), Smooth(-7.0f, 0.0f, d) * 0.5f);
  });
  c.Fill(0, 0, s, s, [&](float x, float y) { return std::fabs(outer(x, y) + 13.0f) - 0.7f; },
         [white](float, float, float) { return white ? Grey(0.6f, 0.6f) : Hex(0xf2c14e, 0.45f); });
  return c.ToPicture(path, 48, 48, 48, 48);
}

std::shared_ptr<eng::Picture> PanelInset(const std::string& path) {
  const int w = 96, h = 64;
  Canvas c(w, h);
  auto box = [](float x, float y) { return SdBox(x, y, 2, 2, 94, 62, 14); };
  c.Fill(0, 0, w, h, box, [](float, float y, float d) {
    Rgba base = Hex(0x021a0d, 0.88f);
    // The edges are given in reverse, so the first factor is 1 at y 2 and 0 from y 10 down. The
    // product keeps the shade to places both near the top and near the border, which makes the box
    // look sunken.
    float topShade = Smooth(10.0f, 2.0f, y) * Smooth(-8.0f, -1.0f, d);
    base = Mix(base, Grey(0.0f, 0.95f), topShade * 0.7f);
    // The counterpart at the bottom: a gold light within 2.5 pixels of the border, growing from y
    // 40 to 62.
    float bottomLight = Smooth(-2.5f, -0.5f, d) * Smooth(40.0f, 62.0f, y);
    return Mix(base, Hex(0xf2c14e, 0.9f), bottomLight * 0.45f);
  });
  return c.ToPicture(path, 20, 20, 20, 20);
}

std::shared_ptr<eng::Picture> Dim(const std::string& path) {
  const int w = 480, h = 270;
  Canvas c(w, h);
  c.FillAll([](float x, float y) {
    // Scaling x and y separately makes the vignette an ellipse that fits the frame. Opacity is
    // 0.62 near the middle and 0.82 in the corners, where the distance is about 1.41.
    float dx = (x - 240) / 240, dy = (y - 135) / 135;
    return Grey(0.0f, 0.62f + 0.2f * Smooth(0.3f, 1.4f, std::sqrt(dx * dx + dy * dy)));
  });
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Glow(const std::string& path) {
  Canvas c(128, 128);
  c.FillAll([](float x, float y) {
    float r = Len(x - 64, y - 64) / 63.0f;
    // The squared term reaches zero smoothly at radius 63, just inside the picture's edge. Without
    // the test for r >= 1 it would grow again in the corners. The centre is 0.6 + 0.4 = 1, and
    // halfway out it is about 0.16.
    float a = r >= 1 ? 0.0f : (1 - r) * (1 - r) * (0.6f + 0.4f * std::exp(-r * r * 10));
    return Grey(1.0f, a);
  });
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Coin(const std::string& path) {
  Canvas c(96, 96);
  DropShadow(c, [](float x, float y) { return SdCircle(x, y, 48, 47, 43); }, 0, 3, 2, 0.5f);
  DrawCoin(c, 48, 47, 43);
  return c.ToPicture(path);
}

// White icon with a soft shadow, shaded slightly so a tint still shows form.
template <class Sdf>
std::shared_ptr<eng::Picture> WhiteIcon(const std::string& path, Sdf sdf) {
  // The one sdf shapes both shadow and icon. It must work in this 72 by 72 space and be negative
  // inside.
  Canvas c(72, 72);
  DropShadow(c, sdf, 0, 2, 2, 0.45f);
  c.Fill(0, 0, 72, 72, sdf, [](float, float y, float) { return Grey(1.0f - 0.18f * Clamp01((y - 8) / 56.0f)); });
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Close(const std::string& path) {
  Canvas c(72, 72);
  DropShadow(c, [](float x, float y) { return SdCircle(x, y, 36, 35, 31); }, 0, 2, 2, 0.5f);
  // The gold disc of radius 31 lies under a red one of 27, leaving a 4 pixel rim.
  c.Fill(0, 0, 72, 72, [](float x, float y) { return SdCircle(x, y, 36, 35, 31); },
         [](float, float y, float) { return GoldAt(Clamp01((y - 4) / 62.0f)); });
  c.Fill(0, 0, 72, 72, [](float x, float y) { return SdCircle(x, y, 36, 35, 27); },
         [](float, float y, float) { return Mix(Hex(0xff5b4d), Hex(0x9c0a12), Clamp01((y - 8) / 54.0f)); });
  c.Fill(0, 0, 72, 72, [](float x, float y) { return SdEllipseApprox(x, y, 36, 20, 19, 9); },
         [](float, float, float d) { return Grey(1.0f, 0.3f * Clamp01(-d / 5.0f)); });
  auto cross = [](float x, float y) {
    return std::min(SdSegment(x, y, 25, 24, 47, 46, 4.5f), SdSegment(x, y, 47, 24, 25, 46, 4.5f));
  };
  // Sampling at y - 1.5 moves the cross down by 1.5, giving a dark copy that must be drawn before
  // the white one.
  c.FillSolid(0, 0, 72, 72, [&](float x, float y) { return cross(x, y - 1.5f); }, Grey(0.0f, 0.35f));
  c.FillSolid(0, 0, 72, 72, cross, Grey(1.0f));
  return c.ToPicture(path);
}

float GearSd(float x, float y) {
  float dx = x - 36, dy = y - 35;
  float r = Len(dx, dy);
  float a = FastAtan2(dy, dx);
  // Eight teeth: the outer radius swings between 24 in the gaps and 30.5 at the teeth, and the
  // narrow Smooth range makes the flanks steep.
  float teeth = Smooth(-0.25f, 0.25f, std::cos(a * 8.0f));
  float outer = r - (24.0f + 6.5f * teeth);
  // The maximum cuts a hole of radius 9.5 from the middle. With a radius that depends on the
  // angle, outer is not a true distance, so it is scaled down.
  return std::max(outer * 0.85f, 9.5f - r);
}

float VideoSd(float x, float y) {
  // The absolute value keeps only the box's outline, 5 pixels thick; the triangle is then joined
  // by the minimum.
  float frame = std::fabs(SdBox(x, y, 10, 16, 62, 56, 9)) - 2.5f;
  std::vector<float> tri = {30, 26, 47, 36, 30, 46};
  return std::min(frame, SdPolygon(x, y, tri) - 1.5f);
}

float HomeSd(float x, float y) {
  static const std::vector<float> roof = {36, 10, 64, 36, 8, 36};
  float shape = std::min(SdPolygon(x, y, roof) - 1.5f, SdBox(x, y, 16, 33, 56, 62, 3));
  float door = SdBox(x, y, 30, 44, 42, 63, 2);
  // Subtracts the door: at (36, 55) door is -6, so the result is at least 6, outside. The door
  // runs to y 63, past the wall's end at 62, so no sliver is left under it.
  return std::max(shape, -door);
}

std::shared_ptr<eng::Picture> Gift(const std::string& path) {
  Canvas c(72, 72);
  auto box = [](float x, float y) { return SdBox(x, y, 12, 30, 60, 64, 4); };
  auto lid = [](float x, float y) { return SdBox(x, y, 8, 22, 64, 34, 4); };
  // Box and lid overlap, so their union casts a single shadow instead of two that would darken
  // each other.
  DropShadow(c, [&](float x, float y) { return std::min(box(x, y), lid(x, y)); }, 0, 2, 2, 0.5f);
  auto red = [](float, float y, float) { return Mix(Hex(0xff5b4d), Hex(0xa10c14), Clamp01((y - 22) / 42.0f)); };
  c.Fill(0, 0, 72, 72, box, red);
  c.Fill(0, 0, 72, 72, lid, [](float, float y, float) { return Mix(Hex(0xff7a6a), Hex(0xc4141c), Clamp01((y - 22) / 12.0f)); });
  // Ribbon, bow and knot share this gradient over the icon's height, so their tones match where
  // they meet.
  auto gold = [](float, float y, float) { return GoldAt(Clamp01((y - 6) / 60.0f)); };
  c.Fill(0, 0, 72, 72, [](float x, float y) { return SdBox(x, y, 31, 22, 41, 64, 1); }, gold);
  // Bow: two loops and a knot.
  c.Fill(0, 0, 72, 72, [](float x, float y) {
    // Each loop is an ellipse's outline 4.4 pixels thick. The two mirror each other about x 36 and
    // meet there, under the knot drawn next.
    float l = std::fabs(SdEllipseApprox(x, y, 27, 15, 9, 6)) - 2.2f;
    float r = std::fabs(SdEllipseApprox(x, y, 45, 15, 9, 6)) - 2.2f;
    return std::min(l, r);
  }, gold);
  c.Fill(0, 0, 72, 72, [](float x, float y) { return SdCircle(x, y, 36, 19, 4.5f); }, gold);
  return c.ToPicture(path);
}
}  // namespace

void AddUiArt(PictureTable& t) {
  // The stored maker holds the colours by value, since it is called long after this function has
  // returned. The table reference is used only during registration.
  auto button = [&t](const char* path, BodyColours col) {
    t[path] = [col](const std::string& p) { return Button(p, col); };
  };
  button(kButtonGold, {Hex(0xffe480), Hex(0xc47d0a), Hex(0x7a4700)});
  button(kButtonGreen, {Hex(0x74e27c), Hex(0x157528), Hex(0x0a4516)});
  button(kButtonRed, {Hex(0xff7a6b), Hex(0xae1219), Hex(0x66080c)});
  button(kButtonBlue, {Hex(0x72c0ff), Hex(0x1a4db5), Hex(0x0c2866)});
  button(kButtonWhite, {Grey(1.0f), Grey(0.74f), Grey(0.45f)});
  // Table entries take just a path, so a small lambda fixes the style.
  t[kPanel] = [](const std::string& p) { return Panel(p, false); };
  t[kPanelWhite] = [](const std::string& p) { return Panel(p, true); };
  t[kPanelInset] = PanelInset;
  t[kDimOverlay] = Dim;
  t[kGlow] = Glow;
  t[kCoinIcon] = Coin;
  t[kIconClose] = Close;
  t[kIconGear] = [](const std::string& p) { return WhiteIcon(p, GearSd); };
  t[kIconVideo] = [](const std::string& p) { return WhiteIcon(p, VideoSd); };
  t[kIconHome] = [](const std::string& p) { return WhiteIcon(p, HomeSd); };
  t[kIconGift] = Gift;
}

}  // namespace art
