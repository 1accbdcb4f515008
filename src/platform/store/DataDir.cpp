/*
 * Picks and creates the data directory, then guards it with a file lock. ResolveDataDir chooses a
 * path and makes the missing parents; DataDirLock::Acquire takes the lock on a file inside that
 * directory, so the directory has to exist first. A process-wide map of weak pointers lets later
 * callers share a live claim, and the last owner to let go releases the lock.
 */
#include "platform/store/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <vector>

#include "platform/DebugLog.h"

namespace eng {

namespace fs = std::filesystem;

// An empty value counts as unset. A home of "/home/u" with no usable xdgDataHome gives
// "/home/u/.local/share/keno".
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

namespace {

// create_directories with 0700 for every directory it makes.
bool MakeDirectories(const fs::path& dir, std::error_code& ec) {
  // Collected deepest first and created in reverse. If only /home/u exists, the list for
  // /home/u/.local/share/keno is keno, share, .local, and .local is made first.
  std::vector<fs::path> missing;
  for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
    if (fs::exists(p, ec)) break;
    missing.push_back(p);
    // The root is its own parent, so without this the loop would not end.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is accepted because another process may have made the directory since the check;
    // ResolveDataDir still tests that the result is a directory.
    if (mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  // Drops an error that fs::exists may have left; only a failed mkdir counts.
  ec.clear();
  return true;
}

}  // namespace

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
  MakeDirectories(dir, ec);
  // A creation error skips is_directory, which would overwrite ec and lose the reason for the
  // message.
  if (ec || !fs::is_directory(dir, ec)) {
    Debug::LogError("data directory " + dir.string() + " cannot be created or is not a directory" +
                    (ec ? " (" + ec.message() + ")" : std::string()) + "; settings will not be kept");
    return {};
  }
  return dir;
}

namespace {

// The claims this process holds, by directory.
std::map<std::string, std::weak_ptr<DataDirLock>>& Claims() {
  // Weak pointers, so the map itself doesn't keep a lock held.
  static std::map<std::string, std::weak_ptr<DataDirLock>> claims;
  return claims;
}

}  // namespace

std::shared_ptr<DataDirLock> DataDirLock::Acquire(const fs::path& dir, bool* inUse, std::string* why) {
  if (inUse) *inUse = false;
  std::error_code ec;
  // Different spellings of one directory, such as /d/keno and /d/x/../keno, should give the same
  // key.
  fs::path canonical = fs::weakly_canonical(dir, ec);
  if (ec) canonical = fs::absolute(dir, ec);
  const std::string key = canonical.string();
  // Sharing is required, not just cheaper: flock belongs to the open file, so a second open in
  // this process would conflict with the first.
  if (auto held = Claims()[key].lock()) return held;

  const fs::path file = dir / kFileName;
  // O_CLOEXEC keeps a program started with exec from inheriting the descriptor and holding the
  // lock on.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // A directory that takes no files may still hold a lock file from before.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = "the data directory " + dir.string() + " cannot be locked (" + std::strerror(errno) + ")";
    return nullptr;
  }
  int rc;
  // LOCK_NB fails at once instead of waiting for the holder; only an interrupted call is repeated.
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // Saved before pread and close can change errno.
    const int err = errno;
    // The holder wrote its process id into the file.
    char buf[32] = {};
    const ssize_t got = pread(fd, buf, sizeof buf - 1, 0);
    close(fd);
    const bool busy = err == EWOULDBLOCK;
    if (inUse) *inUse = busy;
    if (why) {
      const long pid = got > 0 ? std::strtol(buf, nullptr, 10) : 0;
      *why = busy ? "the data directory " + dir.string() + " is in use by another copy of the game" +
                        (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string())
                  : "the data directory " + dir.string() + " cannot be locked (" + std::strerror(err) + ")";
    }
    return nullptr;
  }
  // The holder's process id, for the message a second copy gives; nothing else reads it.
  const std::string pid = std::to_string(getpid()) + "\n";
  // Emptied first, so a shorter id leaves no digits of a longer one behind. On a read-only
  // descriptor ftruncate fails and the lock is held without an id.
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  std::shared_ptr<DataDirLock> lock(new DataDirLock(key, fd));
  Claims()[key] = lock;
  return lock;
}

DataDirLock::~DataDirLock() {
  close(fd_);  // lets go of the flock
  auto it = Claims().find(key_);
  // Erases the entry only if it is expired, so a newer claim stored under the same key stays.
  if (it != Claims().end() && it->second.expired()) Claims().erase(it);
}

}  // namespace eng
