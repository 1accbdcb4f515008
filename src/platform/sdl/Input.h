#pragma once
// What the desktop's keys and window events mean to the game, as plain functions over SDL's
// event data so they are tested without a window. The Window applies the answers.
#include <SDL.h>

#include <functional>
#include <string>

namespace sdl {

enum class KeyAction { None, Start, QuickPick, Erase, BetOne, BetMax, Back, Quit, ToggleFullscreen };

// The action of a key press (sym and modifiers as SDL reports them).
KeyAction KeyActionFor(SDL_Keycode sym, Uint16 mod);

// Name of the scene button a key presses ("StartButton"...), empty for keys that press none
// directly (Back depends on what is open: see BackTarget).
std::string ButtonFor(KeyAction action);

// The button Esc presses: the close button of the open panel (the alert first, as it sits on
// top), otherwise the lobby button. isActive tells whether an object of that name is active.
std::string BackTarget(const std::function<bool(const std::string&)>& isActive);

enum class AppAction { None, Pause, Resume, Quit };

// Tracks whether the app is in the background: a minimised or unfocused window is, and the
// game hears of each change once (Pause on the way out, Resume on the way back).
class Lifecycle {
 public:
  AppAction OnEvent(const SDL_Event& e);
  bool background() const { return minimised_ || !focused_; }

 private:
  AppAction Transition(bool wasBackground);
  bool minimised_ = false;
  bool focused_ = true;  // a fresh window may never report focus (no window manager)
};

}  // namespace sdl
