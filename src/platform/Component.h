#pragma once
// A behaviour attached to a GameObject. The engine, never the component, decides when hooks run;
// every hook is virtual with an empty default, so no override has to call a base version.
//
// Lifecycle order (the engine promises exactly this):
//  1. Building a scene: the builder creates objects and components and sets their fields; no hook
//     runs during the build. Then, in build order (objects pre-order, components in the order they
//     were added): Awake, and right after it OnEnable if the component is enabled and its object
//     active in the hierarchy. A component on an inactive object is awoken when the object first
//     becomes active.
//  2. Start runs once per component, at the start of the first frame in which it is enabled and
//     active, before any Update of that frame; components started in the same frame start in
//     tree order.
//  3. Update runs every frame for each enabled, started component on an active object, in tree order.
//  4. Deactivating an object calls OnDisable and drops the routines of its components; disabling
//     one component calls its OnDisable only. Activating again calls OnEnable (routines do not
//     come back).
//  5. Destroying an object: its components stop receiving hooks at once (links to them read as
//     absent), OnDisable runs at once for enabled ones, and OnDestroy at the end of the frame.
//     A component destroyed in its own Awake never receives OnEnable or Start.
//  6. Components created at run time (Instantiate, AddComponent on an active object) get Awake
//     and OnEnable inside that call, Start at the start of the next frame; on an inactive object
//     they wake when it is activated. Only a scene's own objects wake after its build.
//  OnApplicationPause(bool) and OnApplicationQuit reach every enabled component on an active object.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eng {

class GameObject;
class World;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_), frameHooks_(other.frameHooks_) {}
  ~Component() override = default;

  // Lifecycle hooks, in the order given above.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Copy of this component for Instantiate; components that are never copied return nullptr.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Name of the component's type, shown by the driver's tree listing.
  virtual const char* TypeName() const { return "Component"; }

  GameObject& gameObject() const { return *owner_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // Routines belong to this component: dropped when its object is deactivated or destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Delayed calls by name. A method must be registered before it can be invoked, withdrawn or
  // asked about: a name never registered is reported at that call (see Scheduler). A delayed
  // call survives deactivation and is skipped when the component is gone.
  void RegisterInvokable(const std::string& name, std::function<void()> fn);
  void Invoke(const std::string& name, float delaySeconds);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  // Runs a registered method at once; false when no such name is registered.
  bool CallByName(const std::string& name);

 protected:
  // Widgets and other passive components have no Start or Update: the frame loop skips them.
  void NoFrameHooks() { frameHooks_ = false; }

 private:
  friend class GameObject;
  friend class Scheduler;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool frameHooks_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  std::map<std::string, std::function<void()>> invokables_;
};

// Gives a component its type name and a copy operation for Instantiate.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace eng
