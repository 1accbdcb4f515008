/*
 * Flattens the object tree into a list of images and texts. Build starts at the roots with the
 * whole canvas, and Visit hands its rectangle, scale and tint down to the children, so each object
 * is placed relative to its parent.
 */
#include "platform/DrawList.h"

#include <cmath>

#include "platform/World.h"

namespace eng {

void DrawList::Build(const World& world) {
  items_.clear();
  const Rect canvas{0, 0, World::kCanvasWidth, World::kCanvasHeight};
  for (const GameObject* root : world.RootsInDrawOrder()) Visit(*root, canvas, {1, 1}, Colors::White);
}

void DrawList::Visit(const GameObject& obj, const Rect& parent, Vec2 parentScale, const Color& parentTint) {
  // Returning here also leaves out everything below the object.
  if (!obj.activeSelf() || obj.IsDestroying()) return;
  const Color tint = parentTint * OwnTint(obj);
  const Placement at = Place(obj.rect, parent, parentScale);
  for (const auto& comp : obj.components()) {
    if (!comp->IsAlive() || !comp->enabled()) continue;
    const auto* img = dynamic_cast<const Image*>(comp.get());
    const auto* txt = img ? nullptr : dynamic_cast<const Text*>(comp.get());
    if (!img && !txt) continue;
    // A mirrored object has a negative scale; text and border sizes need its magnitude.
    items_.push_back({img, txt, at.rect, at.pivot, obj.rect.rotationZ, std::fabs(at.scale.y), tint});
  }
  for (const auto& child : obj.children()) Visit(*child, at.rect, at.scale, tint);
}

}  // namespace eng
