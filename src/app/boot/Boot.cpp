#include "app/boot/Boot.h"

#include <chrono>

#include "art/Art.h"
#include "platform/MemorySettings.h"
#include "platform/Rng.h"
#include "platform/World.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteSettings.h"
#include "scenes/Scenes.h"

namespace app {

void Boot(eng::World& world, const Options& options) {
  const uint64_t seed = options.seed ? *options.seed
                                     : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  eng::Random::Seed(seed);
  if (options.headless) {
    eng::World* w = &world;
    world.SetClock(std::make_unique<eng::GameTimeClock>([w] { return w->nowMicros(); }));
  } else {
    world.SetClock(std::make_unique<eng::SystemClock>());
  }
  if (options.memorySettings) {
    world.SetSettings(std::make_unique<eng::MemorySettings>());
  } else {
    world.SetSettings(eng::SqliteSettings::OpenIn(eng::ResolveDataDir(options.dataDir)));
  }
  art::Install(world.resources());
  scenes::RegisterAll(world);
}

std::string FirstScene() { return scenes::FirstScene(); }

}  // namespace app
