// keno-web: the game in a browser. The same boot, scenes and SDL back end as the desktop window;
// the browser owns the frame loop, so each animation frame runs one Step of the window.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/boot/Boot.h"
#include "art/Prefetch.h"
#include "platform/World.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/InsetScreen.h"
#include "platform/sdl/SdlAudio.h"
#include "scenes/Scenes.h"

namespace {

// The page mounts IndexedDB here (web/index.html) before main runs.
constexpr const char* kDataDir = "/data";

struct WebGame {
  std::unique_ptr<sdl::GameWindow> window;
  std::unique_ptr<eng::World> world;
  double lastMs = 0;
  double sinceSyncMs = 0;
};

// Settings commits land in the in-memory copy of /data; this writes them back to IndexedDB.
void SyncData() {
  EM_ASM({
    if (Module.syncData) Module.syncData();
  });
}

WebGame* theGame = nullptr;

void Tick(void* p) {
  auto* g = static_cast<WebGame*>(p);
  const double now = emscripten_get_now();
  // A hidden tab gets no frames; its return is one ordinary slow frame, as on the desktop.
  const double dtMs = std::clamp(now - g->lastMs, 0.0, 333.333);
  g->lastMs = now;
  const bool running = g->window->Step(*g->world, int64_t(dtMs * 1000.0));
  g->sinceSyncMs += dtMs;
  if (g->sinceSyncMs >= 1000.0 || !running) {
    g->sinceSyncMs = 0;
    SyncData();
  }
  if (!running) emscripten_cancel_main_loop();
}

}  // namespace

// A hidden page gets no animation frames, so the page calls this from a timer when it hides:
// the window sees its hidden event now and the game pauses (and schedules its reminders) as on
// the desktop, instead of only when the page shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_web_step() {
  if (!theGame) return;
  theGame->window->PumpEvents(*theGame->world);
  SyncData();
}

int main() {
  const double started = emscripten_get_now();
  sdl::WindowOptions wo;
  wo.width = 1920;
  wo.height = 1080;
  wo.sizeGiven = true;
  std::string error;
  auto* g = new WebGame();  // lives as long as the page
  theGame = g;
  g->window = sdl::GameWindow::Open(wo, &error);
  if (!g->window) {
    std::fprintf(stderr, "keno: %s\n", error.c_str());
    return 1;
  }
  const scenes::SceneArt firstArt = scenes::FirstSceneArt();
  art::Prefetch(firstArt.pictures, firstArt.sounds);
  g->world = std::make_unique<eng::World>();
  eng::World& world = *g->world;
  app::Options boot;
  boot.dataDir = kDataDir;
  const app::BootResult booted = app::Boot(world, boot);
  if (!booted.ok()) {
    std::fprintf(stderr, "keno: %s\n", booted.error.c_str());
    return 1;
  }
  if (!booted.warning.empty()) std::fprintf(stderr, "keno: warning: %s\n", booted.warning.c_str());
  world.resources().KeepLargePictures(false);
  // The safe area comes from the insets the page reads off the browser.
  world.SetScreen(std::make_unique<sdl::InsetScreen>(*g->window));
  world.SetAudio(std::make_unique<sdl::SdlAudio>(false));
  world.LoadSceneNow(app::FirstScene());
  g->window->Begin(world, [started] {
    art::EndPrefetch();
    const scenes::SceneArt later = scenes::ArtAfterFirstFrame();
    art::Prefetch(later.pictures, later.sounds);
    const double ms = emscripten_get_now() - started;
    std::printf("startup: first frame %.1f ms after main\n", ms);
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame($0); }, ms);
  });
  g->lastMs = emscripten_get_now();
  emscripten_set_main_loop_arg(Tick, g, 0, 0);
  return 0;
}
