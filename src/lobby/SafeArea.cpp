/*
 * Fits the object to the screen's safe area on tall screens, testing on each update but changing
 * the anchors only when the area differs from the last one applied.
 */
#include "lobby/SafeArea.h"

#include <algorithm>

#include "platform/World.h"

bool SafeArea::IsIPhoneXAspect(const eng::Screen& screen) {
  const eng::Vec2 size = screen.Size();
  // Dividing the long side by the short one makes the test the same in portrait and landscape.
  const float longSide = std::max(size.x, size.y), shortSide = std::min(size.x, size.y);
  if (!(shortSide > 0.0f)) return false;
  return longSide / shortSide > kTallAspect;
}

void SafeArea::Awake() {
  // Every object has a layout rectangle here, so there is always a panel to fit.
  Panel = &gameObject().rect;
}

void SafeArea::Update() {
  if (IsIPhoneXAspect(world().screen())) Refresh();
}

void SafeArea::Refresh() {
  const eng::Rect r = GetSafeArea();
  if (r != LastSafeArea) ApplySafeArea(r);
}

eng::Rect SafeArea::GetSafeArea() const { return world().screen().SafeArea(); }

void SafeArea::ApplySafeArea(const eng::Rect& r) {
  LastSafeArea = r;
  if (!Panel) return;
  const eng::Vec2 screen = world().screen().Size();
  // Anchors are fractions of the screen: on a height of 2000, y 100 and height 1800 give 0.05 and
  // 0.95.
  Panel->anchorMin = {r.x / screen.x, r.y / screen.y};
  Panel->anchorMax = {(r.x + r.width) / screen.x, (r.y + r.height) / screen.y};
}
