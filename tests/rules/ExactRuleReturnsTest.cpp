#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Rng.h"
#include "rules/ExactRuleReturns.h"
#include "rules/ExactReturns.h"
#include "rules/KenoDraw.h"

namespace {

using keno::DrawKind;
using keno::DrawOdds;
using keno::KenoDraw;

// Upper 1e-6 point of chi-square with `df` degrees of freedom (Wilson-Hilferty): a fixed seed
// makes the test repeatable, and a tight tail keeps a true distribution from ever failing it.
double ChiSquareLimit(int df) {
  const double z = 4.75, k = 2.0 / (9.0 * df);
  return df * std::pow(1 - k + z * std::sqrt(k), 3);
}

const char* Name(DrawKind k) {
  return k == DrawKind::kPlain ? "plain" : k == DrawKind::kForced ? "forced" : "guarded";
}

TEST(DrawOdds, CellsSumToOneAndKeepTheRulesShape) {
  for (int marks = 2; marks <= 10; ++marks) {
    const DrawOdds plain = DrawOdds::For(marks, DrawKind::kPlain);
    const DrawOdds forced = DrawOdds::For(marks, DrawKind::kForced);
    const DrawOdds guarded = DrawOdds::For(marks, DrawKind::kGuarded);
    const int target = std::min(4, marks);
    double sp = 0, sf = 0, sg = 0;
    for (int h = 0; h <= 10; ++h) {
      sp += plain.Hits(h), sf += forced.Hits(h), sg += guarded.Hits(h);
      EXPECT_NEAR(plain.Hits(h), keno::ExactReturns::HitProbability(marks, h), 1e-15);
      EXPECT_NEAR(guarded.Hits(h), plain.Hits(h), 1e-15) << "the guard moves no hit";
      if (h < target) {
        EXPECT_EQ(forced.Hits(h), 0) << marks << " marks, " << h << " hits";
      } else if (h > target) {
        EXPECT_NEAR(forced.Hits(h), plain.Hits(h), 1e-15);
      }
    }
    EXPECT_NEAR(sp, 1, 1e-12);
    EXPECT_NEAR(sf, 1, 1e-12);
    EXPECT_NEAR(sg, 1, 1e-12);
    // Forcing never touches the last ball; the guard makes a last-ball hit rarer.
    EXPECT_NEAR(forced.LastBallHit(), plain.LastBallHit(), 1e-15);
    EXPECT_NEAR(plain.LastBallHit(), marks / 80.0, 1e-12);
    EXPECT_LT(guarded.LastBallHit(), plain.LastBallHit() / 3);
  }
}

// The counted distributions against the game's own draw code, each kind and mark count on
// draws of freshly quick-picked tickets.
TEST(DrawOdds, MatchTheGamesDrawBySimulation) {
  constexpr int kDraws = 200000;
  eng::Rng rng(20261225);
  for (DrawKind kind : {DrawKind::kPlain, DrawKind::kForced, DrawKind::kGuarded}) {
    for (int marks = 2; marks <= 10; ++marks) {
      std::array<std::array<int64_t, 2>, 11> seen{};
      for (int i = 0; i < kDraws; ++i) {
        const auto picks = KenoDraw::QuickPick(rng, marks);
        const auto set = keno::MarkSet::Of(std::span<const int32_t>(picks.data(), size_t(marks)));
        const auto d =
            KenoDraw::Draw(set, kind == DrawKind::kForced, kind == DrawKind::kGuarded, rng);
        seen[size_t(d.hits)][d.lastBallHit] += 1;
      }
      // Cells expected fewer than 20 times are pooled; a cell that cannot happen must not.
      const DrawOdds odds = DrawOdds::For(marks, kind);
      double chi = 0, pooledExpected = 0;
      int64_t pooledSeen = 0;
      int cells = 0;
      for (int h = 0; h <= 10; ++h)
        for (int l = 0; l < 2; ++l) {
          const double expected = odds.p[size_t(h)][size_t(l)] * kDraws;
          const int64_t got = seen[size_t(h)][size_t(l)];
          if (expected == 0) {
            EXPECT_EQ(got, 0) << Name(kind) << " " << marks << " marks, cell " << h << "/" << l;
          } else if (expected < 20) {
            pooledExpected += expected, pooledSeen += got;
          } else {
            chi += (got - expected) * (got - expected) / expected;
            ++cells;
          }
        }
      if (pooledExpected > 0) {
        chi += (pooledSeen - pooledExpected) * (pooledSeen - pooledExpected) / pooledExpected;
        ++cells;
      }
      EXPECT_LT(chi, ChiSquareLimit(cells - 1)) << Name(kind) << ", " << marks << " marks";
    }
  }
}

}  // namespace
