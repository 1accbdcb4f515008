// Fuzz target: the settings store opening whatever file it finds. It must never crash, a file
// it cannot use must be kept aside byte for byte, and the store it then uses must take a write
// and read it back at the next open.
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
    s.Save();
  }
  {
    eng::SqliteSettings again(file);
    KENO_FUZZ_CHECK(again.setAside().empty());
    KENO_FUZZ_CHECK(again.GetFloat("gameCoins", 0.0f) == 12.5f);
  }
  eng::Debug::Clear();
  return 0;
}

}  // namespace keno_fuzz
