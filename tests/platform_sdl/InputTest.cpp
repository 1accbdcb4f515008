/*
 * Checks three lookups behind keyboard control: a key and its modifiers give an action, an action
 * gives the name of the button to press, and the open panels give the button that going back
 * should press. They take all their input as arguments, so the tests need no window or scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/Input.h"

namespace {

using sdl::KeyAction;

// Shift and Caps Lock leave a letter's action as it was. Ctrl turns q into Quit but h, e and d
// into None, and Return acts only together with Alt.
TEST(Input, KeysMapToTableActions) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    KeyAction action;
  };
  const Case cases[] = {
      {SDLK_SPACE, KMOD_NONE, KeyAction::Start},
      {SDLK_q, KMOD_NONE, KeyAction::QuickPick},
      {SDLK_q, KMOD_LSHIFT, KeyAction::QuickPick},
      {SDLK_q, KMOD_CAPS, KeyAction::QuickPick},
      {SDLK_q, KMOD_LCTRL, KeyAction::Quit},
      {SDLK_q, KMOD_RCTRL, KeyAction::Quit},
      {SDLK_e, KMOD_NONE, KeyAction::Erase},
      {SDLK_b, KMOD_NONE, KeyAction::BetOne},
      {SDLK_m, KMOD_NONE, KeyAction::BetMax},
      {SDLK_h, KMOD_NONE, KeyAction::HotCold},
      {SDLK_h, KMOD_LCTRL, KeyAction::None},
      {SDLK_ESCAPE, KMOD_NONE, KeyAction::Back},
      {SDLK_F11, KMOD_NONE, KeyAction::ToggleFullscreen},
      {SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen},
      {SDLK_RETURN, KMOD_NONE, KeyAction::None},
      {SDLK_e, KMOD_LCTRL, KeyAction::None},  // desktop shortcuts do not press table buttons
      {SDLK_m, KMOD_LALT, KeyAction::None},
      {SDLK_x, KMOD_NONE, KeyAction::None},
      {SDLK_u, KMOD_NONE, KeyAction::ToggleMusic},
      {SDLK_f, KMOD_NONE, KeyAction::ToggleEffects},
      {SDLK_f, KMOD_LSHIFT, KeyAction::ToggleEffects},
      {SDLK_d, KMOD_NONE, KeyAction::NextDrawSpeed},
      {SDLK_d, KMOD_LCTRL, KeyAction::None},
      {SDLK_u, KMOD_LALT, KeyAction::None},
  };
  for (const auto& c : cases) {
    // The trace names the key without its modifier, so the five q rows share one label; the
    // expected action in the message helps to tell them apart.
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    EXPECT_EQ(sdl::KeyActionFor(c.sym, c.mod), c.action);
  }
  EXPECT_EQ(sdl::ButtonFor(KeyAction::Start), "StartButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::QuickPick), "QuickPickButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::Erase), "EraseButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::BetOne), "BetOneButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::BetMax), "BetMaxButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::HotCold), "HotColdButton");
  // Back has no fixed button: what it presses depends on the open panels, so the name is empty
  // here and BackTarget supplies it.
  EXPECT_EQ(sdl::ButtonFor(KeyAction::Back), "");
}

TEST(Input, EscapeClosesTheTopmostOpenPanelElseGoesToTheLobby) {
  struct Case {
    std::set<std::string> open;
    std::string target;
  };
  const Case cases[] = {
      {{}, "LobbyButton"},
      {{"CoinPanel"}, "CoinPanel/CloseButton"},
      {{"StorePanel"}, "StorePanel/CloseButton"},
      {{"AlertBox"}, "AlertBox/CloseButton"},
      {{"StorePanel", "CoinPanel"}, "StorePanel/CloseButton"},
      {{"AlertBox", "StorePanel", "CoinPanel"}, "AlertBox/CloseButton"},  // the alert sits on top
      {{"SettingsPanel"}, "SettingsPanel/CloseButton"},
      {{"AlertBox", "SettingsPanel"}, "AlertBox/CloseButton"},
      {{"StatsPanel"}, "StatsPanel/CloseButton"},
      {{"OddsPanel"}, "OddsPanel/CloseButton"},
      {{"AlertBox", "OddsPanel"}, "AlertBox/CloseButton"},
      {{"HistoryPanel"}, "HistoryPanel/CloseButton"},
      {{"AlertBox", "HistoryPanel"}, "AlertBox/CloseButton"},
  };
  for (const auto& c : cases) {
    // The lambda stands in for the scene and answers whether a named panel is open. Priority comes
    // from BackTarget, not from the set's order: CoinPanel sorts before StorePanel, yet with both
    // open StorePanel is the one closed.
    EXPECT_EQ(sdl::BackTarget([&](const std::string& n) { return c.open.count(n) > 0; }), c.target);
  }
}

}  // namespace
