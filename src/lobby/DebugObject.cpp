#include "lobby/DebugObject.h"

#include "platform/GameObject.h"
#include "platform/World.h"

void DebugObject::Awake() {
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
}
