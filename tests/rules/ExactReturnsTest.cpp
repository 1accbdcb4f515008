/*
 * Checks exact keno odds against known combinatorial values, then that a paytable entry's return
 * and hit frequency follow from those same probabilities.
 */
#include <gtest/gtest.h>

#include "rules/ExactReturns.h"

namespace {

using keno::ExactReturns;

TEST(ExactReturns, KnownKenoOdds) {
  EXPECT_EQ(ExactReturns::Draws(), 3535316142212174320ULL);  // C(80, 20)
  EXPECT_EQ(ExactReturns::Ways(8, 8), 15363284301456ULL);    // C(72, 12)
  EXPECT_NEAR(double(ExactReturns::Draws()) / double(ExactReturns::Ways(8, 8)), 230114.61, 0.01);
  EXPECT_NEAR(1.0 / ExactReturns::HitProbability(10, 10), 8911711.18, 0.01);
  EXPECT_DOUBLE_EQ(ExactReturns::HitProbability(1, 1), 0.25);
  // Both marks among the 20 balls drawn from 80: 20/80 * 19/79.
  EXPECT_DOUBLE_EQ(ExactReturns::HitProbability(2, 2), 380.0 / 6320.0);
  EXPECT_EQ(ExactReturns::Ways(4, 5), 0u);
  for (int marks = 1; marks <= 10; ++marks) {
    uint64_t sum = 0;
    // Every draw has exactly one hit count, so the ways must add up to all draws.
    for (int h = 0; h <= marks; ++h) sum += ExactReturns::Ways(marks, h);
    EXPECT_EQ(sum, ExactReturns::Draws()) << marks;
  }
}

TEST(ExactReturns, ReturnAndHitFrequencyOfAnEntry) {
  const auto table = keno::Paytable::Parse(
      R"({"data":[{"hits":"0,1,2","win":"50,1,5"},{},{},{},{},{},{},{},{}]})");
  const auto r = ExactReturns::For(table.EntryFor(2), 2);
  const double p1 = ExactReturns::HitProbability(2, 1), p2 = ExactReturns::HitProbability(2, 2);
  // With p1 near 0.380 and p2 near 0.060 the return is about 0.68; counting the 50 would add about
  // 28.
  EXPECT_NEAR(r.baseReturn, p1 * 1 + p2 * 5, 1e-15);  // the 0 row never pays
  EXPECT_NEAR(r.hitFrequency, p1 + p2, 1e-15);
  EXPECT_NEAR(r.hitProbability[0] + p1 + p2, 1.0, 1e-15);
}

}  // namespace
