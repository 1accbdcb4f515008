#pragma once
// The screen on the desktop: the window's size in pixels, asked of the window each time (it may
// be resized or go fullscreen), and a safe area that is the whole window.
#include <functional>
#include <string>
#include <utility>

#include "platform/Services.h"

namespace desktop {

class WindowScreen : public eng::Screen {
 public:
  explicit WindowScreen(std::function<eng::Vec2()> windowSize, std::string platform = "Linux")
      : size_(std::move(windowSize)), platform_(std::move(platform)) {}
  eng::Vec2 Size() const override { return size_ ? size_() : eng::Vec2{1920, 1080}; }
  eng::Rect SafeArea() const override {
    const eng::Vec2 s = Size();
    return {0, 0, s.x, s.y};
  }
  std::string Platform() const override { return platform_; }

 private:
  std::function<eng::Vec2()> size_;
  std::string platform_;
};

}  // namespace desktop
