#pragma once
// Settings files for the robustness tests and the fuzz seeds: a well-formed store written through
// the game's own store, then damaged at the byte level or edited with SQL behind its back.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/store/SqliteSettings.h"

namespace robust {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A fresh directory under /tmp, removed by the caller.
inline fs::path TempDir(const char* tag) {
  std::string tmpl = std::string("/tmp/keno-") + tag + "-XXXXXX";
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// A store as the game leaves it after some play, checkpointed into the one file.
inline void WriteStore(const fs::path& file, const std::function<void(eng::SqliteSettings&)>& fill) {
  eng::SqliteSettings s(file);
  fill(s);
  s.Save();
}

// The usual three keys.
inline void WriteGameStore(const fs::path& file, float coins = 123.45f, int32_t coinIndex = 5,
                           const std::string& lastOpen = "637999999000000000") {
  WriteStore(file, [&](eng::SqliteSettings& s) {
    s.SetFloat("gameCoins", coins);
    s.SetInt("defaultCoins", coinIndex);
    s.SetString("LastButtonOpen", lastOpen);
  });
}

// Runs SQL on a file directly, as another program (or a hand edit) would.
inline bool RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace robust
