#pragma once
// Start-up shared by the game window, the headless driver and the test fixture: installs the
// resources, the settings store, the services and the scenes into a World.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class World;
}

namespace app {

struct Options {
  std::string dataDir;              // settings file location; empty: the per-user data directory
  bool memorySettings = false;      // keep settings in memory only (tests)
  std::optional<uint64_t> seed;     // seed of the shared generator; absent: from the OS's entropy
  bool headless = false;            // driver and tests: virtual wall clock, service fakes

  // The headless game with settings in memory: the driver's, the tests' and the benchmarks' start.
  static Options Headless(uint64_t seed) {
    Options o;
    o.headless = true;
    o.memorySettings = true;
    o.seed = seed;
    return o;
  }
};

struct BootResult {
  std::string error;    // the game must not run: its data directory is in use by another copy
  std::string warning;  // it runs, but the player should know: progress will not be kept
  std::string notice;   // it runs on what could be saved of a damaged store, kept aside
  bool ok() const { return error.empty(); }
};

// Sets the World up. On an error nothing is installed. The data directory stays locked against
// other copies of the game for as long as the World's settings store lives.
BootResult Boot(eng::World& world, const Options& options);

// The scene the app opens with.
std::string FirstScene();

}  // namespace app
