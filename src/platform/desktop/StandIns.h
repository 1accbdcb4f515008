#pragma once
// Installs the desktop stand-ins for the ad, purchase and notification services into a World.
// Boot leaves the options with the World (World::Get<StandInOptions>()) so that a tool booted
// headless with the test fakes, such as the driver, can put the stand-ins in their place.
#include <filesystem>
#include <vector>

#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/Overlay.h"

namespace eng {
class World;
}

namespace desktop {

struct StandInOptions {
  std::filesystem::path dataDir;  // where the store keeps its records; empty: in memory
  bool desktopPopups = false;     // due reminders also go to the desktop's notifier
  std::vector<ListedProduct> listing;
  OverlayStyle style;
};

void InstallStandIns(eng::World& world, const StandInOptions& options);

}  // namespace desktop
