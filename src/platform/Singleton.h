#pragma once
// The claim of a one-of-a-kind component, made in its Awake: the first copy becomes the Instance;
// a copy woken while another lives destroys its own object (and so never gets OnEnable or Start).
// Returns false for such a copy, whose Awake should then stop.
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace eng {

template <class T>
bool ClaimInstance(Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    self.world().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace eng
