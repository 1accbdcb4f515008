#include "rules/ExactRuleReturns.h"

#include <algorithm>

#include "rules/ExactReturns.h"
#include "rules/KenoDraw.h"

namespace keno {

DrawOdds DrawOdds::For(int marks, DrawKind kind) {
  DrawOdds d;
  if (marks < 1 || marks > 10) return d;
  constexpr double kBalls = KenoDraw::kBalls;
  const int target = std::min(KenoDraw::kMustWinHits, marks);
  for (int h = 0; h <= marks; ++h) {
    const double ph = ExactReturns::HitProbability(marks, h);
    double last = h / kBalls;  // chance the last ball is marked, given h hits
    if (kind == DrawKind::kGuarded) {
      // The marked last ball goes to position q in 1..19: q = 19 keeps it; otherwise the ball
      // that comes last is one of the other 19, of which h - 1 are marked.
      last *= 1 / (kBalls - 1) + (kBalls - 2) / (kBalls - 1) * (h - 1) / (kBalls - 1);
    }
    const int to = kind == DrawKind::kForced ? std::max(h, target) : h;
    d.p[size_t(to)][1] += ph * last;
    d.p[size_t(to)][0] += ph * (1 - last);
  }
  return d;
}

}  // namespace keno
