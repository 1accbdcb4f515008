#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/KenoDraw.h"

namespace {

using keno::DrawResult;
using keno::KenoDraw;
using keno::MarkSet;

MarkSet Marks(std::initializer_list<int32_t> numbers) {
  return MarkSet::Of(std::span<const int32_t>(numbers.begin(), numbers.size()));
}

MarkSet RandomMarks(eng::Rng& rng, int count) {
  const auto picks = KenoDraw::QuickPick(rng, count);
  return MarkSet::Of(std::span<const int32_t>(picks.data(), size_t(count)));
}

int Marked(const MarkSet& marks, const DrawResult& d) {
  return int(std::count_if(d.droppingBalls.begin(), d.droppingBalls.end(),
                           [&](int32_t n) { return marks.Has(n); }));
}

void ExpectDistinctInRange(const DrawResult& d) {
  std::vector<int32_t> sorted(d.droppingBalls.begin(), d.droppingBalls.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_GE(sorted.front(), 1);
  EXPECT_LE(sorted.back(), 80);
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// The ranks of the plain 20 picks, written out plainly. They come from a stream of 32-bit
// words (high, then low half of each draw) in groups of 3, 3, 3, 3, 2, 2, 2, 2: a word is
// multiplied through its group's pool sizes, and a leftover below 2^32 mod their product
// takes the next word for that group. Returns how many words were turned down.
int ReferenceRanks(eng::Rng& rng, uint32_t (&r)[20]) {
  static const uint32_t sizes[20] = {80, 79, 78, 77, 76, 75, 74, 73, 72, 71,
                                     70, 69, 68, 67, 66, 65, 64, 63, 62, 61};
  static const int groupStart[9] = {0, 3, 6, 9, 12, 14, 16, 18, 20};
  int rejections = 0;
  uint64_t word = 0;
  bool low = false;
  auto next = [&]() -> uint64_t {
    low = !low;
    if (low) word = rng.Next();
    return low ? word >> 32 : word & 0xFFFFFFFFu;
  };
  for (int g = 0; g < 8; ++g) {
    while (true) {
      uint64_t x = next(), product = 1;
      for (int i = groupStart[g]; i < groupStart[g + 1]; ++i) {
        r[i] = uint32_t((x * sizes[i]) >> 32);
        x = uint32_t(x * sizes[i]);
        product *= sizes[i];
      }
      if (x >= (uint64_t(1) << 32) % product) break;
      ++rejections;
    }
  }
  return rejections;
}

DrawResult DrawWithSeed(uint64_t seed, const MarkSet& marks, bool mustWin, bool pending) {
  eng::Rng rng(seed);
  return KenoDraw::Draw(marks, mustWin, pending, rng);
}

TEST(KenoDraw, TwentyDistinctNumbersAndConsistentCountsInEveryMode) {
  eng::Rng pick(11);
  for (int i = 0; i < 4000; ++i) {
    const int count = 2 + i % 9;
    const MarkSet marks = RandomMarks(pick, count);
    const bool mustWin = i % 2 == 0, pending = i % 3 == 0;
    const DrawResult d = DrawWithSeed(uint64_t(i), marks, mustWin, pending);
    ExpectDistinctInRange(d);
    EXPECT_EQ(d.hits, Marked(marks, d));
    EXPECT_EQ(d.lastBallHit, marks.Has(d.droppingBalls[19]));
    if (mustWin) {
      EXPECT_GE(d.hits, std::min(4, count));
    }
  }
}

// Enough seeds that both paths meet a rejected word, where each falls back to drawing the
// groups one at a time.
TEST(KenoDraw, PortablePathMakesTheSameDrawAndLeavesTheSameGenerator) {
  eng::Rng pick(5);
  int rejections = 0;
  for (uint64_t seed = 0; seed < 20000; ++seed) {
    const MarkSet marks = RandomMarks(pick, 2 + int(seed % 9));
    eng::Rng a(seed), b(seed), mirror(seed);
    const DrawResult fast = KenoDraw::Draw(marks, seed % 2 == 0, seed % 3 == 0, a);
    const DrawResult portable = KenoDraw::DrawPortable(marks, seed % 2 == 0, seed % 3 == 0, b);
    ASSERT_EQ(fast.droppingBalls, portable.droppingBalls) << seed;
    ASSERT_EQ(fast.hits, portable.hits) << seed;
    ASSERT_EQ(fast.hitsBeforeForcing, portable.hitsBeforeForcing) << seed;
    ASSERT_EQ(fast.lastBallHit, portable.lastBallHit) << seed;
    ASSERT_EQ(a.Next(), b.Next()) << seed;
    uint32_t ranks[20];
    rejections += ReferenceRanks(mirror, ranks);
  }
  EXPECT_GT(rejections, 2);
}

// The pool is ascending and a pick removes its entry. Enough seeds to meet the rejection a
// few times.
TEST(KenoDraw, PicksAreEntriesOfTheAscendingPool) {
  int rejections = 0;
  for (uint64_t seed = 0; seed < 20000; ++seed) {
    eng::Rng rng(seed), mirror(seed);
    const DrawResult d = KenoDraw::Draw(MarkSet{}, false, false, rng);
    uint32_t r[20];
    rejections += ReferenceRanks(mirror, r);
    std::vector<int32_t> pool;
    for (int n = 1; n <= 80; ++n) pool.push_back(n);
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(d.droppingBalls[size_t(i)], pool[r[i]]) << seed << " ball " << i;
      pool.erase(pool.begin() + r[i]);
    }
    ASSERT_EQ(rng.Next(), mirror.Next()) << seed;  // the same draws used
  }
  EXPECT_GT(rejections, 2);
}

TEST(KenoDraw, MustWinForcesMarksIntoTheMiddleOnly) {
  eng::Rng pick(3);
  int changed = 0;
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    const int count = 4 + int(seed % 7);
    const MarkSet marks = RandomMarks(pick, count);
    const DrawResult plain = DrawWithSeed(seed, marks, false, false);
    const DrawResult forced = DrawWithSeed(seed, marks, true, false);
    EXPECT_GE(forced.hits, 4);
    EXPECT_EQ(forced.hitsBeforeForcing, plain.hits);
    EXPECT_EQ(forced.droppingBalls[0], plain.droppingBalls[0]);
    EXPECT_EQ(forced.droppingBalls[19], plain.droppingBalls[19]);
    if (plain.hits >= 4) {
      EXPECT_EQ(forced.droppingBalls, plain.droppingBalls);  // nothing to force
      continue;
    }
    ++changed;
    int replaced = 0;
    for (size_t i = 1; i < 19; ++i) {
      if (forced.droppingBalls[i] == plain.droppingBalls[i]) continue;
      ++replaced;
      EXPECT_FALSE(marks.Has(plain.droppingBalls[i]));  // only misses are replaced
      EXPECT_TRUE(marks.Has(forced.droppingBalls[i]));
    }
    EXPECT_EQ(replaced, 4 - plain.hits);
    EXPECT_EQ(forced.hits, 4);  // forcing stops at 4
  }
  EXPECT_GT(changed, 1000);
}

// The forcing as plainly as it can be written, on sorted lists: each forced hit is one
// rng.Range(0, numbers * places) over the marked numbers not drawn and the missed balls at
// positions 1..18, both ascending. The draw must take the same random numbers and make the
// same replacements.
TEST(KenoDraw, MustWinMatchesTheListForcing) {
  eng::Rng pick(21);
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    const int count = 2 + int(seed % 9);
    const MarkSet marks = RandomMarks(pick, count);
    eng::Rng plainRng(seed), forcedRng(seed);
    DrawResult expected = KenoDraw::Draw(marks, false, false, plainRng);
    const DrawResult forced = KenoDraw::Draw(marks, true, false, forcedRng);

    auto& balls = expected.droppingBalls;
    int hits = expected.hits;
    while (hits < std::min(4, count)) {
      std::vector<int32_t> numbers, places;
      for (int n = 1; n <= 80; ++n)
        if (marks.Has(n) && std::find(balls.begin(), balls.end(), n) == balls.end())
          numbers.push_back(n);
      for (int at = 1; at <= 18; ++at)
        if (!marks.Has(balls[size_t(at)])) places.push_back(at);
      const int32_t x = plainRng.Range(0, int32_t(numbers.size() * places.size()));
      balls[size_t(places[size_t(x) % places.size()])] = numbers[size_t(x) / places.size()];
      ++hits;
    }
    ASSERT_EQ(forced.droppingBalls, balls) << seed;
    ASSERT_EQ(forced.hits, hits) << seed;
    ASSERT_EQ(forcedRng.Next(), plainRng.Next()) << seed;
  }
}

// The forcing must spread like the plain rejection loop it stands for: every marked number
// not drawn equally likely to be forced, and every missed position 1..18 equally likely to
// take it. Chi-square over fixed seeds, thresholds near p = 1e-4.
TEST(KenoDraw, MustWinForcesEveryMarkAndPlaceEquallyOften) {
  const MarkSet marks = Marks({3, 11, 19, 27, 35, 43, 51, 59, 67, 75});
  std::vector<double> byMark(10), byPlace(19);
  eng::Rng rng(99);
  double forcedTotal = 0;
  for (int i = 0; i < 60000; ++i) {
    eng::Rng plainRng = rng;
    const DrawResult plain = KenoDraw::Draw(marks, false, false, plainRng);
    const DrawResult forced = KenoDraw::Draw(marks, true, false, rng);
    for (size_t at = 1; at < 19; ++at) {
      if (forced.droppingBalls[at] == plain.droppingBalls[at]) continue;
      byMark[size_t((forced.droppingBalls[at] - 3) / 8)] += 1;
      byPlace[at] += 1;
      forcedTotal += 1;
    }
  }
  // Drawn marks are never forced, and a mark is drawn 1 time in 4 whatever its number, so
  // each mark is forced equally often; each place is a miss equally often.
  double chiMark = 0, chiPlace = 0;
  for (double c : byMark) chiMark += (c - forcedTotal / 10) * (c - forcedTotal / 10) / (forcedTotal / 10);
  for (size_t at = 1; at < 19; ++at)
    chiPlace += (byPlace[at] - forcedTotal / 18) * (byPlace[at] - forcedTotal / 18) / (forcedTotal / 18);
  EXPECT_GT(forcedTotal, 50000);
  EXPECT_LT(chiMark, 33.7);   // 9 degrees of freedom
  EXPECT_LT(chiPlace, 46.8);  // 17 degrees of freedom
}

TEST(KenoDraw, MustWinWithTwoOrThreeMarksEndsWhenAllAreDrawn) {
  for (uint64_t seed = 0; seed < 2000; ++seed) {
    const MarkSet marks = seed % 2 ? Marks({1, 80}) : Marks({7, 40, 41});
    const DrawResult d = DrawWithSeed(seed, marks, true, seed % 4 == 0);
    EXPECT_EQ(d.hits, marks.Count());
    ExpectDistinctInRange(d);
  }
  // Degenerate tickets return at once.
  EXPECT_EQ(DrawWithSeed(1, MarkSet{}, true, false).hits, 0);
  EXPECT_EQ(DrawWithSeed(1, Marks({33}), true, false).hits, 1);
}

TEST(KenoDraw, LastBallGuardSwapsAMarkedLastBallWithPositionOneToNineteen) {
  eng::Rng pick(9);
  int guarded = 0, stayed = 0;
  for (uint64_t seed = 0; seed < 20000 && guarded < 300; ++seed) {
    const MarkSet marks = RandomMarks(pick, 10);
    const DrawResult plain = DrawWithSeed(seed, marks, false, false);
    const DrawResult pending = DrawWithSeed(seed, marks, false, true);
    if (!plain.lastBallHit) {
      EXPECT_EQ(pending.droppingBalls, plain.droppingBalls);
      continue;
    }
    ++guarded;
    const auto& before = plain.droppingBalls;
    const auto& after = pending.droppingBalls;
    const auto moved = std::find(after.begin(), after.end(), before[19]) - after.begin();
    ASSERT_GE(moved, 1);
    if (moved == 19) {
      ++stayed;
      EXPECT_EQ(after, before);
      continue;
    }
    // Exactly positions q and 19 traded places.
    EXPECT_EQ(after[19], before[size_t(moved)]);
    for (size_t i = 0; i < 19; ++i)
      if (i != size_t(moved)) {
        EXPECT_EQ(after[i], before[i]);
      }
  }
  EXPECT_EQ(guarded, 300);
  EXPECT_GT(stayed, 0);
  EXPECT_LT(stayed, 60);  // q = 19 about 1 time in 19
}

// Chi-square against a uniform spread, fixed seeds: each number drawn 1 time in 4, and every
// number equally likely first and last. The thresholds sit near p = 1e-4 for 79 degrees.
TEST(KenoDraw, PlainDrawIsUniform) {
  constexpr int kDraws = 200000;
  std::vector<double> any(81), first(81), last(81);
  eng::Rng rng(2024);
  const MarkSet marks = Marks({1, 2, 3, 4, 5, 6, 7, 8});
  for (int i = 0; i < kDraws; ++i) {
    const DrawResult d = KenoDraw::Draw(marks, false, false, rng);
    for (int32_t n : d.droppingBalls) any[size_t(n)] += 1;
    first[size_t(d.droppingBalls[0])] += 1;
    last[size_t(d.droppingBalls[19])] += 1;
  }
  auto chi = [](const std::vector<double>& counts, double expected) {
    double c = 0;
    for (size_t n = 1; n <= 80; ++n)
      c += (counts[n] - expected) * (counts[n] - expected) / expected;
    return c;
  };
  // The 20 balls of one draw are not independent: their count spread is narrower than
  // multinomial, so the same bound is conservative.
  EXPECT_LT(chi(any, kDraws / 4.0), 130.0);
  EXPECT_LT(chi(first, kDraws / 80.0), 130.0);
  EXPECT_LT(chi(last, kDraws / 80.0), 130.0);
  for (size_t n = 1; n <= 80; ++n) EXPECT_GT(first[n], 0) << n;
}

TEST(KenoDraw, QuickPickGivesDistinctNumbersInPickOrder) {
  eng::Rng rng(77);
  std::vector<int> seen(81);
  for (int i = 0; i < 2000; ++i) {
    const auto picks = KenoDraw::QuickPick(rng);
    std::vector<int32_t> sorted(picks.begin(), picks.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_GE(sorted.front(), 1);
    EXPECT_LE(sorted.back(), 80);
    for (int32_t n : picks) seen[size_t(n)]++;
  }
  for (size_t n = 1; n <= 80; ++n) EXPECT_GT(seen[n], 150) << n;  // about 250 each
  const auto three = KenoDraw::QuickPick(rng, 3);
  EXPECT_GT(three[2], 0);
  EXPECT_EQ(three[3], 0);
}

TEST(MarkSet, HoldsNumbersOneToEighty) {
  const MarkSet m = Marks({1, 64, 65, 80, 0, 81, 64});
  EXPECT_EQ(m.Count(), 4);
  for (int n : {1, 64, 65, 80}) EXPECT_TRUE(m.Has(n)) << n;
  for (int n : {0, 2, 63, 66, 79, 81}) EXPECT_FALSE(m.Has(n)) << n;
}

}  // namespace
