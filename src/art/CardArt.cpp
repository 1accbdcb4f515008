// Poker card faces, the wild-deuce faces, the joker and the card back.
#include <map>
#include <tuple>

#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"
#include "art/Text.h"

namespace art {

namespace {
constexpr int kW = 240, kH = 336;
// Edges of the card body inside the canvas: 3 pixels stay free at each side, 2 above and 4 below,
// which leaves room for the soft shadow that Blank draws under it.
constexpr float kX0 = 3, kY0 = 2, kX1 = 237, kY1 = 332, kR = 16;

// The values index kSuitGlyph and also match the order of the suits table in AddCardArt, so
// reordering them means changing both.
enum Suit { kClub, kDiamond, kHeart, kSpade };
const char* const kSuitGlyph[4] = {"\u2663", "\u2666", "\u2665", "\u2660"};
const char* const kRankText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

bool IsRed(int suit) { return suit == kDiamond || suit == kHeart; }
Rgba InkLight(int suit) { return IsRed(suit) ? Hex(0xe8243a) : Hex(0x34343a); }
Rgba InkDark(int suit) { return IsRed(suit) ? Hex(0xa00a1c) : Hex(0x050507); }

// A glyph upright and turned, with their ink boxes; reused across pips and cards.
struct Glyphs {
  Mask up, turned;
  // Ink boxes are measured separately for both orientations, because a glyph need not sit in the
  // middle of its mask and turning it moves the ink.
  Mask::Box upInk, turnedInk;
  bool empty() const { return up.empty(); }
};

// Renders each text, face and size once and keeps it for the life of the program. Callers hold
// several returned references at a time, which works because std::map never moves its nodes on
// insertion; a vector or a rehashing container with inline values would break that. An empty
// result is cached as well, so a missing glyph is not rendered again.
const Glyphs& Glyph(const std::string& s, Face face, int size) {
  static std::map<std::tuple<std::string, int, int>, Glyphs> cache;
  auto key = std::make_tuple(s, int(face), size);
  auto it = cache.find(key);
  if (it == cache.end()) {
    Glyphs g;
    g.up = TextMask(s, face, size);
    g.turned = g.up.Rotated180();
    g.upInk = g.up.Ink();
    g.turnedInk = g.turned.Ink();
    it = cache.emplace(key, std::move(g)).first;
  }
  return it->second;
}

// Draws a glyph centred (by ink) at (cx, cy), upright or turned half way, with a vertical
// gradient from light to dark across its ink.
void Stamp(Canvas& c, const Glyphs& g, float cx, float cy, bool turned, Rgba light, Rgba dark) {
  if (g.empty()) return;
  const Mask& use = turned ? g.turned : g.up;
  const Mask::Box& ink = turned ? g.turnedInk : g.upInk;
  // Centring uses the ink, not the mask: with ink from 4 to 30 and cx = 29, x becomes 29 - 17 =
  // 12, so the ink covers 16 to 42 around 29.
  int x = int(std::lround(cx - float(ink.x0 + ink.x1) * 0.5f));
  int y = int(std::lround(cy - float(ink.y0 + ink.y1) * 0.5f));
  // The height is kept at 1 or more because the gradient divides by it.
  float top = float(y + ink.y0), h = float(std::max(1, ink.h()));
  c.Draw(use, x, y, [=](float, float py) {
    float t = Clamp01((py - top) / h);
    // For a turned glyph the gradient is flipped too, so the light end stays at the glyph's own
    // top, which now points down.
    return Mix(light, dark, turned ? 1.0f - t : t);
  });
}

// The plain card every face starts from, drawn once.
void Blank(Canvas& c) {
  static const Canvas blank = [] {
    Canvas b(kW, kH);
    auto shape = [](float x, float y) { return SdBox(x, y, kX0, kY0, kX1, kY1, kR); };
    DropShadow(b, shape, 0, 1.5f, 1, 0.45f);
    b.Fill(0, 0, kW, kH, shape, [](float x, float y, float d) {
      Rgba face = Mix(Hex(0xffffff), Hex(0xf0ede4), Clamp01((y + x * 0.3f) / 400.0f));
      // The edge darkens to grey over the last pixels: nothing at 2 pixels inside, full grey from
      // 0.3 pixels inside outwards.
      return Mix(face, Grey(0.45f), Smooth(-2.0f, -0.3f, d));
    });
    return b;
  }();
  c = blank;
}

// Rank and suit in the top-left corner and, turned, in the bottom-right one.
void Corners(Canvas& c, const std::string& rank, int suit, Rgba light, Rgba dark) {
  bool ten = rank == "10";
  // "10" is the one rank with two characters, so it gets a condensed face and a smaller size to
  // fit the same corner.
  const Glyphs& r = Glyph(rank, ten ? Face::SansCondensedBold : Face::SansBold, ten ? 40 : 44);
  const Glyphs& s = Glyph(kSuitGlyph[suit], Face::SansBold, 34);
  const float rx = 29, ry = 33, sy = 72;
  Stamp(c, r, rx, ry, false, light, dark);
  Stamp(c, s, rx, sy, false, light, dark);
  // The second pair is the first mirrored through the card's centre: (29, 33) becomes (211, 303).
  Stamp(c, r, kW - rx, kH - ry, true, light, dark);
  Stamp(c, s, kW - rx, kH - sy, true, light, dark);
}

// Lays out the pips for counts 2 to 10; another count draws none. Each pip has a column x and a
// fraction f of the way from the top row to the bottom row, so f = 0.5 gives y = 66 + 204 * 0.5 =
// 168, the middle of the card.
void Pips(Canvas& c, int suit, int count) {
  const float L = 78, C = 120, R = 162, top = 66, bottom = 270;
  struct P {
    float x, f;
  };
  std::vector<P> ps;
  auto both = [&](float f) {
    ps.push_back({L, f});
    ps.push_back({R, f});
  };
  switch (count) {
    case 2: ps = {{C, 0}, {C, 1}}; break;
    case 3: ps = {{C, 0}, {C, 0.5f}, {C, 1}}; break;
    case 4: both(0); both(1); break;
    case 5: both(0); both(1); ps.push_back({C, 0.5f}); break;
    case 6: both(0); both(0.5f); both(1); break;
    // The seventh pip sits midway between the first two rows, at y = 117, so this layout is
    // deliberately not symmetric top to bottom.
    case 7: both(0); both(0.5f); both(1); ps.push_back({C, 0.25f}); break;
    case 8: both(0); both(0.5f); both(1); ps.push_back({C, 0.25f}); ps.push_back({C, 0.75f}); break;
    case 9: both(0); both(1.0f / 3); both(2.0f / 3); both(1); ps.push_back({C, 0.5f}); break;
    case 10: both(0); both(1.0f / 3); both(2.0f / 3); both(1); ps.push_back({C, 1.0f / 6}); ps.push_back({C, 5.0f / 6}); break;
    default: break;
  }
  // Nine and ten have four rows 68 pixels apart instead of three rows 102 apart, hence the smaller
  // pips.
  const Glyphs& m = Glyph(kSuitGlyph[suit], Face::SansBold, count >= 9 ? 56 : 62);
  // Pips below the middle are turned; those exactly on it stay upright.
  for (const P& p : ps) Stamp(c, m, p.x, top + (bottom - top) * p.f, p.f > 0.5f, InkLight(suit), InkDark(suit));
}

void Ace(Canvas& c, int suit) {
  const float cx = kW * 0.5f, cy = kH * 0.5f;
  // A faint gold halo behind the big pip.
  c.Fill(cx - 90, cy - 90, cx + 90, cy + 90, [=](float x, float y) { return SdCircle(x, y, cx, cy, 84); },
         [=](float x, float y, float) {
           float d = Len(x - cx, y - cy) / 84.0f;
           // The alpha falls to zero at the rim, so the halo has no visible edge. Just outside
           // radius 84 it turns slightly negative, which Blend skips.
           return Hex(0xf2c14e, 0.22f * (1.0f - d * d));
         });
  Stamp(c, Glyph(kSuitGlyph[suit], Face::SansBold, 170), cx, cy, false, InkLight(suit), InkDark(suit));
}

// Draws a framed, two-way figure for ranks 10 to 12 (J, Q, K). Other ranks would index outside the
// figures table.
void Court(Canvas& c, int rank, int suit) {
  const float fx0 = 54, fy0 = 50, fx1 = 186, fy1 = 286;
  auto frame = [=](float x, float y) { return SdBox(x, y, fx0, fy0, fx1, fy1, 8); };
  c.Fill(fx0, fy0, fx1, fy1, frame, [](float, float y, float) { return GoldAt(Clamp01((y - 50) / 236.0f)); });
  Rgba paleA = IsRed(suit) ? Hex(0xfff1ef) : Hex(0xf0f3fb), paleB = IsRed(suit) ? Hex(0xf6d2d0) : Hex(0xd3dcef);
  // Adding 3 to the distance shrinks the shape by 3 pixels, which leaves the gold drawn before it
  // showing as a border.
  c.Fill(fx0, fy0, fx1, fy1, [&](float x, float y) { return frame(x, y) + 3.0f; }, [=](float x, float y, float) {
    float d = Len((x - 120) / 70.0f, (y - 168) / 120.0f);
    return Mix(paleA, paleB, Clamp01(d));
  });
  // Diagonal divider between the two halves.
  c.Fill(fx0, fy0, fx1, fy1, [&](float x, float y) {
    // The larger of two distances is their intersection, so the divider is cut off at the inner
    // panel instead of crossing the gold border. Its ends average to (120, 168), the card's
    // centre.
    return std::max(SdSegment(x, y, fx0, 196, fx1, 140, 1.2f), frame(x, y) + 3.0f);
  }, [](float, float, float) { return Hex(0xc99a2e); });
  static const char* const figures[3] = {"\u265E", "\u265B", "\u265A"};  // knight, queen, king
  const Glyphs& fig = Glyph(figures[rank - 10], Face::Sans, 104);
  // When the font yields no chess glyph, the rank letter stands in for the figure.
  const Glyphs& use = fig.empty() ? Glyph(kRankText[rank], Face::SerifBold, 104) : fig;
  // A gold halo around each figure, made once per rank.
  static std::map<int, Glyphs> halos;
  // The rank alone is enough as key, since the figure and its fallback do not depend on the suit
  // and the halo mask carries no colour.
  auto it = halos.find(rank);
  if (it == halos.end()) {
    Glyphs h;
    // Padding comes first to give the blur room to spread past the glyph. The multiplication then
    // strengthens the faint blurred edge, and Draw caps coverage at 1.
    h.up = use.up.Padded(4);
    h.up.Blur(2);
    h.up.Multiply(3.0f);
    h.turned = h.up.Rotated180();
    h.upInk = h.up.Ink();
    h.turnedInk = h.turned.Ink();
    it = halos.emplace(rank, std::move(h)).first;
  }
  const Rgba halo = Hex(0xe0b040);
  // Each halo goes down before its figure so that it shows only around it. The lower pair is the
  // upper one turned about the centre: (240 - 112, 336 - 112) = (128, 224).
  Stamp(c, it->second, 112, 112, false, halo, halo);
  Stamp(c, use, 112, 112, false, InkLight(suit), InkDark(suit));
  Stamp(c, it->second, 128, 224, true, halo, halo);
  Stamp(c, use, 128, 224, true, InkLight(suit), InkDark(suit));
  const Glyphs& pip = Glyph(kSuitGlyph[suit], Face::SansBold, 36);
  Stamp(c, pip, 166, 74, false, InkLight(suit), InkDark(suit));
  Stamp(c, pip, 74, 262, true, InkLight(suit), InkDark(suit));
}

void WildBanner(Canvas& c) {
  const float y0 = 140, y1 = 196, cy = (y0 + y1) * 0.5f;
  // Corner points as x, y pairs. The points at x = 220 and x = 20 lie 12 pixels inward at
  // mid-height and cut the notches in the ribbon's ends.
  std::vector<float> ribbon = {8, y0, 232, y0, 220, cy, 232, y1, 8, y1, 20, cy};
  auto sd = [&ribbon](float x, float y) { return SdPolygon(x, y, ribbon); };
  DropShadow(c, 8, y0, 232, y1, sd, 0, 3, 3, 0.4f);
  c.Fill(0, y0 - 2, kW, y1 + 2, sd, [=](float, float y, float d) {
    Rgba g = GoldAt(Clamp01((y - y0) / (y1 - y0)));
    return Mix(g, Hex(0x7a4d05), Smooth(-2.0f, -0.3f, d) * 0.8f);
  });
  TextLook look;
  look.outline = 3;
  look.outlineColor = Hex(0xfff4c8);
  look.shadowDy = 2;
  look.shadowBlur = 2;
  look.shadowAlpha = 0.4f;
  DrawText(c, "WILD", Face::SansBold, 46, kW * 0.5f, cy, [=](float, float y) {
    return Mix(Hex(0xd8142a), Hex(0x7d0612), Clamp01((y - y0 - 8) / 40.0f));
  }, look);
}

// Index 0 to 12 is ace to king. Index 13 is drawn as a deuce with the banner last, on top; the
// pips are centred at y = 66 and 270, clear of the banner's 140 to 196.
std::shared_ptr<eng::Picture> CardFace(const std::string& path, int suit, int index) {
  Canvas c(kW, kH);
  Blank(c);
  int rank = index == 13 ? 1 : index;
  Corners(c, kRankText[rank], suit, InkLight(suit), InkDark(suit));
  if (rank == 0) Ace(c, suit);
  else if (rank >= 10) Court(c, rank, suit);
  else Pips(c, suit, rank + 1);
  if (index == 13) WildBanner(c);
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Joker(const std::string& path) {
  Canvas c(kW, kH);
  Blank(c);
  const Rgba red = Hex(0xd8142a), redDark = Hex(0x7d0612);
  // Stacked letters in the corners.
  const char* letters[5] = {"J", "O", "K", "E", "R"};
  for (int i = 0; i < 5; ++i) {
    const Glyphs& m = Glyph(letters[i], Face::SansBold, 26);
    // Letters run from y = 28 to 132 in steps of 26, and the turned copies from 308 up to 204.
    float y = 28.0f + float(i) * 26.0f;
    Stamp(c, m, 26, y, false, red, redDark);
    Stamp(c, m, kW - 26, kH - y, true, red, redDark);
  }
  const float cx = kW * 0.5f, cy = 150;
  c.Fill(cx - 100, cy - 100, cx + 100, cy + 100, [=](float x, float y) { return SdCircle(x, y, cx, cy, 92); },
         [=](float x, float y, float) {
           float d = Len(x - cx, y - cy) / 92.0f;
           return Hex(0xffc940, 0.35f * (1.0f - d) * (1.0f - d));
         });
  auto pts = StarPoints(cx, cy + 4, 70, 29, 5);
  auto star = [pts](float x, float y) { return SdPolygon(x, y, pts); };
  DropShadow(c, cx - 72, cy - 72, cx + 72, cy + 76, star, 0, 3, 3, 0.35f);
  c.Fill(cx - 80, cy - 80, cx + 80, cy + 80, star, [=](float, float y, float) { return Mix(red, redDark, Clamp01((y - cy + 70) / 140.0f)); });
  // The same star shrunk by 5 pixels is filled with gold, leaving the red one as an outline.
  c.Fill(cx - 80, cy - 80, cx + 80, cy + 80, [&](float x, float y) { return star(x, y) + 5.0f; },
         [=](float, float y, float) { return GoldAt(Clamp01((y - cy + 60) / 120.0f)); });
  TextLook look;
  look.outline = 3;
  look.outlineColor = Hex(0xf2c14e);
  DrawText(c, "JOKER", Face::SerifBold, FitSize("JOKER", Face::SerifBold, 44, 136), cx, 250,
           [=](float, float y) { return Mix(red, redDark, Clamp01((y - 232) / 36.0f)); }, look);
  return c.ToPicture(path);
}

std::shared_ptr<eng::Picture> Back(const std::string& path) {
  Canvas c(kW, kH);
  Blank(c);
  // The patterned area is inset 11 pixels from the card body on all four sides, which leaves a
  // plain border.
  const float ix0 = 14, iy0 = 13, ix1 = 226, iy1 = 321;
  auto inner = [=](float x, float y) { return SdBox(x, y, ix0, iy0, ix1, iy1, 9); };
  c.Fill(ix0, iy0, ix1, iy1, inner, [=](float x, float y, float d) {
    float dx = (x - 120) / 110.0f, dy = (y - 167) / 160.0f;
    Rgba base = Mix(Hex(0xb8182a), Hex(0x5e0610), Clamp01(std::sqrt(dx * dx + dy * dy)));
    const float cell = 20.0f;
    // u and v count diagonal lines in the two directions; a line runs wherever one of them is
    // whole.
    float u = (x - 120 + y) / cell, v = (x - 120 - y) / cell;
    // Turns the offset from the nearest line into true pixel distance. The factor is 1/sqrt(2), as
    // the lines run at 45 degrees: an offset of 5 along x is 3.54 pixels across the line.
    float du = std::fabs(u - std::round(u)) * cell * 0.7071f, dv = std::fabs(v - std::round(v)) * cell * 0.7071f;
    float line = Coverage(std::min(du, dv) - 0.7f);
    float dot = Coverage(Len(du, dv) - 2.2f);
    // Taking the maximum rather than the sum keeps a dot at 0.6 where it covers the crossing
    // lines.
    base = Mix(base, Hex(0xf2c14e), std::max(line * 0.35f, dot * 0.6f));
    float frameLine = Coverage(std::fabs(d + 7.0f) - 1.2f);
    return Mix(base, Hex(0xf2c14e), frameLine);
  });
  // Medallion in the centre.
  const float cx = 120, cy = 167;
  c.FillSolid(cx - 60, cy - 60, cx + 60, cy + 60, [=](float x, float y) { return SdCircle(x, y, cx, cy + 2, 52); }, Grey(0.0f, 0.35f));
  c.Fill(cx - 60, cy - 60, cx + 60, cy + 60, [=](float x, float y) { return SdCircle(x, y, cx, cy, 50); },
         [=](float, float y, float) { return GoldAt(Clamp01((y - cy + 50) / 100.0f)); });
  // Radius 43 over the gold disc of radius 50 leaves a 7 pixel ring.
  c.Fill(cx - 60, cy - 60, cx + 60, cy + 60, [=](float x, float y) { return SdCircle(x, y, cx, cy, 43); },
         [=](float x, float y, float) { return Mix(Hex(0xc41d2e), Hex(0x6a0712), Clamp01(Len(x - cx, y - cy) / 43.0f)); });
  auto pts = StarPoints(cx, cy + 2, 34, 14, 5);
  c.Fill(cx - 40, cy - 40, cx + 40, cy + 40, [&](float x, float y) { return SdPolygon(x, y, pts); },
         [=](float, float y, float) { return GoldAt(Clamp01((y - cy + 34) / 68.0f) * 0.7f); });
  return c.ToPicture(path);
}
}  // namespace

// Only registers painters; nothing is drawn until one is called. The lambdas capture s and i by
// value because they run after the loops have ended.
void AddCardArt(PictureTable& t) {
  const char* const* suits[4] = {kClubCards, kDiamondCards, kHeartCards, kSpadeCards};
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < kCardFacesPerSuit; ++i)
      t[suits[s][i]] = [s, i](const std::string& p) { return CardFace(p, s, i); };
  t[kJokerCard] = Joker;
  t[kCardBack] = Back;
}

}  // namespace art
