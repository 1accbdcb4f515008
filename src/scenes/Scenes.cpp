#include "scenes/Scenes.h"

#include "platform/World.h"

namespace scenes {

void RegisterAll(eng::World& world) {
  world.RegisterScene("demo", BuildDemo);
}

std::string FirstScene() { return "demo"; }

}  // namespace scenes
