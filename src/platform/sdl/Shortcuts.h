#pragma once
// Keyboard shortcuts for the table: each key presses a scene button found by name, as a mouse
// would. Space is held like the start button itself: press = pointer down, release = pointer up
// and click, so holding it starts automatic play.
#include <SDL.h>

#include <functional>

#include "platform/Object.h"
#include "platform/sdl/Input.h"

namespace eng {
class Button;
class World;
}  // namespace eng

namespace sdl {

class Shortcuts {
 public:
  // Handles a key press; returns its action (Quit and ToggleFullscreen are left to the caller).
  KeyAction KeyDown(eng::World& world, SDL_Keycode sym, Uint16 mod, bool repeat);
  void KeyUp(eng::World& world, SDL_Keycode sym);
  // The window lost the keyboard: a held start key is let go without a click.
  void Cancel();
  bool holding() const { return bool(held_); }
  // Who applies the settings keys (music, effects, draw speed): the game, which owns the store.
  void OnSettingsKey(std::function<void(eng::World&, KeyAction)> f) { onSettingsKey_ = std::move(f); }

  // The button of an active object with this name (path) when it accepts input.
  static eng::Button* FindButton(eng::World& world, const std::string& path);
  // Pointer down, pointer up and click, each only while the button still accepts input.
  static void Press(eng::Button& b);

 private:
  eng::Ref<eng::Button> held_;
  std::function<void(eng::World&, KeyAction)> onSettingsKey_;
};

}  // namespace sdl
