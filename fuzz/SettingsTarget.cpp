// Fuzz target: the settings store opening whatever file it finds. It must never crash, a file
// it cannot use must be kept aside byte for byte, and the store it then uses must take a write
// of every key the game keeps, leave a file that passes SQLite's full integrity check, and read
// each key back at the next open.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/Target.h"
#include "platform/DebugLog.h"
#include "platform/store/SqliteSettings.h"

namespace keno_fuzz {

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const fs::path& Dir() {
  static const fs::path dir = [] {
    const char* base = std::getenv("TMPDIR");
    fs::path d = fs::path(base && *base ? base : "/tmp") / ("keno-fuzz-settings-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// SQLite's full check (not the quick one: that misses keys out of order and keys stored twice).
std::string IntegrityCheck(const fs::path& p) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
    result.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      result += t ? t : "";
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return result;
}

}  // namespace

int Run(const uint8_t* data, size_t size) {
  const fs::path& dir = Dir();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const fs::path file = dir / eng::SqliteSettings::kFileName;
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(input.data(), std::streamsize(input.size()));
  }
  {
    eng::SqliteSettings s(file);
    if (!s.setAside().empty()) KENO_FUZZ_CHECK(ReadBytes(s.setAside()) == input);
    KENO_FUZZ_CHECK(s.persistent());
    for (const char* key : {"gameCoins", "defaultCoins", "LastButtonOpen", ""}) {
      (void)s.HasKey(key);
      (void)s.GetFloat(key, 1.0f);
      (void)s.GetInt(key, 1);
      (void)s.GetString(key, "x");
    }
    s.SetFloat("gameCoins", 12.5f);
    s.SetInt("defaultCoins", 7);
    s.SetString("LastButtonOpen", "42");
    s.Save();
  }
  KENO_FUZZ_CHECK(IntegrityCheck(file) == "ok");
  {
    eng::SqliteSettings again(file);
    KENO_FUZZ_CHECK(again.setAside().empty());
    KENO_FUZZ_CHECK(again.GetFloat("gameCoins", 0.0f) == 12.5f);
    KENO_FUZZ_CHECK(again.GetInt("defaultCoins", 0) == 7);
    KENO_FUZZ_CHECK(again.GetString("LastButtonOpen", "") == "42");
  }
  eng::Debug::Clear();
  return 0;
}

}  // namespace keno_fuzz
