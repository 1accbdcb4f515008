#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/sdl/Input.h"

namespace {

using sdl::AppAction;
using sdl::KeyAction;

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
      {SDLK_ESCAPE, KMOD_NONE, KeyAction::Back},
      {SDLK_F11, KMOD_NONE, KeyAction::ToggleFullscreen},
      {SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen},
      {SDLK_RETURN, KMOD_NONE, KeyAction::None},
      {SDLK_e, KMOD_LCTRL, KeyAction::None},  // desktop shortcuts do not press table buttons
      {SDLK_m, KMOD_LALT, KeyAction::None},
      {SDLK_x, KMOD_NONE, KeyAction::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    EXPECT_EQ(sdl::KeyActionFor(c.sym, c.mod), c.action);
  }
  EXPECT_EQ(sdl::ButtonFor(KeyAction::Start), "StartButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::QuickPick), "QuickPickButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::Erase), "EraseButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::BetOne), "BetOneButton");
  EXPECT_EQ(sdl::ButtonFor(KeyAction::BetMax), "BetMaxButton");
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdl::BackTarget([&](const std::string& n) { return c.open.count(n) > 0; }), c.target);
  }
}

SDL_Event Window(Uint8 ev) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = ev;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(Input, WindowEventsBecomeOnePauseAndOneResume) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<AppAction> actions;
  };
  const auto P = AppAction::Pause, R = AppAction::Resume, N = AppAction::None, Q = AppAction::Quit;
  const Case cases[] = {
      {"minimise and restore",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
       {P, R}},
      {"focus lost and regained",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {P, R}},
      // Minimising also takes the focus: still one pause; back only when both are undone.
      {"minimise takes focus",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
        Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {P, N, N, R}},
      {"repeated events",
       {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {N, P, N, N, N, R}},
      {"mobile background", {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)}, {P, R}},
      {"unrelated", {Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_EXPOSED), Plain(SDL_KEYDOWN)}, {N, N, N}},
      {"closing", {Window(SDL_WINDOWEVENT_CLOSE)}, {Q}},
      {"quit", {Plain(SDL_QUIT)}, {Q}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdl::Lifecycle life;
    std::vector<AppAction> got;
    for (const auto& e : c.events) got.push_back(life.OnEvent(e));
    EXPECT_EQ(got, c.actions);
  }
}

}  // namespace
