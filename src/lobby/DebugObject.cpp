#include "lobby/DebugObject.h"

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/World.h"

void DebugObject::Awake() {
  eng::ClaimInstance(Instance, *this);
}
