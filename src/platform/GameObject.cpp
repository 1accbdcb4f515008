/*
 * Computes the layout of rectangles and maintains the object tree. Place combines Resolve and
 * Scaled into what children need as their parent rectangle and scale. Objects own their children
 * and components, and report attached components and effective activation changes to the World.
 */
#include "platform/GameObject.h"

#include "platform/World.h"

namespace eng {

// The anchors take a share of the parent and sizeDelta adds to it: anchors 0 to 1 in a width of
// 800, with sizeDelta -40 and parent scale 0.5, give 780.
Vec2 RectTransform::Size(const Rect& parent, Vec2 ps) const {
  return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x * ps.x,
          (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y * ps.y};
}

Rect RectTransform::Resolve(const Rect& parent, Vec2 ps) const {
  const Vec2 size = Size(parent, ps);
  const float minX = parent.x + parent.width * anchorMin.x, maxX = parent.x + parent.width * anchorMax.x;
  const float minY = parent.y + parent.height * anchorMin.y, maxY = parent.y + parent.height * anchorMax.y;
  // The pivot picks the reference point between the anchors and also the point of the rectangle
  // placed there. With both anchors and the pivot at 0.5, parent width 800, size 100 and position
  // 10, the pivot lands at 410 and the left edge at 360.
  const float refX = minX + (maxX - minX) * pivot.x, refY = minY + (maxY - minY) * pivot.y;
  const float px = refX + anchoredPosition.x * ps.x, py = refY + anchoredPosition.y * ps.y;
  return {px - size.x * pivot.x, py - size.y * pivot.y, size.x, size.y};
}

// Scales about the pivot, which stays put: left edge 360, width 100, pivot 0.5 and scale 2 give
// left edge 310 and width 200.
Rect RectTransform::Scaled(const Rect& r) const {
  if (scale.x == 1 && scale.y == 1) return r;
  const float px = r.x + r.width * pivot.x, py = r.y + r.height * pivot.y;
  return {px - (px - r.x) * scale.x, py - (py - r.y) * scale.y, r.width * scale.x, r.height * scale.y};
}

Placement Place(const RectTransform& t, const Rect& parent, Vec2 parentScale) {
  const Rect resolved = t.Resolve(parent, parentScale);
  return {t.Scaled(resolved),
          {parentScale.x * t.scale.x, parentScale.y * t.scale.y},
          {resolved.x + resolved.width * t.pivot.x, resolved.y + resolved.height * t.pivot.y}};
}

GameObject::~GameObject() {
  // Children and components go first, while this object still exists for them.
  children_.clear();
  components_.clear();
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return 0;
}

// Searches depth first, so a match deep under an earlier child wins over a later direct child. A
// child being destroyed cannot match, but its descendants are still searched.
GameObject* GameObject::FindChild(const std::string& childName) const {
  for (auto& c : children_) {
    if (c->name == childName && !c->destroying_) return c.get();
    if (auto* found = c->FindChild(childName)) return found;
  }
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent both states are false, so only the flag is stored and the World hears
  // nothing.
  if (was != now && world_ && !destroying_) world_->ActivationChanged(*this, now);
}

GameObject& GameObject::CreateChild(const std::string& childName) {
  auto child = std::make_unique<GameObject>(childName);
  child->world_ = world_;
  child->parent_ = this;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner must be set before OnAttached, since the component reaches its object and world
  // through it.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (world_) world_->OnAttached(ref);
}

}  // namespace eng
