// keno: the desktop game. Opens the window, boots the game into a World with the SDL audio
// back end and runs it with real frame times until the player closes the window.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot/Boot.h"
#include "app/game/CommandLine.h"
#include "art/Prefetch.h"
#include "keno/HistoryText.h"
#include "platform/World.h"
#include "platform/desktop/WindowScreen.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteGameHistory.h"
#include "platform/store/SqliteSettings.h"
#include "scenes/Scenes.h"
#include "services/PlayerSettings.h"

#ifndef KENO_VERSION
#define KENO_VERSION "0"
#endif

namespace {

bool EnvOn(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::strcmp(v, "0") != 0;
}

int64_t RealtimeNanos() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// --export-history: the whole game history of the data directory as CSV; no window opens.
int ExportHistory(const std::filesystem::path& dataDir, const std::string& file) {
  const auto store = eng::SqliteSettings::OpenIn(dataDir);
  const eng::SqliteGameHistory history(*store);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out || !history_text::WriteCsv(history, out)) {
    std::fprintf(stderr, "keno: cannot write the history to %s: %s\n", file.c_str(), std::strerror(errno));
    return 1;
  }
  const size_t n = history.Count();
  std::fprintf(stderr, "keno: %zu game%s written to %s\n", n, n == 1 ? "" : "s", file.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const keno_game::ParsedCommandLine parsed = keno_game::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "keno: %s\nTry 'keno --help' for the options.\n", parsed.error.c_str());
    return 2;
  }
  const keno_game::CommandLine& cl = parsed.options;
  if (cl.help) {
    std::fputs(keno_game::HelpText("keno").c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("keno %s\n", KENO_VERSION);
    return 0;
  }
  const bool printStartup = cl.printStartup || EnvOn("KENO_PRINT_STARTUP");

  // Milliseconds since main at each start-up step, for --print-startup.
  std::string phases;
  auto mark = [&](const char* step) {
    if (!printStartup) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s %.1f", phases.empty() ? "" : ", ", step,
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    phases += buf;
  };

  // A second copy on the same data directory would undo this one's games: it is turned away
  // before a window opens. The claim is the one Boot takes again, held until the game ends.
  std::shared_ptr<eng::DataDirLock> dataDirLock;
  if (const std::filesystem::path dir = eng::ResolveDataDir(cl.dataDir); !dir.empty()) {
    bool inUse = false;
    std::string why;
    dataDirLock = eng::DataDirLock::Acquire(dir, &inUse, &why);
    if (inUse) {
      std::fprintf(stderr, "keno: %s; close it first, or give another --data-dir\n", why.c_str());
      return 1;
    }
  }

  if (!cl.exportHistory.empty()) return ExportHistory(eng::ResolveDataDir(cl.dataDir), cl.exportHistory);

#if defined(__GLIBC__)
  // One heap for every thread: what the art workers leave behind is reused by the game and
  // handed back by the renderer's trims, instead of staying resident in arenas of their own.
  mallopt(M_ARENA_MAX, 1);
  // Large blocks (pictures, textures, stretched copies; an animation makes and drops them all
  // the time) always come from their own mappings and go back when freed. Left to itself the
  // allocator raises that bar after the first such free and serves them from the heap, which
  // then only grows.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // The first scene's art is made on worker threads while the window opens.
  const scenes::SceneArt firstArt = scenes::FirstSceneArt();
  art::Prefetch(firstArt.pictures, firstArt.sounds);
  mark("prefetch");

  std::string error;
  std::unique_ptr<sdl::GameWindow> window = sdl::GameWindow::Open(cl.window, &error);
  if (!window) {
    std::fprintf(stderr, "keno: %s\n", error.c_str());
    art::EndPrefetch();  // the workers use SDL's surfaces and fonts: done before SDL goes
    SDL_Quit();
    return 1;
  }
  mark("window");
  {
    eng::World world;
    app::Options boot;
    boot.dataDir = cl.dataDir;
    boot.seed = cl.seed;
    const app::BootResult booted = app::Boot(world, boot);
    if (!booted.ok()) {
      std::fprintf(stderr, "keno: %s\n", booted.error.c_str());
      art::EndPrefetch();
      window.reset();
      SDL_Quit();
      return 1;
    }
    if (!booted.warning.empty()) std::fprintf(stderr, "keno: warning: %s\n", booted.warning.c_str());
    if (!booted.notice.empty()) std::fprintf(stderr, "keno: %s\n", booted.notice.c_str());
    // In the window memory counts: a finished scene's large art goes and is drawn again on return.
    world.resources().KeepLargePictures(false);
    // Screen size and safe area come from the window (the whole window is safe on a desktop).
    sdl::GameWindow* win = window.get();
    world.SetScreen(std::make_unique<desktop::WindowScreen>([win] {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(win->renderer(), &w, &h);
      return eng::Vec2{float(w), float(h)};
    }));
    mark("boot");
    window->OnSettingsKey([](eng::World& w, sdl::KeyAction key) {
      if (key == sdl::KeyAction::ToggleMusic) player::ToggleMusic(w);
      if (key == sdl::KeyAction::ToggleEffects) player::ToggleEffects(w);
      if (key == sdl::KeyAction::NextDrawSpeed) player::NextDrawSpeed(w);
    });
    world.SetAudio(std::make_unique<sdl::SdlAudio>(cl.mute));
    mark("audio");
    world.LoadSceneNow(app::FirstScene());
    mark("scene");
    if (printStartup)
      window->OnScenePresented([&](const std::string& name) {
        std::fprintf(stderr, "scene: %s on screen %.1f ms after main\n", name.c_str(),
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
      });
    window->Run(world, [&] {
      art::EndPrefetch();
      const scenes::SceneArt later = scenes::ArtAfterFirstFrame();
      art::Prefetch(later.pictures, later.sounds);
      if (!printStartup) return;
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      std::fprintf(stderr,
                   "startup: first frame on screen %.1f ms after main, realtime_ns %lld, renderer %s (%s; the "
                   "first frame's drawing %.1f)\n",
                   ms, static_cast<long long>(RealtimeNanos()), window->rendererName().c_str(), phases.c_str(),
                   window->lastDrawMillis());
    });
  }
  art::EndPrefetch();  // workers still at it when the window closed early
  window.reset();
  SDL_Quit();
  return 0;
}
