/*
 * Feeds sequences of SDL events to a Lifecycle and compares the action returned for each one.
 * Pause and Resume mark changes between active and inactive, so an event that leaves that state as
 * it was yields None.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/Lifecycle.h"

namespace {

using sdl::AppAction;

// Zeroes the event and sets just the type and the window event code, the fields that tell these
// cases apart.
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

// Actions pair one to one with events, so None must be listed too. In "repeated events" the first
// focus gain changes nothing, the loss pauses, and SHOWN still gives None because the focus is
// away until the last event.
TEST(Lifecycle, WindowEventsBecomeOnePauseAndOneResume) {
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
    // Lifecycle remembers earlier events, so each row starts with a new one; a shared one would
    // carry a pause into the next row.
    sdl::Lifecycle life;
    std::vector<AppAction> got;
    for (const auto& e : c.events) got.push_back(life.OnEvent(e));
    EXPECT_EQ(got, c.actions);
  }
}

}  // namespace
