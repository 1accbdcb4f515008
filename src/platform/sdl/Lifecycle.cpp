/*
 * Folds app and window events into two flags and compares the background state from before the
 * event with the new one, so only a change yields Pause or Resume.
 */
#include "platform/sdl/Lifecycle.h"

namespace sdl {

AppAction Lifecycle::Transition(bool wasBackground) {
  // Minimising a window that has already lost focus leaves background() true and gives None;
  // Resume comes only once the window is both unminimised and focused.
  if (background() == wasBackground) return AppAction::None;
  return background() ? AppAction::Pause : AppAction::Resume;
}

AppAction Lifecycle::OnEvent(const SDL_Event& e) {
  const bool was = background();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return AppAction::Quit;
    case SDL_APP_WILLENTERBACKGROUND: minimised_ = true; return Transition(was);
    case SDL_APP_DIDENTERFOREGROUND: minimised_ = false; return Transition(was);
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_CLOSE: return AppAction::Quit;
        default: break;
      }
      return Transition(was);
    default: return AppAction::None;
  }
}

}  // namespace sdl
