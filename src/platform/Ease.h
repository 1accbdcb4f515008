#pragma once
// Easing curves: each a pure function of normalised time t in [0, 1], with f(0) = 0 and f(1) = 1.

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack, OutBounce };

float Evaluate(Ease ease, float t);

}  // namespace eng
