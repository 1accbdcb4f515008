#include "art/Icon.h"

#include "art/Common.h"
#include "art/Text.h"

namespace art {

std::shared_ptr<eng::Picture> AppIcon(int size) {
  const float s = float(size), k = s / 256.0f;  // laid out on 256 units
  Canvas c(size, size);
  const float m = 8 * k, r = 52 * k;
  auto tile = [=](float x, float y) { return SdBox(x, y, m, m, s - m, s - m, r); };
  c.Fill(0, 0, size, size, tile, [](float, float y, float) { return GoldAt(0.2f + 0.6f * y / 256.0f); });
  const float rim = std::max(1.0f, 9 * k);
  c.Fill(0, 0, size, size, [&](float x, float y) { return tile(x, y) + rim; }, [s](float x, float y, float) {
    const float t = Len(x - s * 0.5f, y - s * 0.42f) / s;
    return Mix(Hex(0x1f8a4c), Hex(0x07331b), Clamp01(t * 1.6f));
  });
  const float cx = s * 0.5f, cy = s * 0.5f, br = 78 * k;
  DrawSphere(c, cx, cy, br, Hex(0xd8202c));
  // The white label of a lottery ball, with a number where there is room to read it.
  const float lr = 40 * k;
  c.FillSolid(0, 0, size, size, [=](float x, float y) { return SdCircle(x, y, cx, cy + 2 * k, lr); }, Grey(1.0f));
  if (size >= 48) DrawTextSolid(c, "80", Face::SansBold, int(44 * k), cx, cy + 2 * k, Hex(0x2a0d10));
  return c.ToPicture("Art/app/icon");
}

}  // namespace art
