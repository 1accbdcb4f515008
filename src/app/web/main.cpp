// keno-web: the game in a browser. The same boot, scenes and SDL back end as the desktop window;
// the browser owns the frame loop, so each animation frame runs one Step of the window.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/boot/Boot.h"
#include "app/web/Page.h"
#include "art/Prefetch.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/store/KillSwitch.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/InsetScreen.h"
#include "platform/sdl/SdlAudio.h"
#include "scenes/Scenes.h"
#include "services/PlayerSettings.h"

namespace {

// The page mounts IndexedDB here (web/index.html) before main runs.
constexpr const char* kDataDir = "/data";

struct WebGame {
  std::unique_ptr<sdl::GameWindow> window;
  std::unique_ptr<eng::World> world;
  double lastMs = 0;
  unsigned long long storedWrites = 0;  // store writes already copied out to IndexedDB
  size_t shownReminders = 0;            // reminders of the stand-in already handed to the page
};

WebGame* theGame = nullptr;

// Commits land in the in-memory copy of /data; the page writes it back to IndexedDB. Once per
// frame that wrote, so a reload loses no finished game.
void StoreIfWritten(WebGame& g) {
  const unsigned long long writes = eng::StoreWrites();
  if (writes == g.storedWrites) return;
  g.storedWrites = writes;
  EM_ASM({
    if (Module.syncData) Module.syncData();
  });
}

// A text on one line of the hand-over: its tabs and line breaks become spaces.
std::string OneLine(const std::string& s) {
  std::string out;
  for (char c : s) out += (c == '\t' || c == '\n') ? ' ' : c;
  return out;
}

// The reminders go to the page as lines "ID<tab>SECONDS<tab>TITLE<tab>TEXT": the scheduled
// ones once the game has paused (a hidden page gets no frames, so the page keeps their timers),
// the ones that came due while the game ran as they come.
void HandOverReminders(WebGame& g) {
  auto* n = dynamic_cast<desktop::DesktopNotifications*>(g.world->Get<eng::NotificationService>());
  if (!n) return;
  if (n->displayed().size() < g.shownReminders) g.shownReminders = 0;  // the game removed them
  std::string due;
  for (size_t i = g.shownReminders; i < n->displayed().size(); ++i) {
    const auto& e = n->displayed()[i];
    due += std::to_string(e.id) + "\t0\t" + OneLine(e.notification.title) + "\t" + OneLine(e.notification.text) + "\n";
  }
  g.shownReminders = n->displayed().size();
  if (!due.empty()) EM_ASM({ if (Module.kenoReminders) Module.kenoReminders(UTF8ToString($0), false); }, due.c_str());
}

void HandOverScheduled(WebGame& g) {
  auto* n = dynamic_cast<desktop::DesktopNotifications*>(g.world->Get<eng::NotificationService>());
  if (!n) return;
  const uint64_t now = g.world->clock().NowTicks();
  std::string lines;
  for (const auto& e : n->pending()) {
    const double s = (double(e.notification.fireTime) - double(now)) / double(eng::Clock::kTicksPerSecond);
    lines += std::to_string(e.id) + "\t" + std::to_string(std::max(0.0, s)) + "\t" + OneLine(e.notification.title) +
             "\t" + OneLine(e.notification.text) + "\n";
  }
  EM_ASM({ if (Module.kenoReminders) Module.kenoReminders(UTF8ToString($0), true); }, lines.c_str());
}

void Tick(void* p) {
  auto* g = static_cast<WebGame*>(p);
  const double now = emscripten_get_now();
  // A hidden tab gets no frames; its return is one ordinary slow frame, as on the desktop.
  const double dtMs = std::clamp(now - g->lastMs, 0.0, 333.333);
  g->lastMs = now;
  const bool running = g->window->Step(*g->world, int64_t(dtMs * 1000.0));
  StoreIfWritten(*g);
  HandOverReminders(*g);
  if (!running) emscripten_cancel_main_loop();
}

}  // namespace

namespace web {

eng::World* PageWorld() { return theGame ? theGame->world.get() : nullptr; }

void AfterOutsideStep() {
  if (!theGame || !theGame->world) return;
  StoreIfWritten(*theGame);
  HandOverReminders(*theGame);
}

}  // namespace web

// A hidden page gets no animation frames, so the page calls this from a timer when it hides:
// the window sees its hidden event now and the game pauses (and schedules its reminders) as on
// the desktop, instead of only when the page shows again. The page then holds the reminders'
// timers until it shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_web_step() {
  if (!theGame || !theGame->world) return;
  theGame->window->PumpEvents(*theGame->world);
  web::AfterOutsideStep();
  HandOverScheduled(*theGame);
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
  if (!booted.notice.empty())
    EM_ASM({ if (Module.kenoNotice) Module.kenoNotice(UTF8ToString($0)); }, booted.notice.c_str());
  world.resources().KeepLargePictures(false);
  // The safe area comes from the insets the page reads off the browser.
  world.SetScreen(std::make_unique<sdl::InsetScreen>(*g->window));
  // The settings keys, as in the desktop window (the settings panel names them).
  g->window->OnSettingsKey([](eng::World& w, sdl::KeyAction key) {
    if (key == sdl::KeyAction::ToggleMusic) player::ToggleMusic(w);
    if (key == sdl::KeyAction::ToggleEffects) player::ToggleEffects(w);
    if (key == sdl::KeyAction::NextDrawSpeed) player::NextDrawSpeed(w);
  });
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
