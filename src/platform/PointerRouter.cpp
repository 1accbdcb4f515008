/*
 * Turns canvas points into button calls by hit testing the tree from the top down. A press stores
 * the hit button and zeroes the travelled distance; moves add to it, and the release uses both to
 * tell a click from a drag. The wheel needs no press and hit tests afresh.
 */
#include "platform/PointerRouter.h"

#include <cmath>

#include "platform/Widgets.h"
#include "platform/World.h"

namespace eng {

namespace {
bool IsRaycastTarget(const GameObject& o) {
  bool target = false;
  bool hasGraphic = false;
  for (auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    if (auto* img = dynamic_cast<const Image*>(c.get())) {
      hasGraphic = true;
      target |= img->raycastTarget && img->enabled();
    } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
      target |= txt->raycastTarget && txt->enabled();
    }
  }
  // A Button without a living Image is still hit by its rectangle; with one, the graphics' own
  // flags decide.
  return target || (!hasGraphic && o.GetComponent<Button>());
}
}  // namespace

Button* PointerRouter::HitTest(Vec2 p) const {
  const GameObject* hit = nullptr;
  const auto roots = world_.RootsInDrawOrder();
  for (size_t i = roots.size(); i-- > 0 && !hit;)
    WalkActiveTopmostFirst(*roots[i], [&](const GameObject& o) {
      if (IsRaycastTarget(o) && world_.CanvasRect(o).Contains(p)) hit = &o;
      return hit == nullptr;
    });
  for (const GameObject* o = hit; o; o = o->parent())
    if (auto* b = o->GetComponent<Button>()) return b->Accepts() ? b : nullptr;
  return nullptr;
}

namespace {
// `b` or the nearest button above it with handlers in `list`.
template <class List>
Button* NearestWith(Button* b, List Button::*list) {
  for (GameObject* o = b ? &b->gameObject() : nullptr; o; o = o->parent())
    if (auto* t = o->GetComponent<Button>(); t && t->Accepts() && !(t->*list).empty()) return t;
  return nullptr;
}
}  // namespace

void PointerRouter::PointerDown(Vec2 p) {
  Button* b = HitTest(p);
  pressed_ = b;
  last_ = p;
  moved_ = 0;
  if (b) b->PointerDown();
}

void PointerRouter::PointerUp(Vec2 p) {
  Button* b = pressed_.get();
  pressed_ = nullptr;
  if (!b) return;
  b->PointerUp();
  // PointerUp may have destroyed the button, hence the check. Moves of (5, 4) and (2, 2) total 13,
  // past the slop of 12, so no click follows.
  if (b->IsAlive() && moved_ < kDragSlop && HitTest(p) == b) b->Click();
}

void PointerRouter::PointerMove(Vec2 p) {
  const Vec2 delta{p.x - last_.x, p.y - last_.y};
  last_ = p;
  Button* target = NearestWith(pressed_.get(), &Button::onDrag);
  if (!target) return;
  // Counted only when something takes drags, so a button outside any drag area still clicks after
  // a long wobble.
  moved_ += std::fabs(delta.x) + std::fabs(delta.y);
  // Copied because a handler may change the list while it runs.
  const auto handlers = target->onDrag;
  for (const auto& h : handlers) h(delta);
}

void PointerRouter::Wheel(Vec2 p, float notches) {
  Button* target = NearestWith(HitTest(p), &Button::onWheel);
  if (!target) return;
  const auto handlers = target->onWheel;
  for (const auto& h : handlers) h(notches);
}

}  // namespace eng
