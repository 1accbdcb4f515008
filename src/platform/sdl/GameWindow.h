#pragma once
// The desktop window: opens it with a renderer, turns SDL events into the World's pointer,
// keyboard shortcuts and app lifecycle, draws each frame through the World's renderer hook and
// paces the loop at 60 frames a second with real frame times.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Lifecycle.h"
#include "platform/sdl/Shortcuts.h"

namespace eng {
class World;
}

namespace sdl {

struct WindowOptions {
  int width = 1280, height = 720;
  bool sizeGiven = false;  // --windowed: keep the size even when the display is smaller
  bool fullscreen = false;
  bool software = false;   // force the software renderer
  std::string title = "Keno";
};

class GameWindow {
 public:
  // Opens the window (initialising SDL's video); nullptr with a reason in *error on failure.
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Installs the renderer hook: the World draws through this window from now on.
  void Attach(eng::World& world);
  // Runs frames until the app quits; onFirstPresent runs once, right after the first frame
  // reached the screen.
  void Run(eng::World& world, std::function<void()> onFirstPresent = {});
  // Run in pieces, for a host that owns the loop (the browser): Begin once, then Step each frame
  // with its real duration; Step is false once the app quits.
  void Begin(eng::World& world, std::function<void()> onFirstPresent = {});
  bool Step(eng::World& world, int64_t dtMicros);
  // Runs with the scene's name right after the first frame of each scene reached the screen.
  void OnScenePresented(std::function<void(const std::string&)> f) { onScenePresented_ = std::move(f); }
  void OnSettingsKey(std::function<void(eng::World&, KeyAction)> f) { keys_.OnSettingsKey(std::move(f)); }
  // Handles the pending events; false once the app quits.
  bool PumpEvents(eng::World& world);
  void HandleEvent(eng::World& world, const SDL_Event& e);
  // Draws the world if anything changed (or a redraw is due) and presents it; before a scene
  // change its textures go.
  bool DrawFrame(eng::World& world);

  void ToggleFullscreen();
  bool fullscreen() const;
  std::string rendererName() const;
  bool softwareRenderer() const { return software_; }
  Letterbox CurrentLetterbox() const;
  CanvasRenderer& canvas() { return *canvas_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool quitting() const { return quitting_; }
  // Milliseconds the last drawn frame took to list, draw and present.
  double lastDrawMillis() const { return lastDrawMillis_; }

 private:
  GameWindow() = default;
  void Quit(eng::World& world);
  bool DrawAndPresent(eng::World& world);
  // Forgets every texture before a new scene is built.
  void DropTextures();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::unique_ptr<CanvasRenderer> canvas_;
  Lifecycle life_;
  Shortcuts keys_;
  bool forceRedraw_ = true;
  bool quitting_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool presented_ = false;
  double lastDrawMillis_ = 0;
  std::function<void()> onFirstPresent_;
  uint64_t framesStepped_ = 0;  // frames run by Step, for the periodic heap trim
  std::function<void(const std::string&)> onScenePresented_;
  std::string presentedScene_;
};

}  // namespace sdl
