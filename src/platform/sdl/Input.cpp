/*
 * Turns a key press into an action and an action into the name of a scene button, with no state
 * kept between calls. Back has no fixed button, so its target is looked up separately from the
 * panels active at that moment.
 */
#include "platform/sdl/Input.h"

namespace sdl {

KeyAction KeyActionFor(SDL_Keycode sym, Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  // Tested before the modifier filter below, which would turn Ctrl+Q into None; q alone reaches
  // the switch and gives QuickPick.
  if (ctrl && sym == SDLK_q) return KeyAction::Quit;
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) return KeyAction::ToggleFullscreen;
  // Shortcuts with Ctrl or Alt belong to the desktop, not the table.
  if (ctrl || alt || (mod & KMOD_GUI)) return KeyAction::None;
  switch (sym) {
    case SDLK_SPACE: return KeyAction::Start;
    case SDLK_q: return KeyAction::QuickPick;
    case SDLK_e: return KeyAction::Erase;
    case SDLK_b: return KeyAction::BetOne;
    case SDLK_m: return KeyAction::BetMax;
    case SDLK_h: return KeyAction::HotCold;
    case SDLK_u: return KeyAction::ToggleMusic;
    case SDLK_f: return KeyAction::ToggleEffects;
    case SDLK_d: return KeyAction::NextDrawSpeed;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyAction::Back;
    default: return KeyAction::None;
  }
}

std::string ButtonFor(KeyAction action) {
  switch (action) {
    case KeyAction::Start: return "StartButton";
    case KeyAction::QuickPick: return "QuickPickButton";
    case KeyAction::Erase: return "EraseButton";
    case KeyAction::BetOne: return "BetOneButton";
    case KeyAction::BetMax: return "BetMaxButton";
    case KeyAction::HotCold: return "HotColdButton";
    default: return "";
  }
}

std::string BackTarget(const std::function<bool(const std::string&)>& isActive) {
  // The first active name wins: with AlertBox and StorePanel both active the result is
  // AlertBox/CloseButton.
  for (const char* panel : {"AlertBox", "StorePanel", "CoinPanel", "SettingsPanel", "HistoryPanel",
                            "StatsPanel", "OddsPanel"})
    if (isActive(panel)) return std::string(panel) + "/CloseButton";
  return "LobbyButton";
}

}  // namespace sdl
