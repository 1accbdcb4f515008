#pragma once
// Styled text on a canvas: fill paint, stroke, drop shadow and glow, placed by its ink.
#include <string>

#include "art/Canvas.h"
#include "art/Glyphs.h"

namespace art {

struct TextLook {
  int align = 0;           // -1: x is the left edge, 0: x is the centre, 1: x is the right edge
  bool byInk = true;       // place by the drawn pixels (false: by the font's line box)
  int outline = 0;         // stroke width in pixels
  Rgba outlineColor = Grey(0.0f);
  int shadowDx = 0, shadowDy = 0, shadowBlur = 0;
  float shadowAlpha = 0.0f;
  int glowRadius = 0;
  Rgba glowColor = Grey(1.0f);
  float glowStrength = 1.0f;
};

// The text's top-left so that it sits at (x, cy) as the look says; returns the text mask too.
struct PlacedText {
  Mask fill;
  Mask::Box ink;  // of fill, in its own coordinates
  int x = 0, y = 0;
  float Top() const { return float(y + ink.y0); }
  float Height() const { return float(ink.h() > 0 ? ink.h() : 1); }
};
PlacedText PlaceText(const std::string& s, Face face, int size, float x, float cy, const TextLook& look);

// Draws the effects (glow, shadow, stroke) under placed text; the fill is drawn by DrawText.
void DrawTextEffects(Canvas& c, const PlacedText& t, const std::string& s, Face face, int size,
                     const TextLook& look);

template <class Paint>
PlacedText DrawText(Canvas& c, const std::string& s, Face face, int size, float x, float cy,
                    Paint fill, const TextLook& look = {}) {
  PlacedText t = PlaceText(s, face, size, x, cy, look);
  if (t.fill.empty()) return t;
  DrawTextEffects(c, t, s, face, size, look);
  c.Draw(t.fill, t.x, t.y, fill);
  return t;
}

inline PlacedText DrawTextSolid(Canvas& c, const std::string& s, Face face, int size, float x,
                                float cy, Rgba colour, const TextLook& look = {}) {
  return DrawText(c, s, face, size, x, cy, [colour](float, float) { return colour; }, look);
}

}  // namespace art
