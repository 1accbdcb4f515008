#pragma once
// Routes the pointer to buttons: hit testing over a World's tree, and the press that a release
// must come back to for a click. Owned by the World, which forwards its pointer calls here.
#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {

class Button;
class World;

class PointerRouter {
 public:
  explicit PointerRouter(const World& world) : world_(world) {}
  // The topmost raycast target under a canvas point decides: its Button (on it or an ancestor)
  // when that button accepts input, otherwise nothing (the target blocks what lies below).
  Button* HitTest(Vec2 canvasPoint) const;
  void PointerDown(Vec2 canvasPoint);
  // Releases the pressed button; a click when the release lands on it again (and it was not
  // dragged).
  void PointerUp(Vec2 canvasPoint);
  // The pointer moved while pressed: the nearest button from the pressed one up that takes
  // drags hears of it.
  void PointerMove(Vec2 canvasPoint);
  // The wheel: the nearest button from the one under the point up that takes the wheel.
  void Wheel(Vec2 canvasPoint, float notches);

  // How far a press moves before it is a drag rather than a tap.
  static constexpr float kDragSlop = 12;

 private:
  const World& world_;
  Ref<Button> pressed_;
  Vec2 last_{};
  float moved_ = 0;
};

}  // namespace eng
