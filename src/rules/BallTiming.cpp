#include "rules/BallTiming.h"

namespace keno {

BallTiming BallTiming::For(int p, float pace, float scale) {
  // The last balls wait longer so the table builds up to them.
  float base = 0.375f * float(p);
  if (p >= 12 && p <= 17) base += 0.125f * float(p - 11);
  if (p >= 18) base += float(p - 17);
  const int h = p / 2;  // balls come to rest in pairs
  BallTiming t;
  t.delay = base * pace * scale;
  t.fall = (1.5f - 0.045f * float(h)) * scale;
  t.landing = t.delay + 0.4f * t.fall;
  t.restY = float(82 * h - 367);
  return t;
}

}  // namespace keno
