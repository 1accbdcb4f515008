/*
 * Checks the schedule BallTiming::For computes from a ball position and a pace: when the ball
 * starts, how long it falls, when it lands and where it rests. One test compares it with literal
 * values at both paces, the other compares scaled schedules with the unscaled one.
 */
#include <gtest/gtest.h>

#include "rules/BallTiming.h"

namespace {

using keno::BallTiming;

TEST(BallTiming, DelaysFallsAndRestHeights) {
  struct Case {
    int p;
    float delaySlow, delayFast, fall, restY;
  };
  // Slow waits average 0.225 a ball up to 11 and 0.3 from there to 17, then grow by 0.375 and
  // 0.825; each fast wait is two thirds of the slow one.
  const Case cases[] = {{0, 0, 0, 1.5f, -367},           {1, 0.225f, 0.15f, 1.5f, -367},
                        {11, 2.475f, 1.65f, 1.275f, 43}, {12, 2.775f, 1.85f, 1.23f, 125},
                        {17, 4.275f, 2.85f, 1.14f, 289}, {18, 4.65f, 3.1f, 1.095f, 371},
                        {19, 5.475f, 3.65f, 1.095f, 371}};
  for (const auto& c : cases) {
    const auto slow = BallTiming::For(c.p, BallTiming::kNormalPace);
    const auto fast = BallTiming::For(c.p, BallTiming::kFastPace);
    EXPECT_NEAR(slow.delay, c.delaySlow, 1e-5) << c.p;
    EXPECT_NEAR(fast.delay, c.delayFast, 1e-5) << c.p;
    EXPECT_NEAR(slow.fall, c.fall, 1e-5) << c.p;
    EXPECT_EQ(slow.restY, c.restY) << c.p;
    // Landing comes 40% into the fall, before the ball is at rest: for ball 19, 5.475 + 0.438 =
    // 5.913 s against 6.57 s.
    EXPECT_NEAR(slow.landing, c.delaySlow + 0.4f * c.fall, 1e-5) << c.p;
  }
  // The last ball comes to rest 6.57 s into a manual game and 4.745 s into a fast one.
  const auto last = BallTiming::For(19, BallTiming::kNormalPace);
  EXPECT_NEAR(last.delay + last.fall, 6.57f, 1e-5);
  const auto lastFast = BallTiming::For(19, BallTiming::kFastPace);
  EXPECT_NEAR(lastFast.delay + lastFast.fall, 4.745f, 1e-5);
  // Either a first argument of 1 or a true flag is enough for the fast pace.
  EXPECT_EQ(BallTiming::Pace(1, false), BallTiming::kFastPace);
  EXPECT_EQ(BallTiming::Pace(0, true), BallTiming::kFastPace);
  EXPECT_EQ(BallTiming::Pace(0, false), BallTiming::kNormalPace);
}

// The player's speed scales the waits and falls, never where a ball rests; scale 1 is exact.
TEST(BallTiming, SpeedScaleShortensTimesOnly) {
  for (int p : {0, 7, 12, 19}) {
    for (float pace : {BallTiming::kNormalPace, BallTiming::kFastPace}) {
      const auto normal = BallTiming::For(p, pace);
      const auto same = BallTiming::For(p, pace, 1.0f);
      EXPECT_EQ(same.delay, normal.delay);
      EXPECT_EQ(same.fall, normal.fall);
      EXPECT_EQ(same.landing, normal.landing);
      const auto half = BallTiming::For(p, pace, 0.5f);
      EXPECT_NEAR(half.delay, normal.delay / 2, 1e-6) << p;
      EXPECT_NEAR(half.fall, normal.fall / 2, 1e-6) << p;
      EXPECT_NEAR(half.landing, normal.landing / 2, 1e-6) << p;
      EXPECT_EQ(half.restY, normal.restY);
      const auto now = BallTiming::For(p, pace, 0.0f);
      // One sum covers all three times, provided none is negative.
      EXPECT_EQ(now.delay + now.fall + now.landing, 0.0f) << p;
      EXPECT_EQ(now.restY, normal.restY);
    }
  }
}

}  // namespace
