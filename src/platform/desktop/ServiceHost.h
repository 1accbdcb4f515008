#pragma once
// The desktop stand-ins for the platform services work on the frame thread like the real ones:
// this component, on a root object kept across scene loads ("DesktopServices"), gives each of
// them a tick every frame (ads that finish loading, countdowns, reminders that come due).
// A stand-in registers itself and takes itself off again when it goes.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace eng {
class World;
}

namespace desktop {

class Ticking {
 public:
  virtual ~Ticking() = default;
  // Called once a frame, in the Update step.
  virtual void Tick() = 0;
};

class ServiceHost : public eng::Component {
 public:
  static constexpr const char* kObjectName = "DesktopServices";

  // The world's host, made (and kept across loads) on first use.
  static ServiceHost& For(eng::World& world);

  void Add(Ticking* t);
  void Remove(Ticking* t);

  void Update() override;
  const char* TypeName() const override { return "ServiceHost"; }

 private:
  std::vector<Ticking*> ticking_;
};

// Registers a stand-in with its world's host for as long as the stand-in lives.
class TickRegistration {
 public:
  TickRegistration(eng::World& world, Ticking* t);
  ~TickRegistration();
  TickRegistration(const TickRegistration&) = delete;
  TickRegistration& operator=(const TickRegistration&) = delete;

 private:
  eng::Ref<ServiceHost> host_;
  Ticking* t_;
};

}  // namespace desktop
