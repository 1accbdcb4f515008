#pragma once
// Where the game keeps its per-user files: a directory the program names (--data-dir), or
// $XDG_DATA_HOME/keno, or ~/.local/share/keno. Resolved once at boot and created if missing.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

// The default directory for these environment values (either may be null or empty). A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask. Empty when neither gives an absolute base.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

// The data directory: `explicitDir` when not empty, otherwise the default for this process's
// environment. Creates it with its parents, for the player only (0700, as the XDG rules ask;
// directories that exist are left as they are). Returns an empty path, after logging why, when
// no directory can be had; the caller then runs with settings that are not kept.
std::filesystem::path ResolveDataDir(const std::string& explicitDir = "");

// An exclusive claim on a data directory, so that two copies of the game never write one save
// (each would undo the other's games): an flock on the file "lock" in it, held while the object
// lives, let go by the system when the process ends however it ends. Within one process a
// directory has one claim, shared by all who ask for it.
class DataDirLock {
 public:
  static constexpr const char* kFileName = "lock";

  // The claim on `dir`; null when there is none, with `why` saying what happened and `inUse`
  // telling whether another process holds it (else the lock file cannot be made or opened: a
  // read-only directory, where nothing can be written anyway).
  static std::shared_ptr<DataDirLock> Acquire(const std::filesystem::path& dir, bool* inUse,
                                              std::string* why);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  DataDirLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}
  std::string key_;
  int fd_;
};

}  // namespace eng
