// One frame of a full confetti shower: the pieces' moves plus a batch, at the steady state of
// about a thousand live pieces over a 1920 x 1080 area.
#include <benchmark/benchmark.h>

#include "platform/GameObject.h"
#include "platform/Rng.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "table_view/Window_Confetti.h"

namespace {

void BM_ConfettiFrame(benchmark::State& state) {
  eng::Random::Seed(1);
  eng::World world;
  world.RegisterScene("confetti", [](eng::World& w) {
    eng::GameObject& root = w.CreateObject("Confetti");
    root.rect.sizeDelta = {1920, 1080};
    eng::GameObject& piece = root.CreateChild("Piece");
    piece.rect.sizeDelta = {16, 24};
    piece.AddComponent<eng::Image>();
    piece.SetActive(false);
    auto& c = root.AddComponent<Window_Confetti>();
    c.pfConfetti = &piece;
    c.colorArray = {eng::Colors::Red, eng::Colors::Blue, eng::Colors::White};
  });
  world.LoadSceneNow("confetti");
  world.RunSeconds(8.0);  // past the first pieces' fall: the count is steady
  auto& c = *world.Find("Confetti")->GetComponent<Window_Confetti>();
  size_t pieces = 0, frames = 0;
  for (auto _ : state) {
    world.RunFrames(1);
    pieces += c.confettiList.size();
    ++frames;
  }
  state.counters["pieces"] = double(pieces) / double(frames);
}
BENCHMARK(BM_ConfettiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
