#pragma once
// The screen of a game window whose platform reports insets (a browser page on a notched
// phone): the drawable's size in pixels, asked of the window each time, and the safe area the
// reported insets leave on the letterboxed canvas (SafeInsets.h).
#include <string>
#include <utility>

#include "platform/Services.h"
#include "platform/sdl/SafeInsets.h"

namespace sdl {

class GameWindow;

class InsetScreen : public eng::Screen {
 public:
  explicit InsetScreen(const GameWindow& window, std::string platform = "Linux")
      : window_(window), platform_(std::move(platform)) {}
  eng::Vec2 Size() const override;
  eng::Rect SafeArea() const override;
  std::string Platform() const override { return platform_; }

 private:
  const GameWindow& window_;
  std::string platform_;
};

}  // namespace sdl
