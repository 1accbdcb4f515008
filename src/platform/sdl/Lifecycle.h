#pragma once
// What window events mean to the app's lifecycle, worked out from SDL's event data alone so it
// is tested without a window. The window applies the answers to the World.
#include <SDL.h>

namespace sdl {

enum class AppAction { None, Pause, Resume, Quit };

// Tracks whether the app is in the background: a minimised or unfocused window is, and the
// game hears of each change once (Pause on the way out, Resume on the way back).
class Lifecycle {
 public:
  AppAction OnEvent(const SDL_Event& e);
  bool background() const { return minimised_ || !focused_; }
  bool minimised() const { return minimised_; }

 private:
  AppAction Transition(bool wasBackground);
  bool minimised_ = false;
  bool focused_ = true;  // a fresh window may never report focus (no window manager)
};

}  // namespace sdl
