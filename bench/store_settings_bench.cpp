// The settings store's costs: a committed write (the wallet writes one per stake), a durable
// save, and opening the file at boot (validation included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/keno-bench-store-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
};

// One iteration is 1000 Sets, each its own committed transaction.
void BM_SqliteSettings_1000OneRowCommits(benchmark::State& state) {
  TempDir dir;
  eng::SqliteSettings s(dir.path / eng::SqliteSettings::kFileName);
  float coins = 25.0f;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) s.SetFloat("gameCoins", coins += 0.01f);
  }
}
BENCHMARK(BM_SqliteSettings_1000OneRowCommits)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Set followed by Save: the checkpoint and its syncs.
void BM_SqliteSettings_SetAndSave(benchmark::State& state) {
  TempDir dir;
  eng::SqliteSettings s(dir.path / eng::SqliteSettings::kFileName);
  int32_t index = 0;
  for (auto _ : state) {
    s.SetInt("defaultCoins", index++ % 16);
    s.Save();
  }
}
BENCHMARK(BM_SqliteSettings_SetAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening an existing store holding the game's three keys.
void BM_SqliteSettings_Open(benchmark::State& state) {
  TempDir dir;
  const fs::path file = dir.path / eng::SqliteSettings::kFileName;
  {
    eng::SqliteSettings s(file);
    s.SetFloat("gameCoins", 25.0f);
    s.SetInt("defaultCoins", 3);
    s.SetString("LastButtonOpen", "638412345678901234");
  }
  for (auto _ : state) {
    eng::SqliteSettings s(file);
    benchmark::DoNotOptimize(s.GetFloat("gameCoins"));
  }
}
BENCHMARK(BM_SqliteSettings_Open)->Unit(benchmark::kMicrosecond);

}  // namespace
