// Drawing cost of the desktop back end: a keno-like table with 20 balls and a 1,100-piece
// confetti shower at 1280x720, on the renderer SDL picks (arg 0) and on the software one (1).
// Run under a display (Xvfb :99 and DISPLAY=:99); without one SDL's dummy video driver is used.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Catalogue.h"
#include "platform/Rng.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/CanvasRenderer.h"

namespace {

struct Table {
  eng::World world;
  std::vector<eng::GameObject*> confetti;

  explicit Table(int confettiPieces) {
    art::Install(world.resources());
    auto& res = world.resources();
    auto& bg = world.CreateObject("Background");
    bg.rect.anchorMin = {0, 0};
    bg.rect.anchorMax = {1, 1};
    bg.rect.sizeDelta = {0, 0};
    bg.AddComponent<eng::Image>().sprite = res.LoadPicture(art::kTableBackground);
    for (int i = 0; i < 80; ++i) {  // the ticket: 8 rows of 10 cells with their numbers
      auto& cell = bg.CreateChild("Cell " + std::to_string(i + 1));
      cell.rect.anchorMin = cell.rect.anchorMax = {0, 0};
      cell.rect.anchoredPosition = {260.0f + float(i % 10) * 96, 900.0f - float(i / 10) * 96};
      cell.rect.sizeDelta = {88, 88};
      auto& img = cell.AddComponent<eng::Image>();
      img.sprite = res.LoadPicture(art::kTicketCell);
      img.color = i % 7 ? eng::Colors::White : eng::Color{1, 0.8f, 0.2f, 1};
      auto& label = cell.CreateChild("Label");
      label.rect.anchorMin = {0, 0};
      label.rect.anchorMax = {1, 1};
      label.rect.sizeDelta = {0, 0};
      auto& t = label.AddComponent<eng::Text>();
      t.text = std::to_string(i + 1);
      t.fontSize = 40;
      t.bold = true;
    }
    for (int i = 0; i < 20; ++i) {  // the drawn balls
      auto& ball = bg.CreateChild("Ball " + std::to_string(i + 1));
      ball.rect.anchorMin = ball.rect.anchorMax = {0, 0};
      ball.rect.anchoredPosition = {1300.0f + float(i % 5) * 110, 900.0f - float(i / 5) * 110};
      ball.rect.sizeDelta = {96, 96};
      auto& img = ball.AddComponent<eng::Image>();
      img.sprite = res.LoadPicture(art::kBall);
      img.color = {0.3f, 0.6f, 1, 1};
      auto& label = ball.CreateChild("Label");
      label.rect.sizeDelta = {96, 96};
      auto& t = label.AddComponent<eng::Text>();
      t.text = std::to_string(i * 4 + 3);
      t.fontSize = 40;
      t.color = eng::Colors::Black;
    }
    for (const char* name : {"CREDITS 2,500", "BET 10", "WIN 0", "HITS 0"}) {
      auto& o = bg.CreateChild(name);
      o.rect.anchorMin = o.rect.anchorMax = {0, 0};
      o.rect.anchoredPosition = {300, 80};
      o.rect.sizeDelta = {400, 60};
      o.AddComponent<eng::Text>().text = name;
    }
    auto& shower = world.CreateObject("Confetti");
    shower.sortingLayer = 5;
    shower.rect.anchorMin = {0, 0};
    shower.rect.anchorMax = {1, 1};
    shower.rect.sizeDelta = {0, 0};
    const auto piece = res.LoadPicture(art::kConfetti);
    const eng::Color colours[] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.3f, 1}, {0.3f, 0.5f, 1, 1}, {1, 0.9f, 0.2f, 1}};
    eng::Rng rng(7);
    for (int i = 0; i < confettiPieces; ++i) {
      auto& p = shower.CreateChild("Piece");
      p.rect.anchoredPosition = {rng.Range(-960.0f, 960.0f), rng.Range(-540.0f, 540.0f)};
      const float k = rng.Range(0.8f, 1.2f);
      p.rect.sizeDelta = {16 * k, 24 * k};
      p.rect.rotationZ = rng.Range(0.0f, 360.0f);
      auto& img = p.AddComponent<eng::Image>();
      img.sprite = piece;
      img.color = colours[i % 4];
      confetti.push_back(&p);
    }
  }
  // One frame of the shower: every piece falls and turns.
  void Step() {
    for (auto* p : confetti) {
      p->rect.anchoredPosition.y -= 3;
      if (p->rect.anchoredPosition.y < -540) p->rect.anchoredPosition.y += 1080;
      p->rect.rotationZ += 2.5f;
    }
  }
};

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Screen(bool software) {
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_SHOWN);
    renderer = software ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
                        : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~Screen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::string Name() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return info.name ? info.name : "?";
  }
};

void BM_DrawConfettiFrame(benchmark::State& state) {
  const bool software = state.range(0) == 1;
  Screen screen(software);
  if (!screen.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  Table table(1100);
  sdl::CanvasRenderer canvas(screen.renderer);
  canvas.SetFastRotation(screen.Name() == "software");  // as the game window does
  const sdl::Letterbox lb = sdl::Letterbox::Fit(1280, 720);
  canvas.Draw(table.world, lb, true);
  SDL_RenderPresent(screen.renderer);
  for (auto _ : state) {
    table.Step();
    canvas.Draw(table.world, lb);
    SDL_RenderPresent(screen.renderer);
  }
  state.SetLabel(screen.Name() + ", " + std::to_string(canvas.items().size()) + " quads");
}
BENCHMARK(BM_DrawConfettiFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An idle table: the frame is listed and compared, nothing is drawn.
void BM_IdleTableFrame(benchmark::State& state) {
  Screen screen(true);
  Table table(0);
  sdl::CanvasRenderer canvas(screen.renderer);
  const sdl::Letterbox lb = sdl::Letterbox::Fit(1280, 720);
  canvas.Draw(table.world, lb, true);
  for (auto _ : state) benchmark::DoNotOptimize(canvas.Draw(table.world, lb));
  state.SetLabel(std::to_string(canvas.items().size()) + " quads");
}
BENCHMARK(BM_IdleTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "app/boot/Boot.h"
#include "platform/sdl/Shortcuts.h"
#include "scenes/Scenes.h"

namespace {

// A full redraw of the real keno table at 1280x720: SDL's renderer (0), software (1).
void BM_KenoTableRedraw(benchmark::State& state) {
  Screen screen(state.range(0) != 0);
  eng::World world;
  art::Install(world.resources());
  scenes::RegisterAll(world);
  world.LoadSceneNow("keno");
  world.RunFrames(60);
  sdl::CanvasRenderer canvas(screen.renderer);
  canvas.SetFastRotation(screen.Name() == "software");
  const sdl::Letterbox lb = sdl::Letterbox::Fit(1280, 720);
  for (auto _ : state) {
    canvas.Draw(world, lb, true);
    SDL_RenderPresent(screen.renderer);
  }
  state.SetLabel(screen.Name() + ", " + std::to_string(canvas.items().size()) + " quads");
}
// The game booted headless (settings in memory, seed 1) straight into a scene.
void BootInto(eng::World& world, const char* scene) {
  app::Options options;
  options.memorySettings = options.headless = true;
  options.seed = 1;
  app::Boot(world, options);
  world.LoadSceneNow(scene);
}

// Quick-pick games on the table until one pays: returns the confetti object on the frame the
// shower's first pieces show (nullptr if no game paid).
eng::GameObject* PlayUntilShower(eng::World& world) {
  world.RunFrames(30);
  auto press = [&](const char* name) {
    eng::Button* b = sdl::Shortcuts::FindButton(world, name);
    if (b) sdl::Shortcuts::Press(*b);
    return b != nullptr;
  };
  press("EraseButton");
  press("QuickPickButton");
  world.RunSeconds(1);
  eng::GameObject* shower = world.Find("Confetti");
  if (!shower) return nullptr;
  for (int game = 0; game < 60; ++game) {
    press("StartButton");
    for (int i = 0; i < 60 * 15; ++i) {
      world.RunFrames(1);
      if (!shower->children().empty()) return shower;
    }
  }
  return nullptr;
}

// The real table just after a paying draw: 20 balls in the tube and the confetti shower at its
// fullest (about 1,100 pieces), one frame of game time between drawn frames.
void BM_KenoWinFrame(benchmark::State& state) {
  Screen screen(state.range(0) != 0);
  eng::World world;
  BootInto(world, "keno");
  eng::GameObject* shower = PlayUntilShower(world);
  size_t pieces = shower ? shower->children().size() : 0;
  for (size_t last = 0; shower && pieces >= last; world.RunFrames(1)) {
    last = pieces;
    pieces = shower->children().size();
  }
  if (pieces < 500) {
    state.SkipWithError("no confetti shower");
    return;
  }
  sdl::CanvasRenderer canvas(screen.renderer);
  canvas.SetFastRotation(screen.Name() == "software");  // as the game window does
  const sdl::Letterbox lb = sdl::Letterbox::Fit(1280, 720);
  for (auto _ : state) {
    state.PauseTiming();
    world.RunFrames(1);
    state.ResumeTiming();
    canvas.Draw(world, lb);
    SDL_RenderPresent(screen.renderer);
  }
  state.SetLabel(screen.Name() + ", " + std::to_string(pieces) + " pieces, " + std::to_string(canvas.items().size()) +
                 " quads");
}
BENCHMARK(BM_KenoWinFrame)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's whole frame through a win's confetti shower on the software renderer, as the
// game window runs it: the game's frame (pieces moved, made and destroyed), listing, drawing and
// presenting. One iteration is one frame; the run covers the first four seconds of the shower,
// its fullest part. p95 and max are over those frames.
void BM_KenoConfettiShowerFrames(benchmark::State& state) {
  Screen screen(true);
  eng::World world;
  BootInto(world, "keno");
  if (!PlayUntilShower(world)) {
    state.SkipWithError("no confetti shower");
    return;
  }
  sdl::CanvasRenderer canvas(screen.renderer);
  canvas.SetFastRotation(true);
  const sdl::Letterbox lb = sdl::Letterbox::Fit(1280, 720);
  canvas.Draw(world, lb, true);  // the table's own textures, made before the shower
  std::vector<double> ms;
  ms.reserve(size_t(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.RunFrames(1);
    canvas.Draw(world, lb);
    SDL_RenderPresent(screen.renderer);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["max_ms"] = ms.back();
  state.SetLabel(screen.Name());
}
BENCHMARK(BM_KenoConfettiShowerFrames)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_KenoTableRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The idle lobby's once-a-second frame: only the bonus countdown changed. Arg 0: SDL's renderer
// (0) or software (1); arg 1: partial redraw on (1) or off (0).
void BM_LobbyCountdownFrame(benchmark::State& state) {
  Screen screen(state.range(0) != 0);
  eng::World world;
  BootInto(world, "Lobby");
  world.RunSeconds(2);
  sdl::CanvasRenderer canvas(screen.renderer);
  canvas.SetFastRotation(screen.Name() == "software");
  canvas.SetPartialRedraw(state.range(1) != 0);
  const sdl::Letterbox lb = sdl::Letterbox::Fit(1280, 720);
  canvas.Draw(world, lb, true);
  SDL_RenderPresent(screen.renderer);
  uint64_t drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.RunSeconds(1);
    state.ResumeTiming();
    if (canvas.Draw(world, lb)) {
      SDL_RenderPresent(screen.renderer);
      ++drawn;
    }
  }
  const SDL_Rect d = canvas.lastDirty();
  state.SetLabel(screen.Name() + ", " + std::to_string(drawn) + " drawn, " + std::to_string(canvas.partialFrames()) +
                 " partly, last " + std::to_string(d.w) + "x" + std::to_string(d.h));
}
BENCHMARK(BM_LobbyCountdownFrame)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
