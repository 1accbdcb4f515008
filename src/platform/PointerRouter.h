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
  // Releases the pressed button; a click when the release lands on it again.
  void PointerUp(Vec2 canvasPoint);

 private:
  const World& world_;
  Ref<Button> pressed_;
};

}  // namespace eng
