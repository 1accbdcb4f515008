#pragma once
// A node of the scene tree: a name, an active flag, a layout rectangle, children and components.
// Objects are owned by their parent (roots by the World); destroying one is deferred to the end of
// the frame, and links to it read as absent at once.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// Layout rectangle in the style of anchored UI layouts. Positions are in canvas units with y
// pointing up. The anchors are normalised points of the parent's rectangle; when both anchors
// coincide the size is sizeDelta, otherwise the size stretches with the parent by sizeDelta.
// anchoredPosition places the pivot relative to the anchor point. Scale works about the pivot
// and carries down: a child's offsets and sizes are in its parent's scaled units.
struct RectTransform {
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  float rotationZ = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};

  // The rectangle inside a parent rectangle (own scale not applied, unrotated); parentScale is
  // what the parent's units measure on the canvas (the product of the ancestors' scales).
  Rect Resolve(const Rect& parent, Vec2 parentScale = {1, 1}) const;
  Vec2 Size(const Rect& parent, Vec2 parentScale = {1, 1}) const;
  // The resolved rectangle with its own scale applied about the pivot.
  Rect Scaled(const Rect& resolved) const;
};

// Where a rectangle lies on the canvas, given its parent's canvas rectangle and scale: the one
// layout step, taken by World::CanvasRect and by the draw list alike.
struct Placement {
  Rect rect;   // on the canvas, its own scale applied
  Vec2 scale;  // what its units measure on the canvas (its own scale and its ancestors')
  Vec2 pivot;  // the point it turns and scales about
};
Placement Place(const RectTransform& t, const Rect& parent, Vec2 parentScale);

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject") : name(std::move(name)) {}
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  RectTransform rect;
  // Roots with a higher layer draw above (and take pointers before) lower ones.
  int sortingLayer = 0;

  World& world() const { return *world_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int SiblingIndex() const;
  GameObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // The first descendant (depth first, self excluded) with this name.
  GameObject* FindChild(const std::string& childName) const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  // Adds a component. During a scene build no hook runs; on an active object Awake and OnEnable
  // run at once; on an inactive one they wait for its activation.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Attaches an already made component (Instantiate's copies), on the same terms as AddComponent.
  void AdoptComponent(std::unique_ptr<Component> c) { Attach(std::move(c)); }

  // Creates a child object. It is active unless set otherwise.
  GameObject& CreateChild(const std::string& childName);

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);

  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool keepAcrossLoads_ = false;
};

// What a tree walk does after visiting an object: go into its children, pass over them, or stop.
enum class WalkStep { Into, Over, Stop };

namespace detail {
template <class Obj, class F>
void WalkAll(Obj& obj, F& f) {
  f(obj);
  for (size_t i = 0; i < obj.children().size(); ++i) WalkAll(*obj.children()[i], f);
}
template <class Obj, class F>
void WalkPruned(Obj& obj, F& f) {
  if (!f(obj)) return;
  for (size_t i = 0; i < obj.children().size(); ++i) WalkPruned(*obj.children()[i], f);
}
template <class Obj, class F>
bool WalkSteps(Obj& obj, F& f) {
  const WalkStep step = f(obj);
  if (step == WalkStep::Stop) return false;
  if (step == WalkStep::Into)
    for (size_t i = 0; i < obj.children().size(); ++i)
      if (!WalkSteps(*obj.children()[i], f)) return false;
  return true;
}
}  // namespace detail

// Visits obj and its subtree depth first, an object before its children and children in order,
// which is drawing order. f(obj) returns nothing (every subtree is walked), a bool (false passes
// over the object's children) or a WalkStep. Children are counted afresh at each step, so f may
// add some. False when f stopped the walk.
template <class Obj, class F>
bool Walk(Obj& obj, F&& f) {
  using R = decltype(f(obj));
  if constexpr (std::is_void_v<R>) {
    detail::WalkAll(obj, f);
    return true;
  } else if constexpr (std::is_same_v<R, bool>) {
    detail::WalkPruned(obj, f);
    return true;
  } else {
    return detail::WalkSteps(obj, f);
  }
}

// Walk over the objects that are active and not being destroyed: the subtree below an inactive
// object is passed over.
template <class Obj, class F>
bool WalkActive(Obj& obj, F&& f) {
  if constexpr (std::is_void_v<decltype(f(obj))>) {
    return Walk(obj, [&f](Obj& o) {
      if (!o.activeSelf() || o.IsDestroying()) return false;
      f(o);
      return true;
    });
  } else {
    return Walk(obj, [&f](Obj& o) {
      if (!o.activeSelf() || o.IsDestroying()) return WalkStep::Over;
      return f(o);
    });
  }
}

// WalkActive's objects in the exact reverse order, topmost drawn first (children last to first,
// each before its parent), for finding what lies on top. f(obj) returns false to stop the walk;
// false when it did.
template <class Obj, class F>
bool WalkActiveTopmostFirst(Obj& obj, F&& f) {
  if (!obj.activeSelf() || obj.IsDestroying()) return true;
  for (size_t i = obj.children().size(); i-- > 0;)
    if (!WalkActiveTopmostFirst(*obj.children()[i], f)) return false;
  return f(obj);
}

}  // namespace eng
