/*
 * Passes the world's per-frame Update on to registered Ticking objects, which join and leave
 * through TickRegistration's constructor and destructor; the host does not own them.
 */
#include "platform/desktop/ServiceHost.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace desktop {

ServiceHost& ServiceHost::For(eng::World& world) {
  for (const auto& root : world.roots())
    if (root->name == kObjectName && !root->IsDestroying())
      if (auto* host = root->GetComponent<ServiceHost>()) return *host;
  eng::GameObject& obj = world.CreateObject(kObjectName);
  world.DontDestroyOnLoad(obj);
  return obj.AddComponent<ServiceHost>();
}

void ServiceHost::Add(Ticking* t) {
  // Listed once at most, so a repeated Add does not bring two ticks a frame.
  if (std::find(ticking_.begin(), ticking_.end(), t) == ticking_.end()) ticking_.push_back(t);
}

void ServiceHost::Remove(Ticking* t) { ticking_.erase(std::remove(ticking_.begin(), ticking_.end(), t), ticking_.end()); }

void ServiceHost::Update() {
  // A tick may install or remove a stand-in: walk a copy, skipping any that went meanwhile.
  const std::vector<Ticking*> now = ticking_;
  for (Ticking* t : now)
    if (std::find(ticking_.begin(), ticking_.end(), t) != ticking_.end()) t->Tick();
}

TickRegistration::TickRegistration(eng::World& world, Ticking* t) : t_(t) {
  ServiceHost& host = ServiceHost::For(world);
  host.Add(t);
  host_ = &host;
}

TickRegistration::~TickRegistration() {
  // host_ reads as absent once the host has been destroyed, so the two may go in either order.
  if (host_) host_->Remove(t_);
}

}  // namespace desktop
