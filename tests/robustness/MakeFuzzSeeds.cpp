// Writes the seed files of the settings-store fuzz target into a directory: stores as the game
// leaves them, with every kind of value, and the damaged files of the saved-state tests.
//   keno-fuzz-seeds DIR
#include <cmath>
#include <cstdio>
#include <limits>

#include "robustness/StoreFiles.h"

using namespace robust;

namespace {

// Builds the file in a scratch directory and returns its bytes, removing the directory afterwards.
// Only settings.db itself is read, so `make` must have everything written there before it returns.
std::string Made(const std::function<void(const fs::path&)>& make) {
  const fs::path d = TempDir("seed");
  const fs::path f = d / "settings.db";
  make(f);
  std::string bytes = ReadBytes(f);
  fs::remove_all(d);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keno-fuzz-seeds DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  auto put = [&](const std::string& name, const std::string& bytes) { WriteBytes(out / name, bytes); };
  auto store = [](float coins, int32_t index, const std::string& last) {
    return Made([=](const fs::path& f) { WriteGameStore(f, coins, index, last); });
  };
  // Kept in a variable because the truncated seeds below are cut from these same bytes.
  const std::string good = store(123.45f, 5, "637999999000000000");
  put("good.db", good);
  put("first_launch.db", Made([](const fs::path& f) { WriteStore(f, [](eng::SqliteSettings&) {}); }));
  put("nan.db", store(std::nanf(""), 3, "1"));
  // Three bad values at once: an infinite wallet, a coin index outside 0-15 and a bonus time that
  // is no tick count.
  put("inf.db", store(std::numeric_limits<float>::infinity(), 99, "later"));
  // Each key holds a kind the game does not expect: text for the float wallet, a float for the
  // integer index, an integer for the text time.
  put("types.db", Made([](const fs::path& f) {
        WriteStore(f, [](eng::SqliteSettings& s) {
          s.SetString("gameCoins", "lots");
          s.SetFloat("defaultCoins", 2.0f);
          s.SetInt("LastButtonOpen", 5);
        });
      }));
  put("foreign.db", Made([](const fs::path& f) { RunSql(f, "CREATE TABLE settings(key TEXT, kind TEXT, value);"); }));
  // Plain SQL bypasses the typed setters, so the row's value no longer fits its recorded kind.
  put("wrong_kind.db", Made([](const fs::path& f) {
        WriteGameStore(f);
        RunSql(f, "UPDATE settings SET value = 'abc' WHERE key = 'gameCoins';");
      }));
  // Keeps just the first 4096-byte page, with header and schema; the 600-byte cut ends inside that
  // page.
  put("truncated_4096.db", good.substr(0, 4096));
  put("truncated_600.db", good.substr(0, 600));
  put("text.db", "gameCoins=1000000\n");
  return 0;
}
