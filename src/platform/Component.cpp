/*
 * Connects a component to its object and world: routines, delayed calls and enable changes are
 * passed to the World, while the named methods are kept here. Everything that goes through world()
 * needs an owner, so it cannot be used before the component is attached.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eng {

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an owner only the flag changes, as when a component is configured before being
  // attached.
  if (owner_) owner_->world().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && owner_ && !owner_->IsDestroying() && owner_->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) { world().StartRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }

void Component::RegisterInvokable(const std::string& name, std::function<void()> fn) {
  // Registering a name again replaces its earlier method.
  invokables_[name] = std::move(fn);
}

void Component::Invoke(const std::string& name, float delaySeconds) { world().ScheduleInvoke(*this, name, delaySeconds); }

void Component::CancelInvoke(const std::string& name) { world().CancelInvoke(*this, name); }
bool Component::IsInvoking(const std::string& name) const { return world().IsInvoking(*this, name); }

bool Component::CallByName(const std::string& name) {
  auto it = invokables_.find(name);
  if (it == invokables_.end()) return false;
  auto fn = it->second;  // the method may register others while it runs
  fn();
  return true;
}

}  // namespace eng
