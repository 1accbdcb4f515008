#pragma once
// What the desktop's keys mean to the game, as plain functions over SDL's key data so they are
// tested without a window. The window applies the answers (see Shortcuts).
#include <SDL.h>

#include <functional>
#include <string>

namespace sdl {

enum class KeyAction {
  None, Start, QuickPick, Erase, BetOne, BetMax, HotCold, Back, Quit, ToggleFullscreen,
  ToggleMusic, ToggleEffects, NextDrawSpeed  // the player's settings, in every scene
};

// The action of a key press (sym and modifiers as SDL reports them).
KeyAction KeyActionFor(SDL_Keycode sym, Uint16 mod);

// Name of the scene button a key presses ("StartButton"...), empty for keys that press none
// directly (Back depends on what is open: see BackTarget).
std::string ButtonFor(KeyAction action);

// The button Esc presses: the close button of the open panel (the alert first, as it sits on
// top), otherwise the lobby button. isActive tells whether an object of that name is active.
std::string BackTarget(const std::function<bool(const std::string&)>& isActive);

}  // namespace sdl
