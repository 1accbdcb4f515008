// The HISTORY panel with a full history: 10,000 games in the SQLite store. Opening it (reading the
// last 50 games and filling the rows) plus the frame it opens in must fit one frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/boot/Boot.h"
#include "keno/HistoryPanel.h"
#include "keno/HotCold.h"
#include "platform/GameHistory.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/store/SqliteSettings.h"
#include "poker/Deck.h"

namespace {

struct FullHistoryTable {
  std::filesystem::path dir;
  std::unique_ptr<eng::World> world;
  HistoryPanel* panel = nullptr;

  FullHistoryTable() {
    char tmpl[] = "/tmp/keno-history-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    world = std::make_unique<eng::World>();
    app::Options o = app::Options::Headless(1);
    o.memorySettings = false;
    o.dataDir = dir.string();
    app::Boot(*world, o);
    eng::GameHistory& history = *world->Get<eng::GameHistory>();
    eng::SettingsBatch batch(world->settings());
    for (int n = 0; n < int(eng::GameHistory::kKept); ++n) {
      eng::GameRecord r;
      r.timeTicks = 638'000'000'000'000'000ULL + uint64_t(n) * 100'000'000ULL;
      for (int m = 1; m <= 10; ++m) r.marks.push_back((n + m * 7) % 80 + 1);
      for (int b = 0; b < 20; ++b) r.draw.push_back((n + b * 3) % 80 + 1);
      r.bet = 1;
      r.coinCents = 100;
      r.hits = n % 6;
      r.winCents = (n % 6) * 100;
      history.Record(r);
    }
  }
  void OpenTable() {
    Deck::clearDeck();
    world->LoadSceneNow("keno");
    world->RunSeconds(0.6);
    panel = world->Find("HistoryButton")->GetComponent<HistoryPanel>();
  }
  ~FullHistoryTable() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_HistoryPanelOpen10000(benchmark::State& state) {
  FullHistoryTable t;
  t.OpenTable();
  if (t.world->Get<eng::GameHistory>()->Count() != eng::GameHistory::kKept) state.SkipWithError("history not full");
  for (auto _ : state) {
    t.panel->Open();
    t.world->RunFrames(1);
    state.PauseTiming();
    if (t.panel->listed() != HistoryPanel::kListed) state.SkipWithError("panel did not list 50 games");
    t.panel->Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryPanelOpen10000)->Unit(benchmark::kMillisecond);

// Choosing a game: its ticket and draw painted on the board.
void BM_HistoryChooseGame(benchmark::State& state) {
  FullHistoryTable t;
  t.OpenTable();
  t.panel->Open();
  int row = 0;
  for (auto _ : state) {
    t.panel->Choose(row);
    row = (row + 1) % HistoryPanel::kRows;
  }
}
BENCHMARK(BM_HistoryChooseGame)->Unit(benchmark::kMicrosecond);

// Hot and cold over a full store: turning the shading on reads the newest 100 games and paints
// the 80 cells and the legend (it does so again after every finished game).
void BM_HotColdRefresh10000(benchmark::State& state) {
  FullHistoryTable t;
  t.OpenTable();
  HotColdBoard* board = t.world->Find("HotColdButton")->GetComponent<HotColdBoard>();
  board->SetOn(true);
  for (auto _ : state) {
    board->Refresh();
    if (board->Counts().draws != HotColdCounts::kDraws) state.SkipWithError("not 100 draws counted");
  }
}
BENCHMARK(BM_HotColdRefresh10000)->Unit(benchmark::kMicrosecond);

// Opening the settings store (its full integrity check included) with 10,000 games in it: a
// start-up cost the history adds.
void BM_StoreOpenWith10000Games(benchmark::State& state) {
  FullHistoryTable t;
  const std::filesystem::path copy = t.dir / "copy";
  std::filesystem::create_directories(copy);
  t.world->settings().Save();
  std::filesystem::copy_file(t.dir / eng::SqliteSettings::kFileName, copy / eng::SqliteSettings::kFileName);
  for (auto _ : state) {
    eng::SqliteSettings store(copy / eng::SqliteSettings::kFileName);
    if (!store.persistent() || !store.setAside().empty()) state.SkipWithError("the store did not open as ours");
  }
}
BENCHMARK(BM_StoreOpenWith10000Games)->Unit(benchmark::kMillisecond);

}  // namespace
