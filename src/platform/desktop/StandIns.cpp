/*
 * Creates the three desktop services and hands them to the world, each under the interface it
 * implements.
 */
#include "platform/desktop/StandIns.h"

#include <memory>

#include "platform/World.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopNotifications.h"

namespace desktop {

void InstallStandIns(eng::World& world, const StandInOptions& options) {
  world.Provide<eng::AdMediation>(std::make_shared<DesktopAds>(world, options.style));
  // An empty dataDir must stay empty: joined with the file name it would become a file in the
  // working directory.
  const std::filesystem::path records =
      options.dataDir.empty() ? std::filesystem::path() : options.dataDir / DesktopPurchases::kRecordFileName;
  world.Provide<eng::PurchaseService>(
      std::make_shared<DesktopPurchases>(world, options.listing, records, options.style));
  world.Provide<eng::NotificationService>(std::make_shared<DesktopNotifications>(world, options.desktopPopups));
}

}  // namespace desktop
