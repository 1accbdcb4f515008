// Keno rule speed: the draw, the payout lookup and a whole simulated game with every rule.
#include <benchmark/benchmark.h>

#include "platform/Rng.h"
#include "rules/KenoDraw.h"
#include "rules/KenoRules.h"
#include "rules/Paytable.h"

namespace {

// Times the rule calls one at a time, then chained into whole games. Tickets come from generators
// with constant seeds, so a given mark count gets the same ticket on every run. The paytable is
// parsed once, on first use and ahead of the timed loops, and stays alive because the benchmarks
// hold references to its entries.
const keno::Paytable& Table() {
  static const keno::Paytable table = keno::Paytable::Parse(keno::DefaultPaytableJson());
  return table;
}

keno::MarkSet Marks(eng::Rng& rng, int count) {
  const auto picks = keno::KenoDraw::QuickPick(rng, count);
  // Only the first `count` picks enter the set, so `count` must not exceed what `picks` holds.
  return keno::MarkSet::Of(std::span<const int32_t>(picks.data(), size_t(count)));
}

void BM_Draw(benchmark::State& state) {
  eng::Rng rng(1);
  const keno::MarkSet marks = Marks(rng, 8);
  for (auto _ : state) benchmark::DoNotOptimize(keno::KenoDraw::Draw(marks, false, false, rng));
}
BENCHMARK(BM_Draw);

// Same seed and ticket as BM_Draw, so the two timings differ only by the draw function.
void BM_DrawPortable(benchmark::State& state) {
  eng::Rng rng(1);
  const keno::MarkSet marks = Marks(rng, 8);
  for (auto _ : state)
    benchmark::DoNotOptimize(keno::KenoDraw::DrawPortable(marks, false, false, rng));
}
BENCHMARK(BM_DrawPortable);

// Must-win forcing on every draw: the slowest case, for a 2-mark ticket.
void BM_DrawMustWin(benchmark::State& state) {
  eng::Rng rng(1);
  const keno::MarkSet marks = Marks(rng, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(keno::KenoDraw::Draw(marks, true, true, rng));
}
BENCHMARK(BM_DrawMustWin)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Arg(10);

void BM_PayoutLookup(benchmark::State& state) {
  const keno::PaytableEntry& entry = Table().EntryFor(8);
  keno::KenoState s;
  int32_t h = 0;
  for (auto _ : state) {
    s.hits = h;
    s.mustWin = true;
    benchmark::DoNotOptimize(keno::KenoRules::Payout(s, entry, 3, 25));
    // Cycles hits through 0 to 8, then back to 0: nine cases for an 8-mark ticket.
    h = h == 8 ? 0 : h + 1;
  }
}
BENCHMARK(BM_PayoutLookup);

void BM_Rng(benchmark::State& state) {
  eng::Rng rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(rng.Range(0, 80));
}
BENCHMARK(BM_Rng);

// One game as the simulator plays it: bookkeeping, draw, payout, free games and must-win.
void BM_FullRuleGame(benchmark::State& state) {
  eng::Rng rng(7);
  const int marksCount = int(state.range(0));
  const keno::MarkSet marks = Marks(rng, marksCount);
  const keno::PaytableEntry& entry = Table().EntryFor(marksCount);
  keno::KenoState s;
  keno::KenoRules::StartVisit(s, rng);
  int64_t won = 0;
  for (auto _ : state) {
    // `s` carries over from game to game, so the order matters: BeginGame supplies the pending
    // free-spin flag Draw needs, and Payout reads the state only after this draw's hits and
    // last-ball result are stored in it.
    const keno::GameStart g = keno::KenoRules::BeginGame(s);
    won += g.potPaidCoins;
    const keno::DrawResult d = keno::KenoDraw::Draw(marks, s.mustWin, g.freeSpinsPending, rng);
    s.hits = d.hits;
    s.lastBallBonus = d.lastBallHit;
    won += keno::KenoRules::Payout(s, entry, 1, 100).winCoins;
  }
  benchmark::DoNotOptimize(won);
  // One item per game, so the reported item rate is games per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRuleGame)->DenseRange(2, 10);

}  // namespace
