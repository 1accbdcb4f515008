/*
 * Plays one script against one freshly booted World, which is declared before the Driver because
 * the Driver keeps a reference to it; a refused boot ends the session before any line is read.
 */
#include "app/drive/Session.h"

#include <istream>
#include <ostream>

#include "app/drive/Driver.h"
#include "app/drive/Extensions.h"
#include "platform/World.h"

namespace drive {

int RunSession(const app::Options& boot, std::istream& script, std::ostream& out, std::ostream& err) {
  eng::World world;
  const app::BootResult booted = app::Boot(world, boot);
  if (!booted.ok()) {
    out << "error: " << booted.error << "\n";
    return 1;
  }
  if (!booted.warning.empty()) err << "keno-drive: warning: " << booted.warning << "\n";
  if (!booted.notice.empty()) err << "keno-drive: " << booted.notice << "\n";
  Driver driver(world, out);
  AddExtensions(driver);
  const int errors = driver.Run(script);
  // The script may already have made the game quit, and it should not be quit twice.
  if (!world.quitRequested()) world.Quit();
  return errors > 0 ? 1 : 0;
}

}  // namespace drive
