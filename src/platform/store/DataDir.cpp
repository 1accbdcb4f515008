#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/DebugLog.h"

namespace eng {

namespace fs = std::filesystem;

fs::path DefaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome) {
    fs::path base(xdgDataHome);
    if (base.is_absolute()) return base / "keno";
  }
  if (home && *home) {
    fs::path base(home);
    if (base.is_absolute()) return base / ".local" / "share" / "keno";
  }
  return {};
}

fs::path ResolveDataDir(const std::string& explicitDir) {
  fs::path dir;
  if (!explicitDir.empty()) {
    dir = fs::path(explicitDir);
  } else {
    const char* home = std::getenv("HOME");
    // A service account may run without HOME; the password database still knows the home.
    if (!home || !*home) {
      if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    dir = DefaultDataDir(std::getenv("XDG_DATA_HOME"), home);
    if (dir.empty()) {
      Debug::LogError("data directory: neither XDG_DATA_HOME nor HOME gives an absolute path; "
                      "settings will not be kept");
      return {};
    }
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Debug::LogError("data directory " + dir.string() + " cannot be created or is not a directory" +
                    (ec ? " (" + ec.message() + ")" : std::string()) + "; settings will not be kept");
    return {};
  }
  return dir;
}

}  // namespace eng
