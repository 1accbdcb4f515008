// The engine's own costs: an event raise, and one frame of the real keno table during a draw
// with a full confetti shower (headless: game-side work only, no drawing).
#include <benchmark/benchmark.h>

#include "app/boot/Boot.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "poker/Deck.h"
#include "table_view/Window_Confetti.h"

namespace {

struct Counter {
  int64_t sum = 0;
  void On(int64_t a, int64_t b) { sum += a - b; }
};

void BM_EventRaiseThreeHandlers(benchmark::State& state) {
  eng::Event<int64_t, int64_t> ev;
  Counter a, b, c;
  ev.Add(&a, &Counter::On);
  ev.Add(&b, &Counter::On);
  ev.Add(&c, &Counter::On);
  int64_t i = 0;
  for (auto _ : state) ev.Raise(++i, 1);
  benchmark::DoNotOptimize(a.sum + b.sum + c.sum);
}
BENCHMARK(BM_EventRaiseThreeHandlers);

// An episode: start a game, let the shower spawn for 1.5 s (about 1,100 pieces), then time the
// frames of the next 3 s, while the 20 balls are still falling and the pieces with them.
void BM_KenoDrawFrameWithConfetti(benchmark::State& state) {
  Deck::clearDeck();
  eng::World world;
  app::Boot(world, app::Options::Headless(7));
  world.settings().SetInt("defaultCoins", 0);  // one-cent coins: the wallet lasts every episode
  world.LoadSceneNow("keno");
  world.RunSeconds(1.0);  // start-up and the opening quick pick
  auto* confetti = world.Find("Confetti")->GetComponentInChildren<Window_Confetti>();
  int framesLeft = 0;
  size_t pieces = 0, frames = 0;
  auto episode = [&] {
    world.RunSeconds(8.0);  // any running game ends, last pieces leave
    const eng::Vec2 c = world.CanvasRect(*world.Find("StartButton")).Center();
    world.PointerDown(c);
    world.PointerUp(c);
    confetti->canSpawn = true;
    world.RunSeconds(1.5);
    confetti->DisableConfetti();
    framesLeft = 180;
  };
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      episode();
      state.ResumeTiming();
    }
    world.RunFrames(1);
    --framesLeft;
    pieces += confetti->confettiList.size();
    ++frames;
  }
  state.counters["pieces"] = double(pieces) / double(frames);
}
BENCHMARK(BM_KenoDrawFrameWithConfetti)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
