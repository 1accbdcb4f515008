// The exact return with every rule: what keno-sim --exact computes for all nine mark counts.
#include <benchmark/benchmark.h>

#include "rules/ExactRuleReturns.h"
#include "rules/Paytable.h"

namespace {

const keno::Paytable& ShippedTable() {
  static const keno::Paytable table = keno::Paytable::Parse(keno::DefaultPaytableJson());
  return table;
}

// The chains for 2 to 10 marks and their visit of `range(0)` paid games (0: the long run).
void BM_ExactAllMarks(benchmark::State& state) {
  const int64_t visit = state.range(0);
  for (auto _ : state)
    for (int marks = 2; marks <= 10; ++marks) {
      const keno::ExactRules rules(ShippedTable().EntryFor(marks), marks);
      benchmark::DoNotOptimize(rules.Visit(visit));
    }
}
BENCHMARK(BM_ExactAllMarks)
    ->Arg(keno::ExactRules::kLongRun)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// keno-sim --exact --visits 1,5,10,20,50,100,inf --by-counter: every row of the visit table.
void BM_ExactVisitTable(benchmark::State& state) {
  for (auto _ : state)
    for (int marks = 2; marks <= 10; ++marks) {
      const keno::ExactRules rules(ShippedTable().EntryFor(marks), marks);
      for (int64_t visit : {1, 5, 10, 20, 50, 100, 0}) {
        benchmark::DoNotOptimize(rules.Visit(visit));
        for (int counter = 5; counter <= 8; ++counter)
          benchmark::DoNotOptimize(rules.Visit(visit, counter));
      }
    }
}
BENCHMARK(BM_ExactVisitTable)->Unit(benchmark::kMillisecond);

}  // namespace
