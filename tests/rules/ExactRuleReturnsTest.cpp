#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Rng.h"
#include "rules/ExactReturns.h"
#include "rules/ExactRuleReturns.h"
#include "rules/KenoDraw.h"
#include "rules/KenoRules.h"
#include "rules/KenoSimulator.h"

namespace {

using keno::DrawKind;
using keno::DrawOdds;
using keno::ExactRules;
using keno::KenoDraw;
using keno::KenoRules;
using keno::KenoState;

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

const keno::Paytable& Shipped() {
  static const keno::Paytable t = keno::Paytable::Parse(keno::DefaultPaytableJson());
  return t;
}

// What a visit wins, the slow way: the chance of every full rule state (must-win count and
// flag, free games pending, and the pot as an expectation) carried game by game through the
// table's own KenoRules steps, with the draw's outcomes from DrawOdds. After each paid game the
// free games it awarded are played out to a negligible remainder. Element k: the expected win
// of a visit of k + 1 paid games.
std::vector<double> ReferenceWins(const keno::PaytableEntry& entry, int marks, int counter,
                                  int paidGames) {
  constexpr int kMaxFree = 600;
  struct Mass {
    double p = 0, pot = 0;  // chance, and chance times the pot
  };
  using Paid = std::vector<Mass>;               // [count + counter * flag]
  using Free = std::vector<std::vector<Mass>>;  // [pending][count + counter * flag]
  const int states = 2 * counter;
  auto at = [counter](const KenoState& s) { return s.matchesPlayed + (s.mustWin ? counter : 0); };
  auto state = [counter](int index, int32_t freeSpins) {
    KenoState s;
    s.mustWinCounter = counter;
    s.matchesPlayed = index % counter;
    s.mustWin = index >= counter;
    s.freeSpins = freeSpins;
    return s;
  };
  double won = 0, lost = 0;
  const DrawOdds odds[3] = {DrawOdds::For(marks, DrawKind::kPlain),
                            DrawOdds::For(marks, DrawKind::kForced),
                            DrawOdds::For(marks, DrawKind::kGuarded)};
  int top = 0;  // the most free games pending with any chance
  // One game from every state of `from` with `pending` free games; paid games land in `paid`,
  // games that leave free games pending in `free`.
  auto play = [&](const std::vector<Mass>& from, int32_t pending, Paid& paid, Free& free) {
    for (int i = 0; i < states; ++i) {
      const Mass m = from[size_t(i)];
      if (m.p < 1e-20) {  // dropped: a remainder this small cannot show
        lost += m.p;
        continue;
      }
      KenoState s = state(i, pending);
      // A pot of one coin stands for the pot's expectation: what the rule pays for it, and
      // whether it stays, scale the carried chance-weighted pot.
      s.winAmtInFreeSpins = 1;
      const keno::GameStart start = KenoRules::BeginGame(s);
      won += double(start.potPaidCoins) * m.pot;
      const double pot = double(s.winAmtInFreeSpins) * m.pot;
      const DrawKind kind = s.mustWin                ? DrawKind::kForced
                            : start.freeSpinsPending ? DrawKind::kGuarded
                                                     : DrawKind::kPlain;
      const DrawOdds& o = odds[int(kind)];
      for (int h = 0; h <= marks; ++h)
        for (int l = 0; l < 2; ++l) {
          const double q = m.p * o.p[size_t(h)][size_t(l)];
          if (q == 0) continue;
          KenoState after = s;
          after.hits = h;
          after.lastBallBonus = l == 1;
          const keno::PayoutResult r = KenoRules::Payout(after, entry, 1, 100);
          if (r.creditNow) won += q * double(r.winCoins);
          const double added = double(after.winAmtInFreeSpins - s.winAmtInFreeSpins);
          const double potAfter = o.p[size_t(h)][size_t(l)] * pot + q * added;
          if (after.freeSpins == 0) {
            paid[size_t(at(after))].p += q;
          } else if (after.freeSpins > kMaxFree) {
            lost += q;
          } else {
            top = std::max(top, int(after.freeSpins));
            Mass& to = free[size_t(after.freeSpins)][size_t(at(after))];
            to.p += q;
            to.pot += potAfter;
          }
        }
    }
  };
  Paid layer(static_cast<size_t>(states));
  layer[0].p = 1;
  Free free(kMaxFree + 1, std::vector<Mass>(size_t(states))), after = free;
  std::vector<double> wins;
  for (int k = 0; k < paidGames; ++k) {
    Paid next(static_cast<size_t>(states));
    top = 0;
    play(layer, 0, next, free);
    for (double left = 1; left > 1e-13;) {
      const int levels = top;
      for (int f = 1; f <= levels; ++f) {
        play(free[size_t(f)], f, next, after);
        std::fill(free[size_t(f)].begin(), free[size_t(f)].end(), Mass{});
      }
      left = 0;
      for (int f = 1; f <= top; ++f)
        for (const Mass& m : after[size_t(f)]) left += m.p;
      free.swap(after);
    }
    layer.swap(next);
    wins.push_back(won);
  }
  EXPECT_LT(lost, 1e-12);
  return wins;
}

// The chain against the slow walk through the rule steps, for short visits (where the
// must-win rule has just come into play) and every counter.
TEST(ExactRules, VisitsMatchAWalkThroughTheRuleSteps) {
  for (int marks : {2, 3, 7, 10}) {
    const ExactRules exact(Shipped().EntryFor(marks), marks);
    for (int counter = 5; counter <= 8; ++counter) {
      const auto wins = ReferenceWins(Shipped().EntryFor(marks), marks, counter, 13);
      for (int games : {1, 6, 13})
        EXPECT_NEAR(exact.Visit(games, counter).TotalReturn(), wins[size_t(games - 1)] / games,
                    1e-9)
            << marks << " marks, counter " << counter << ", " << games << " games";
    }
  }
}

// In the long run every paid game adds what the last games of a long walk add; a visit of a
// billion games is the long run to within its first games' share.
TEST(ExactRules, LongRunIsWhatEachGameOfALongVisitAdds) {
  for (int marks : {4, 8}) {
    const ExactRules exact(Shipped().EntryFor(marks), marks);
    const auto wins = ReferenceWins(Shipped().EntryFor(marks), marks, 8, 200);
    EXPECT_NEAR(exact.Visit(ExactRules::kLongRun, 8).TotalReturn(), (wins[199] - wins[149]) / 50,
                1e-9)
        << marks;
    EXPECT_NEAR(exact.Visit(1'000'000'000).TotalReturn(),
                exact.Visit(ExactRules::kLongRun).TotalReturn(), 1e-8)
        << marks;
  }
}

// With both rules off every game is a plain draw. Must-win cannot fire before its counter is
// reached, but free games count toward it: after a run of them it can fire in any paid game.
TEST(ExactRules, RulesOffAndVisitsShorterThanTheCounter) {
  for (int marks = 2; marks <= 10; ++marks) {
    const auto& entry = Shipped().EntryFor(marks);
    const keno::ExactReturn plain = keno::ExactReturns::For(entry, marks);
    const ExactRules off(entry, marks, {.mustWin = false, .freeGames = false});
    for (int64_t games : {int64_t(1), int64_t(40), ExactRules::kLongRun}) {
      const keno::RuleFigures f = off.Visit(games);
      EXPECT_NEAR(f.TotalReturn(), plain.baseReturn, 1e-12) << marks << " marks, " << games;
      EXPECT_NEAR(f.HitFrequency(), plain.hitFrequency, 1e-12) << marks << " marks, " << games;
      EXPECT_EQ(f.freeGames, 0);
      EXPECT_EQ(f.mustWinGames, 0);
    }
    const ExactRules all(entry, marks), noFree(entry, marks, {.freeGames = false});
    for (int counter = 5; counter <= 8; ++counter) {
      EXPECT_EQ(noFree.Visit(counter - 1, counter).mustWinGames, 0) << marks << ", " << counter;
      EXPECT_GT(noFree.Visit(counter, counter).mustWinGames, 0) << marks << ", " << counter;
      EXPECT_GT(all.Visit(2, counter).mustWinGames, 0) << marks << ", " << counter;
    }
  }
}

// The simulator plays the same rules game by game: its return lies within 4 standard errors of
// the exact one, and its counts near the exact expectations, for every mark count at the usual
// visit, for short visits (free games won in the last paid game still play out; must-win only
// for the counters a visit reaches) and with either rule off.
TEST(ExactRules, AgreesWithTheSimulator) {
  struct Case {
    int marks;
    int64_t visit;
    keno::RuleSwitches rules;
  };
  std::vector<Case> cases;
  for (int marks = 2; marks <= 10; ++marks) cases.push_back({marks, 100, {}});
  for (int marks : {2, 5, 10})
    for (int64_t visit : {1, 7}) cases.push_back({marks, visit, {}});
  cases.push_back({3, 30, {.mustWin = false}});
  cases.push_back({8, 30, {.mustWin = false}});
  cases.push_back({4, 30, {.freeGames = false}});
  cases.push_back({9, 30, {.freeGames = false}});
  for (const Case& c : cases) {
    keno::SimOptions o;
    o.marks = c.marks;
    o.games = 3'000'000;
    o.visit = c.visit;
    o.seed = 7;
    o.threads = 4;
    o.mustWin = c.rules.mustWin;
    o.freeGames = c.rules.freeGames;
    const keno::SimResult sim = keno::KenoSimulator::Run(Shipped(), o);
    const keno::RuleFigures exact =
        ExactRules(Shipped().EntryFor(c.marks), c.marks, c.rules).Visit(c.visit);
    const std::string what = std::to_string(c.marks) + " marks, visit " + std::to_string(c.visit) +
                             (c.rules.mustWin ? "" : ", no must-win") +
                             (c.rules.freeGames ? "" : ", no free games");
    EXPECT_NEAR(sim.totalReturn, exact.TotalReturn(), 4 * sim.standardError) << what;
    const double paid = double(sim.paidGames);
    EXPECT_NEAR(sim.HitFrequency(), exact.HitFrequency(), 0.01 * exact.HitFrequency()) << what;
    EXPECT_NEAR(sim.AwardRate(), exact.AwardRate(), 0.03 * exact.AwardRate() + 1e-12) << what;
    EXPECT_NEAR(double(sim.freeGames) / paid, exact.freeGames, 0.03 * exact.freeGames + 1e-12)
        << what;
    EXPECT_NEAR(double(sim.mustWinGames) / paid, exact.mustWinGames,
                0.02 * exact.mustWinGames + 1e-12)
        << what;
  }
}

}  // namespace
