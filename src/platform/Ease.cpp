/*
 * Maps normalised time to eased progress with one formula per curve. Evaluate settles both ends
 * first, so the formulas see only times inside the range and rounding cannot spoil the end values.
 */
#include "platform/Ease.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas joined at height 1: the first reaches 1 at t = 1/2.75, the second dips to 0.75 at
// 1.5/2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // Overshoots before settling: t = 0.5 gives about 1.088, so callers must accept values above
    // 1.
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

}  // namespace eng
