#include "art/Text.h"

namespace art {

PlacedText PlaceText(const std::string& s, Face face, int size, float x, float cy, const TextLook& look) {
  PlacedText t;
  t.fill = TextMask(s, face, size);
  if (t.fill.empty()) return t;
  t.ink = t.fill.Ink();
  const Mask::Box& ink = t.ink;
  float left = look.byInk ? float(ink.x0) : 0.0f;
  float right = look.byInk ? float(ink.x1) : float(t.fill.width());
  float top = look.byInk ? float(ink.y0) : 0.0f;
  float bottom = look.byInk ? float(ink.y1) : float(t.fill.height());
  float ox = look.align < 0 ? left : (look.align > 0 ? right : (left + right) * 0.5f);
  t.x = int(std::lround(x - ox));
  t.y = int(std::lround(cy - (top + bottom) * 0.5f));
  return t;
}

void DrawTextEffects(Canvas& c, const PlacedText& t, const std::string& s, Face face, int size,
                     const TextLook& look) {
  // The stroked silhouette, aligned to the fill by ink centres.
  Mask stroke;
  int bx = t.x, by = t.y;
  if (look.outline > 0) {
    // A wide stroke of big text is rasterised at half size: its outer edge sits under the glow
    // and its inner edge under the fill, so the softness never shows, and it is twice as fast.
    bool half = size >= 120 && look.outline >= 6 && look.outline % 2 == 0;
    stroke = half ? TextMask(s, face, size / 2, look.outline / 2).Doubled() : TextMask(s, face, size, look.outline);
    if (!stroke.empty()) {
      Mask::Box fi = t.ink, si = stroke.Ink();
      bx = t.x + (fi.x0 + fi.x1 - si.x0 - si.x1) / 2;
      by = t.y + (fi.y0 + fi.y1 - si.y0 - si.y1) / 2;
    }
  }
  const Mask& body = stroke.empty() ? t.fill : stroke;
  // Glow and shadow share one blurred silhouette when both are asked for (the softer wins).
  int radius = std::max(look.glowRadius, look.shadowAlpha > 0.0f ? look.shadowBlur : 0);
  if (look.glowRadius > 0 || look.shadowAlpha > 0.0f) {
    int pad = std::max(1, radius) * 2;
    if (radius >= 4) {
      const int f = radius >= 12 ? 4 : 2;
      Mask soft = body.BlurredSmall(pad, radius, f);
      if (look.glowRadius > 0) c.DrawScaled(soft, f, bx - pad, by - pad, look.glowColor, look.glowStrength);
      if (look.shadowAlpha > 0.0f)
        c.DrawScaled(soft, f, bx - pad + look.shadowDx, by - pad + look.shadowDy, Grey(0.0f), look.shadowAlpha);
    } else {
      Mask soft = body.Padded(pad);
      soft.Blur(radius);
      if (look.glowRadius > 0) c.DrawSolid(soft, bx - pad, by - pad, look.glowColor, look.glowStrength);
      if (look.shadowAlpha > 0.0f)
        c.DrawSolid(soft, bx - pad + look.shadowDx, by - pad + look.shadowDy, Grey(0.0f), look.shadowAlpha);
    }
  }
  if (!stroke.empty()) c.DrawSolid(stroke, bx, by, look.outlineColor);
}

}  // namespace art
