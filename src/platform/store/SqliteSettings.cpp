#include "platform/store/SqliteSettings.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/store/KillSwitch.h"
#include "platform/store/SqliteGameHistory.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Kinds as stored in the kind column; text so the file reads plainly in the sqlite3 shell.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindText = "text";

// The one table, exactly as SQLite keeps its definition: a store whose definition differs (a
// damaged constraint would refuse every write) is not used.
constexpr const char* kTableSql =
    "CREATE TABLE settings( key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')), value) WITHOUT ROWID";

// The companions SQLite keeps beside a database; they travel with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quote(const fs::path& p) { return "\"" + p.string() + "\""; }

// SQLite's integrity reports run over many lines; the log wants one, of modest length.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ';';
  if (text.size() > 200) text = text.substr(0, 200) + "...";
  return text;
}

std::string UtcStamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames without ever replacing an existing file. False (errno set) when `to` exists or the
// rename fails.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither renameat2 nor hard links, and only this page touches it.
  if (access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
#else
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name as well.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  if (unlink(from.c_str()) != 0) {
    const int saved = errno;
    unlink(to.c_str());
    errno = saved;
    return false;
  }
  return true;
#endif
}

// Moves `file` (and its companions) to "<file>.<tag>-<stamp>[-n]". Returns the new name, or an
// empty path with `error` set.
fs::path MoveAside(const fs::path& file, const std::string& tag, std::string& error) {
  const std::string base = file.string() + "." + tag + "-" + UtcStamp();
  for (int n = 1; n < 1000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
    if (!RenameNoReplace(file, target)) {
      if (errno == EEXIST || errno == ENOTEMPTY) continue;
      error = std::strerror(errno);
      return {};
    }
    for (const char* suffix : kCompanions) {
      const fs::path from = file.string() + suffix;
      if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) continue;
      const fs::path to = target.string() + suffix;
      if (!RenameNoReplace(from, to))
        Debug::LogError("settings: could not move " + Quote(from) + " to " + Quote(to) + ": " +
                        std::strerror(errno));
    }
    return target;
  }
  error = "no free name beside it";
  return {};
}

bool SyncDirectory(const fs::path& dir) {
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// A name no other process, and no other store of this one, uses at the same time:
// "-<pid>-<n>". Two copies of the game making or probing a store must not meet in one file.
std::string UniqueTag() {
  static std::atomic<int> counter{0};
  return "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// The temporaries of `file` ("<file>.new-<pid>-<n>", "<file>.probe-<pid>-<n>" and their
// companions) that a process which died while making or probing left behind.
void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  const std::string name = file.filename().string();
  for (const auto& e : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
    const std::string entry = e.path().filename().string();
    for (const char* kind : {".new-", ".probe-"}) {
      const std::string prefix = name + kind;
      if (entry.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(entry.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove(e.path(), ec);
    }
  }
}

// True when another process holds a lock on the file: a SQLite connection of another program
// holds one on the shared-memory file of a database in WAL mode for as long as it is open.
bool LockedByAnotherProcess(const fs::path& p) {
  const int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  const bool locked = fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  close(fd);
  return locked;
}

bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Copies of a store and its journal, so that looking at them changes nothing of the player's:
// beside the store, or in a private temporary directory when the store's directory takes no new
// files (read-only). Removed when the copy goes.
class ProbeCopy {
 public:
  ~ProbeCopy() {
    std::error_code ec;
    for (const fs::path& f : files_) fs::remove(f, ec);
    if (!tempDir_.empty()) fs::remove_all(tempDir_, ec);
  }
  // False with `error` set when no copy could be made anywhere.
  bool Make(const fs::path& store, const std::vector<const char*>& journals, std::string& error) {
    if (MakeAt(store, store.string() + ".probe" + UniqueTag(), journals, error)) return true;
    const std::string besideError = error;
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/keno-probe-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
      error = besideError;
      return false;
    }
    tempDir_ = tmpl;
    return MakeAt(store, tempDir_ / store.filename(), journals, error);
  }
  const fs::path& path() const { return path_; }

 private:
  bool MakeAt(const fs::path& store, const fs::path& probe, const std::vector<const char*>& journals,
              std::string& error) {
    std::error_code ec;
    for (const char* suffix : journals) {
      const fs::path to = probe.string() + suffix;
      files_.push_back(to);
      if (!fs::copy_file(store.string() + suffix, to, fs::copy_options::overwrite_existing, ec)) {
        error = "its journal cannot be copied to look at it (" + ec.message() + ")";
        return false;
      }
    }
    files_.push_back(probe);
    files_.push_back(probe.string() + "-shm");
    fs::remove(probe.string() + "-shm", ec);
    if (!fs::copy_file(store, probe, fs::copy_options::overwrite_existing, ec)) {
      error = "it cannot be copied to look at it (" + ec.message() + ")";
      return false;
    }
    path_ = probe;
    return true;
  }

  fs::path path_;
  fs::path tempDir_;
  std::vector<fs::path> files_;
};

// Runs statements that return no rows we need. False with `error` set on failure.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// First column of the first row of a one-row query, as an integer. On failure `error` and
// `code` (SQLite's) say why.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out, std::string& error, int& code) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    code = sqlite3_extended_errcode(db);
    return false;
  }
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(st, 0);
  } else {
    error = rc == SQLITE_DONE ? "no result" : sqlite3_errmsg(db);
    code = rc == SQLITE_DONE ? SQLITE_ERROR : sqlite3_extended_errcode(db);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_ROW;
}

// A stored float: NULL stands for NaN (SQLite cannot hold one), and a double beyond float range
// (only a hand-edited file has one) reads as the infinity it would round to.
float FloatFromColumn(sqlite3_stmt* st, int col) {
  if (sqlite3_column_type(st, col) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  const double d = sqlite3_column_double(st, col);
  if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX))
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return float(d);
}

}  // namespace

SqliteSettings::SqliteSettings(fs::path file) : path_(std::move(file)) {
  if (path_.empty()) {  // memory only, by request
    notKept_ = "no data directory";
    return;
  }
  RemoveStaleTemporaries(path_);
  std::error_code ec;
  const fs::file_status st = fs::status(path_, ec);
  const bool exists = fs::symlink_status(path_, ec).type() != fs::file_type::not_found;

  if (exists) {
    std::vector<fs::path> created;  // companions SQLite makes while we look at the file
    for (const char* suffix : kCompanions) {
      const fs::path p = path_.string() + suffix;
      if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) created.push_back(p);
    }
    bool inUse = false;
    std::string problem =
        fs::is_regular_file(st) ? ReadExisting(inUse)
                                : std::string("it is not a regular file");
    if (!inUse && problem.empty()) {
      int code = SQLITE_OK;
      if (OpenForWriting(false, &code)) return;
      const int primary = code & 0xff;
      inUse = IsBusy(code);
      if (!inUse && primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB && primary != SQLITE_ERROR &&
          primary != SQLITE_SCHEMA && primary != SQLITE_FORMAT) {
        // It reads as ours but takes no writes (a read-only file or directory...): what it holds
        // is shown, and it is left alone.
        NotKept("settings: " + Quote(path_) + " can be read but not written (" + sqlite3_errstr(code) +
                "); the game shows what it holds, but progress will not be kept this session");
        return;
      }
      // Damage that only writing meets (a broken schema): never again kept, so set it aside.
      if (!inUse) problem = std::string("it reads but cannot be written: ") + sqlite3_errstr(code);
    }
    if (inUse) {
      // Another program's hold on the file is no damage: it is neither set aside nor written.
      NotKept("settings: " + Quote(path_) + " is in use by another program" +
              (problem.empty() ? std::string() : " (" + problem + ")") + "; the game starts with " +
              (values_.empty() ? std::string("default settings") : "the values it holds") +
              ", and settings will not be kept this session");
      return;
    }
    // Ours, and empty of anything the player had: they must not travel with the bad file.
    for (const fs::path& p : created) fs::remove(p, ec);
    std::string error;
    setAside_ = MoveAside(path_, "corrupt", error);
    if (setAside_.empty()) {
      NotKept("settings: " + Quote(path_) + " is not a usable settings file (" + problem +
              ") and could not be moved aside (" + error + "); it is left untouched, the game starts with " +
              (values_.empty() ? std::string("default settings")
                               : "the " + std::to_string(values_.size()) + " values that could still be read") +
              " and progress will not be kept this session");
      return;
    }
    Debug::LogError("settings: " + Quote(path_) + " is not a usable settings file (" + problem +
                    "); it was moved to " + Quote(setAside_) + " and the game starts with " +
                    (values_.empty() ? std::string("default settings")
                                     : "the " + std::to_string(values_.size()) + " values that could still be read") +
                    " in a new " + Quote(path_));
  } else {
    Debug::Log("settings: no " + Quote(path_) + " yet; the game starts with default settings");
    // Journals left without their database would be replayed into the new file.
    for (const char* suffix : kCompanions) {
      if (std::string(suffix) == "-shm") continue;
      const fs::path orphan = path_.string() + suffix;
      if (fs::symlink_status(orphan, ec).type() == fs::file_type::not_found) continue;
      std::string error;
      const fs::path moved = MoveAside(orphan, "orphan", error);
      if (moved.empty()) {
        NotKept("settings: " + Quote(orphan) + " has no database and could not be moved " +
                "aside (" + error + "); settings will not be kept this session");
        return;
      }
      Debug::LogError("settings: " + Quote(orphan) + " had no database beside it; it was moved to " +
                      Quote(moved));
    }
  }
  if (!OpenForWriting(true)) {
    NotKept("settings: " + Quote(path_) + " cannot be created; settings will not be kept " +
            "this session");
    return;
  }
  const auto kept = values_;
  for (const auto& [key, value] : kept) Write(key, value);
  if (!kept.empty()) Save();
}

void SqliteSettings::NotKept(const std::string& why) {
  notKept_ = why;
  Debug::LogError(why);
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenIn(const fs::path& dataDir) {
  if (dataDir.empty()) return std::make_unique<SqliteSettings>(fs::path());
  return std::make_unique<SqliteSettings>(dataDir / kFileName);
}

SqliteSettings::~SqliteSettings() { Close(); }

void SqliteSettings::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteSettings::DecodeRow(sqlite3_stmt* st, int kindCol, int valueCol, Value& out) {
  const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(st, kindCol));
  const int type = sqlite3_column_type(st, valueCol);
  if (!kind) return false;
  if (std::strcmp(kind, kKindInt) == 0 && type == SQLITE_INTEGER) {
    const int64_t v = sqlite3_column_int64(st, valueCol);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
  } else if (std::strcmp(kind, kKindFloat) == 0 &&
             (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
    out = FloatFromColumn(st, valueCol);
  } else if (std::strcmp(kind, kKindText) == 0 && type == SQLITE_TEXT) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, valueCol));
    out = std::string(t ? t : "", size_t(sqlite3_column_bytes(st, valueCol)));
  } else {
    return false;
  }
  return true;
}

std::string SqliteSettings::ReadExisting(bool& inUse) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path_, ec);
  if (!ec && size == 0) return "the file is empty";
  // The smallest SQLite database is one 512-byte page; SQLite reads anything shorter as empty.
  if (!ec && size < 512) return "the file is too short to be a database (" + std::to_string(size) + " bytes)";

  // The mark is read from the file's own header before SQLite opens it, so nothing — not even
  // the replay of a leftover journal — touches a file that is not ours.
  {
    unsigned char header[100] = {};
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    const size_t got = f ? std::fread(header, 1, sizeof header, f) : 0;
    if (f) std::fclose(f);
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
      return "not a database: the header is not SQLite's";
    const uint32_t appId = uint32_t(header[68]) << 24 | uint32_t(header[69]) << 16 |
                           uint32_t(header[70]) << 8 | uint32_t(header[71]);
    if (appId == 0) return "a database without the game's mark: another program's, or an unfinished one";
    if (appId != uint32_t(kApplicationId)) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "another program's database (application id 0x%08llx)",
                    static_cast<unsigned long long>(appId));
      return buf;
    }
  }
  // Another program with the file open: its journal is being written while we would copy it, so
  // the file is read through SQLite's own locking instead, and whatever happens is no damage.
  inUse = LockedByAnotherProcess(path_.string() + "-shm") || LockedByAnotherProcess(path_);
  // A session that crashed leaves its journal beside the file. A read-only connection cannot
  // recover it (and would call a sound store unreadable after every crash), while a writing one
  // would change the files before we know they are sound. So the look is taken at copies.
  std::vector<const char*> journals;
  for (const char* suffix : {"-wal", "-journal"})
    if (fs::symlink_status(path_.string() + suffix, ec).type() != fs::file_type::not_found) journals.push_back(suffix);
  // A database in WAL mode cannot even be read where SQLite may not make its shared-memory file
  // (a read-only directory): it is read from a copy too.
  const fs::path dir = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  const bool dirReadOnly = access(dir.c_str(), W_OK) != 0;
  ProbeCopy copy;
  if (!inUse && (!journals.empty() || dirReadOnly)) {
    std::string error;
    if (!copy.Make(path_, journals, error)) return error;
  }
  const fs::path probe = copy.path().empty() ? path_ : copy.path();
  sqlite3* db = nullptr;
  const int flags = probe == path_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (sqlite3_open_v2(probe.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    inUse = inUse || (db && IsBusy(sqlite3_extended_errcode(db)));
    sqlite3_close(db);
    return why;
  }
  // A writer of another program may hold the file for a moment.
  sqlite3_busy_timeout(db, 250);
  std::string problem;
  int code = SQLITE_OK;
  auto failed = [&](const std::string& why) {
    problem = why;
    code = sqlite3_extended_errcode(db);
  };
  int64_t appId = 0, version = 0;
  sqlite3_stmt* st = nullptr;
  if (!QueryInt(db, "PRAGMA application_id", appId, problem, code)) {
  } else if (appId != kApplicationId) {
    problem = "the game's mark is damaged";
  } else if (!QueryInt(db, "PRAGMA user_version", version, problem, code)) {
  } else if (version != kSchemaVersion) {
    problem = "unknown layout version " + std::to_string(version);
  } else if (std::string error; !Exec(db, "PRAGMA ignore_check_constraints = ON", error)) {
    // SQLite checks CHECK constraints only on a connection that may write, which would judge a
    // file one way with a journal beside it and another way without; a row that breaks one is
    // skipped below as unreadable, as it always was.
    failed(error);
  } else if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    failed(sqlite3_errmsg(db));
  } else {
    // The full check, not the quick one: that passes keys stored out of order or twice, which
    // lose the value read and the writes made after it. The file is small.
    std::string result;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      result += (result.empty() ? "" : "\n") + std::string(text ? text : "");
    }
    if (rc != SQLITE_DONE) failed(sqlite3_errmsg(db));
    else if (result != "ok") problem = "integrity check failed: " + OneLine(result);
  }
  sqlite3_finalize(st);
  st = nullptr;
  if (problem.empty()) {
    const char* sql = "SELECT group_concat(type || ':' || name || ':' || coalesce(sql, ''), '|') FROM sqlite_master";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW) {
      failed(sqlite3_errmsg(db));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The game history's table comes with the first game recorded.
      const std::string settingsOnly = std::string("table:settings:") + kTableSql;
      if (!text || (std::string(text) != settingsOnly &&
                    std::string(text) != settingsOnly + "|table:history:" + SqliteGameHistory::kTableSql))
        problem = "the table's definition is damaged: " + OneLine(text ? text : "none");
    }
    sqlite3_finalize(st);
    st = nullptr;
  }

  // A damaged store of ours still gives up the values it can: they go to the new file.
  const bool ours = appId == kApplicationId && version == kSchemaVersion;
  if ((problem.empty() || ours) &&
      sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &st, nullptr) != SQLITE_OK) {
    if (problem.empty()) failed(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    st = nullptr;
  }
  int skipped = 0;
  std::set<std::string> twice;
  while (st && (problem.empty() || ours)) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      if (problem.empty()) failed(sqlite3_errmsg(db));
      break;
    }
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    Value value;
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || !k || !DecodeRow(st, 1, 2, value)) {
      ++skipped;
      continue;
    }
    std::string key(k, size_t(sqlite3_column_bytes(st, 0)));
    if (values_.count(key)) twice.insert(key);
    values_[std::move(key)] = std::move(value);
  }
  sqlite3_finalize(st);
  st = nullptr;
  if (!twice.empty()) {
    if (problem.empty()) problem = "the key \"" + *twice.begin() + "\" is stored twice";
    // Of a key stored twice, the row a lookup by key finds is the one every write since the
    // damage went to; the other holds an older value. Without one the last readable row stays.
    if (sqlite3_prepare_v2(db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      for (const std::string& key : twice) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        Value value;
        if (sqlite3_step(st) == SQLITE_ROW && DecodeRow(st, 0, 1, value)) values_[key] = std::move(value);
      }
    }
    sqlite3_finalize(st);
    st = nullptr;
  }
  sqlite3_close(db);
  inUse = inUse || IsBusy(code);
  if (!problem.empty() && !ours && !inUse) values_.clear();
  if (problem.empty() && skipped > 0)
    Debug::LogWarning("settings: " + std::to_string(skipped) + " unreadable entries in " +
                      Quote(path_) + " are ignored");
  return problem;
}

bool SqliteSettings::CreateStoreFile() {
  // Made complete under another name and renamed into place: a crash while the file is being
  // made must not leave an empty or half-made store where the next launch looks.
  const fs::path temp = path_.string() + ".new" + UniqueTag();
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp.string() + suffix, ec);
  sqlite3* db = nullptr;
  std::string error;
  // Made here, for the player only (SQLite would make it readable by all); its journals take
  // the file's permissions.
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  bool ok = fd >= 0;
  if (fd >= 0) close(fd);
  else error = std::strerror(errno);
  ok = ok && sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  if (ok) {
    const std::string schema =
        std::string("BEGIN;") + kTableSql + ";"
        "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
        "COMMIT;";
    ok = Exec(db, schema.c_str(), error);
  } else if (error.empty()) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
  }
  sqlite3_close(db);
  if (ok && !RenameNoReplace(temp, path_)) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    Debug::LogError("settings: " + Quote(path_) + ": " + error);
    fs::remove(temp, ec);
  }
  return ok;
}

bool SqliteSettings::OpenForWriting(bool create, int* errorCode) {
  if (path_.empty()) return false;
  if (create) {
    if (!CreateStoreFile()) return false;
    syncDirOnSave_ = true;
  }
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    if (errorCode) *errorCode = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    Debug::LogError("settings: " + Quote(path_) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    Close();
    return false;
  }
  // A second copy of the game may hold the file for a moment; waiting longer would stall frames.
  sqlite3_busy_timeout(db_, 250);
  std::string error;
  bool ok = true;
  // journal_mode answers with the mode in force; anything but WAL still works, only slower.
  sqlite3_stmt* st = nullptr;
  if (ok && sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!mode || std::strcmp(mode, "wal") != 0)
      Debug::LogWarning(std::string("settings: journal mode is ") + (mode ? mode : "?") + ", not wal");
  }
  sqlite3_finalize(st);
  ok = ok && Exec(db_, "PRAGMA synchronous = NORMAL", error);
  // A file or directory that takes no writes opens all the same and fails every write later:
  // found out here, with a write transaction that changes nothing.
  ok = ok && sqlite3_db_readonly(db_, "main") != 1 && Exec(db_, "BEGIN IMMEDIATE; COMMIT", error);
  // REPLACE, not an ON CONFLICT upsert: measured at a third of the cost per commit.
  ok = ok && sqlite3_prepare_v2(db_,
                                "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?1, ?2, ?3)",
                                -1, &upsert_, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &delete_, nullptr) ==
                 SQLITE_OK;
  if (!ok) {
    if (errorCode) *errorCode = sqlite3_db_readonly(db_, "main") == 1 ? SQLITE_READONLY : sqlite3_extended_errcode(db_);
    if (error.empty()) error = sqlite3_db_readonly(db_, "main") == 1 ? sqlite3_errstr(SQLITE_READONLY) : sqlite3_errmsg(db_);
    Debug::LogError("settings: " + Quote(path_) + ": " + error);
    Close();
  }
  return ok;
}

bool SqliteSettings::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int32_t SqliteSettings::GetInt(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  const auto* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float SqliteSettings::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  const auto* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string SqliteSettings::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  const auto* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void SqliteSettings::SetInt(const std::string& key, int32_t value) { Write(key, value); }
void SqliteSettings::SetFloat(const std::string& key, float value) { Write(key, value); }
void SqliteSettings::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void SqliteSettings::Write(const std::string& key, const Value& value) {
  values_[key] = value;
  if (!db_) return;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_text(upsert_, 2, kKindInt, -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(upsert_, 2, kKindFloat, -1, SQLITE_STATIC);
    if (std::isnan(*f)) sqlite3_bind_null(upsert_, 3);
    else sqlite3_bind_double(upsert_, 3, double(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, kKindText, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, s.data(), int(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  Written(key);
  // One line when writes start failing and one when they recover, not one per write.
  if (rc != SQLITE_DONE && !writeFailing_) {
    writeFailing_ = true;
    Debug::LogError("settings: writing \"" + key + "\" to " + Quote(path_) + " failed: " +
                    sqlite3_errmsg(db_) + "; the value is kept for this session only");
  } else if (rc == SQLITE_DONE && writeFailing_) {
    writeFailing_ = false;
    Debug::Log("settings: writing to " + Quote(path_) + " works again");
  }
}

void SqliteSettings::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (!db_) return;
  sqlite3_reset(delete_);
  sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(delete_);
  sqlite3_reset(delete_);
  sqlite3_clear_bindings(delete_);
  Written("delete " + key);
  if (rc != SQLITE_DONE)
    Debug::LogError("settings: deleting \"" + key + "\" from " + Quote(path_) + " failed: " +
                    sqlite3_errmsg(db_));
}

void SqliteSettings::Written(const std::string& what) {
  if (batchOpen_) batchWrites_.push_back(what);
  else StoreWritten(path_.filename().string(), what);
}

void SqliteSettings::BeginBatch() {
  if (batchDepth_++ > 0 || !db_) return;
  char* msg = nullptr;
  batchOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &msg) == SQLITE_OK;
  // Logged when batches start failing, not for every one.
  if (!batchOpen_ && !batchFailing_)
    Debug::LogError("settings: starting a batch in " + Quote(path_) + " failed: " + (msg ? msg : "?") +
                    "; its writes are committed one by one");
  batchFailing_ = !batchOpen_;
  sqlite3_free(msg);
}

void SqliteSettings::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (batchOpen_ && db_) {
    batchOpen_ = false;
    char* msg = nullptr;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &msg) != SQLITE_OK) {
      Debug::LogError("settings: committing a batch to " + Quote(path_) + " failed: " + (msg ? msg : "?") +
                      "; its values are kept for this session only");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      batchWrites_.clear();
    }
    sqlite3_free(msg);
  }
  // The batch's writes reach the file only now.
  const auto written = std::move(batchWrites_);
  batchWrites_.clear();
  for (const auto& what : written) StoreWritten(path_.filename().string(), what);
  if (saveAfterBatch_) {
    saveAfterBatch_ = false;
    Save();
  }
}

void SqliteSettings::Save() {
  if (!db_) return;
  // A checkpoint cannot take a transaction that is still open.
  if (batchDepth_ > 0) {
    saveAfterBatch_ = true;
    return;
  }
  // The checkpoint syncs the journal, copies it into the file and syncs the file.
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
  if (!ok)
    Debug::LogError("settings: saving " + Quote(path_) + " did not complete: " + sqlite3_errmsg(db_));
  sqlite3_finalize(st);
  // A new file (or a renamed old one) is durable only once its directory entry is.
  if (ok && syncDirOnSave_) syncDirOnSave_ = !SyncDirectory(path_.parent_path());
  StoreWritten(path_.filename().string(), "save");
}

}  // namespace eng
