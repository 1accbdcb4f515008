#include "art/Icon.h"

#include <algorithm>
#include <cmath>

#include "art/Common.h"
#include "art/Text.h"

namespace art {

namespace {

// The table's green, lighter a little above the middle.
Rgba FeltAt(float x, float y, float s) {
  const float t = Len(x - s * 0.5f, y - s * 0.42f) / s;
  return Mix(Hex(0x1f8a4c), Hex(0x07331b), Clamp01(t * 1.6f));
}

// The red ball with its white label, centred, `k` canvas pixels to a unit of the 256 layout.
void DrawBall(Canvas& c, int size, float k) {
  const float s = float(size), cx = s * 0.5f, cy = s * 0.5f, br = 78 * k;
  DrawSphere(c, cx, cy, br, Hex(0xd8202c));
  // The white label of a lottery ball, with a number where there is room to read it.
  const float lr = 40 * k;
  c.FillSolid(0, 0, size, size, [=](float x, float y) { return SdCircle(x, y, cx, cy + 2 * k, lr); }, Grey(1.0f));
  if (size >= 48) DrawTextSolid(c, "80", Face::SansBold, int(44 * k), cx, cy + 2 * k, Hex(0x2a0d10));
}

}  // namespace

std::shared_ptr<eng::Picture> AppIcon(int size) {
  const float s = float(size), k = s / 256.0f;  // laid out on 256 units
  Canvas c(size, size);
  const float m = 8 * k, r = 52 * k;
  auto tile = [=](float x, float y) { return SdBox(x, y, m, m, s - m, s - m, r); };
  c.Fill(0, 0, size, size, tile, [](float, float y, float) { return GoldAt(0.2f + 0.6f * y / 256.0f); });
  const float rim = std::max(1.0f, 9 * k);
  c.Fill(0, 0, size, size, [&](float x, float y) { return tile(x, y) + rim; },
         [s](float x, float y, float) { return FeltAt(x, y, s); });
  DrawBall(c, size, k);
  return c.ToPicture("Art/app/icon");
}

std::shared_ptr<eng::Picture> MaskableAppIcon(int size) {
  const float s = float(size);
  Canvas c(size, size);
  c.FillAll([s](float x, float y) { return FeltAt(x, y, s); });
  // A thin gold ring just inside the kept circle stands for the tile's rim.
  const float ring = 0.38f * s, width = std::max(1.0f, 0.012f * s);
  c.FillSolid(0, 0, size, size, [=](float x, float y) { return std::abs(SdCircle(x, y, s * 0.5f, s * 0.5f, ring)) - width; },
              GoldAt(0.55f));
  // The ball at the size it has on the tile, inside the ring.
  DrawBall(c, size, s / 256.0f);
  return c.ToPicture("Art/app/icon-maskable");
}

}  // namespace art
