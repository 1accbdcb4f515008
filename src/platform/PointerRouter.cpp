#include "platform/PointerRouter.h"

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

void PointerRouter::PointerDown(Vec2 p) {
  Button* b = HitTest(p);
  pressed_ = b;
  if (b) b->PointerDown();
}

void PointerRouter::PointerUp(Vec2 p) {
  Button* b = pressed_.get();
  pressed_ = nullptr;
  if (!b) return;
  b->PointerUp();
  if (b->IsAlive() && HitTest(p) == b) b->Click();
}

}  // namespace eng
