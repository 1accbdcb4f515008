// Bad saved state: the real app boots on a damaged settings file or on damaged values. Every
// case logs a clear line, the app starts and plays, a file that could not be read is kept aside
// byte for byte under a new name, and the values that could be read are kept.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/boot/Boot.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "keno/KenoGameManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "poker/Deck.h"
#include "robustness/StoreFiles.h"
#include "rules/Money.h"
#include "table/EventManager.h"
#include "table/GameManager.h"

namespace robust {
namespace {

constexpr float kStoredCoins = 123.45f;
constexpr int32_t kStoredIndex = 2;  // 0.25 a coin: a game costs 25 credits
const std::string kStoredLastOpen = "637999999000000000";

class SavedStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TempDir("state");
    ASSERT_FALSE(dir.empty());
    file = dir / eng::SqliteSettings::kFileName;
    eng::Debug::Clear();
  }
  void TearDown() override {
    world.reset();
    EventManager::ClearAll();
    fs::remove_all(dir);
  }

  // Boots the app on the data directory and walks to the lobby, as a player's launch does.
  void Launch() {
    world.reset();
    EventManager::ClearAll();
    world = std::make_unique<eng::World>();
    app::Options opt;
    opt.headless = true;
    opt.dataDir = dir.string();
    opt.seed = 99;
    app::Boot(*world, opt);
    world->LoadSceneNow(app::FirstScene());
    world->RunFrames(2);
    world->LoadSceneNow("Lobby");
    world->RunFrames(2);
  }
  float Wallet() {
    return GameStateManager::Instance ? keno::Money::CentsToCash(GameStateManager::Instance->gameCents) : -1.0f;
  }
  // Opens the keno table and presses start: true when a game runs and the stake was taken.
  bool PlaysAGame() {
    Deck::clearDeck();
    world->LoadSceneNow("keno");
    world->RunSeconds(0.6);  // the opening quick pick
    KenoGameManager* keno = KenoGameManager::SharedInstance();
    if (!keno || !GameManager::Instance) return false;
    const int64_t before = GameManager::Credits();
    eng::GameObject* start = world->Find("StartButton");
    if (!start) return false;
    const eng::Vec2 c = world->CanvasRect(*start).Center();
    world->PointerDown(c);
    world->PointerUp(c);
    world->RunFrames(1);
    return keno->IsDrawRunning() && GameManager::Credits() < before;
  }
  std::vector<fs::path> Aside() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        out.push_back(e.path());
    }
    return out;
  }
  static bool Logged(const std::string& fragment) { return eng::Debug::Contains(fragment); }
  std::string LogText() {
    std::string s;
    for (const auto& l : eng::Debug::Lines()) s += "  " + l + "\n";
    return s;
  }

  fs::path dir, file;
  std::unique_ptr<eng::World> world;
};

// ---- the file itself ----

struct FileCase {
  std::string name;
  // Makes the file; returns false when the case cannot be made here.
  std::function<void(const fs::path& file)> make;
};

std::string Truncated(size_t at) {
  const fs::path d = TempDir("trunc");
  WriteGameStore(d / "s.db", kStoredCoins, kStoredIndex, kStoredLastOpen);
  std::string bytes = ReadBytes(d / "s.db");
  fs::remove_all(d);
  return bytes.substr(0, std::min(at, bytes.size()));
}

std::vector<FileCase> FileCases() {
  std::vector<FileCase> cases;
  cases.push_back({"empty file", [](const fs::path& f) { WriteBytes(f, ""); }});
  for (size_t at : {1, 15, 16, 100, 511, 512, 1000, 4095, 4096, 4097, 6000, 8191})
    cases.push_back({"truncated at " + std::to_string(at), [at](const fs::path& f) { WriteBytes(f, Truncated(at)); }});
  cases.push_back({"text file", [](const fs::path& f) { WriteBytes(f, "gameCoins=1000000\n"); }});
  cases.push_back({"picture", [](const fs::path& f) {
                     std::string png("\x89PNG\r\n\x1a\n", 8);
                     png.resize(2000, '\x42');
                     WriteBytes(f, png);
                   }});
  cases.push_back({"another program's database", [](const fs::path& f) {
                     RunSql(f, "CREATE TABLE settings(key TEXT, kind TEXT, value);"
                               "INSERT INTO settings VALUES('gameCoins','float',999999.0);");
                   }});
  cases.push_back({"another program's marked database", [](const fs::path& f) {
                     RunSql(f, "PRAGMA application_id = 1234; CREATE TABLE t(x);");
                   }});
  cases.push_back({"our mark, unknown layout", [](const fs::path& f) {
                     WriteGameStore(f);
                     RunSql(f, "PRAGMA user_version = 7;");
                   }});
  cases.push_back({"a directory", [](const fs::path& f) { fs::create_directory(f); }});
  return cases;
}

TEST_F(SavedStateTest, AMissingFileStartsTheFirstLaunch) {
  Launch();
  EXPECT_TRUE(Logged("settings: no \"" + file.string() + "\" yet")) << LogText();
  EXPECT_EQ(Wallet(), GameStateManager::kFirstLaunchCoins);
  EXPECT_TRUE(Aside().empty());
  EXPECT_TRUE(PlaysAGame());
}

TEST_F(SavedStateTest, AFileThatCannotBeReadIsKeptAsideAndTheGameStarts) {
  for (const FileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Debug::Clear();
    c.make(file);
    const bool isDir = fs::is_directory(file);
    const std::string bad = isDir ? std::string() : ReadBytes(file);

    Launch();
    const std::vector<fs::path> aside = Aside();
    if (c.name.rfind("truncated", 0) == 0 && aside.empty()) {
      // Only a cut in space SQLite does not use may still read, and then every value must be there.
      std::printf("%s: still reads\n", c.name.c_str());
      EXPECT_EQ(Wallet(), kStoredCoins) << LogText();
      continue;
    }
    ASSERT_EQ(aside.size(), 1u) << LogText();
    EXPECT_TRUE(Logged("is not a usable settings file")) << LogText();
    EXPECT_TRUE(Logged("it was moved to \"" + aside[0].string() + "\"")) << LogText();
    if (isDir) {
      EXPECT_TRUE(fs::is_directory(aside[0]));
    } else {
      EXPECT_EQ(ReadBytes(aside[0]), bad) << "the bad file was changed";
    }
    EXPECT_EQ(Wallet(), GameStateManager::kFirstLaunchCoins);
    EXPECT_TRUE(PlaysAGame());

    // The next launch opens the new store as it is and keeps what the last one wrote.
    const float played = Wallet();
    eng::Debug::Clear();
    Launch();
    EXPECT_FALSE(Logged("is not a usable settings file")) << LogText();
    EXPECT_EQ(Aside().size(), 1u);
    EXPECT_EQ(Wallet(), played);
  }
}

TEST_F(SavedStateTest, BitFlipsNeverCrashNorLoseTheDamagedFile) {
  WriteGameStore(file, kStoredCoins, kStoredIndex, kStoredLastOpen);
  const std::string good = ReadBytes(file);
  std::mt19937 rng(20240607);
  int setAside = 0, opened = 0, salvaged = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("bit flip run " + std::to_string(run));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Debug::Clear();
    std::string bad = good;
    const int flips = 1 + int(rng() % 8);
    for (int i = 0; i < flips; ++i) {
      // Half of the flips land in the first page (header and schema), where damage matters most.
      const size_t at = (rng() % 2) ? rng() % std::min<size_t>(bad.size(), 4096) : rng() % bad.size();
      bad[at] = char(uint8_t(bad[at]) ^ uint8_t(1u << (rng() % 8)));
    }
    WriteBytes(file, bad);
    Launch();
    const std::vector<fs::path> aside = Aside();
    if (aside.empty()) {
      ++opened;
      EXPECT_FALSE(Logged("is not a usable settings file"));
    } else {
      ++setAside;
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadBytes(aside[0]), bad);
      // The values a damaged store still gave up are kept; a flip inside the wallet's own bytes
      // cannot be told from a real value, but the wallet always loads as a usable amount.
      if (Logged("values that could still be read")) ++salvaged;
      EXPECT_TRUE(std::isfinite(Wallet()) && Wallet() <= GameStateManager::kMaxCoins) << Wallet();
    }
    EXPECT_EQ(world->activeSceneName(), "Lobby");
    ASSERT_TRUE(GameStateManager::Instance);
    if (Wallet() > 1.0f && std::isfinite(Wallet())) {
      // A flip inside a value can leave any coin index or wallet: the game still plays.
      world->settings().SetInt("defaultCoins", kStoredIndex);
      EXPECT_TRUE(PlaysAGame());
    }
  }
  RecordProperty("setAside", setAside);
  RecordProperty("opened", opened);
  std::printf("bit flips: %d files set aside (%d with values kept), %d opened\n", setAside, salvaged, opened);
}

// ---- the values ----

struct ValueCase {
  std::string name;
  std::function<void(const fs::path& file)> make;  // on top of a store holding the usual three keys
  float wallet;                                    // what the wallet loads as
  int32_t coinIndex;                               // the coin index the game uses
  std::string logged;                              // a fragment of the log line; empty: none expected
  bool lastOpenKept = true;                        // "LastButtonOpen" still holds what was stored
};

template <class F>
std::function<void(const fs::path&)> Edit(F f) {
  return [f](const fs::path& p) {
    eng::SqliteSettings s(p);
    f(s);
    s.Save();
  };
}

std::vector<ValueCase> ValueCases() {
  const float inf = std::numeric_limits<float>::infinity();
  const float first = GameStateManager::kFirstLaunchCoins;
  const float most = GameStateManager::kMaxCoins;
  const std::string coins = "wallet: stored \"gameCoins\" ";
  return {
      {"as stored", Edit([](eng::SqliteSettings&) {}), kStoredCoins, kStoredIndex, ""},
      {"negative wallet stays", Edit([](eng::SqliteSettings& s) { s.SetFloat("gameCoins", -5.0f); }), -5.0f,
       kStoredIndex, ""},
      {"far below zero loads as 2^31", Edit([](eng::SqliteSettings& s) { s.SetFloat("gameCoins", -3000000.0f); }),
       2147483648.0f, kStoredIndex, ""},
      {"NaN", Edit([](eng::SqliteSettings& s) { s.SetFloat("gameCoins", std::nanf("")); }), first, kStoredIndex,
       coins + "is nan; the wallet starts at 25"},
      {"+inf", Edit([=](eng::SqliteSettings& s) { s.SetFloat("gameCoins", inf); }), most, kStoredIndex,
       coins + "is inf, above the largest wallet; it loads as 1e+15"},
      {"-inf", Edit([=](eng::SqliteSettings& s) { s.SetFloat("gameCoins", -inf); }), first, kStoredIndex,
       coins + "is -inf; the wallet starts at 25"},
      {"absurdly large", Edit([](eng::SqliteSettings& s) { s.SetFloat("gameCoins", 1e30f); }), most, kStoredIndex,
       coins + "is 1e+30, above the largest wallet"},
      {"largest float", Edit([](eng::SqliteSettings& s) { s.SetFloat("gameCoins", FLT_MAX); }), most, kStoredIndex,
       "above the largest wallet"},
      {"largest wallet", Edit([=](eng::SqliteSettings& s) { s.SetFloat("gameCoins", most); }), most, kStoredIndex, ""},
      {"double beyond float range", [](const fs::path& p) {
         RunSql(p, "UPDATE settings SET value = 1e300 WHERE key = 'gameCoins';");
       }, most, kStoredIndex, "above the largest wallet"},
      {"wallet as text", Edit([](eng::SqliteSettings& s) { s.SetString("gameCoins", "lots"); }), first, kStoredIndex,
       coins + "is text, not a number (\"lots\")"},
      {"wallet as numeric text", Edit([](eng::SqliteSettings& s) { s.SetString("gameCoins", "42.5"); }), 42.5f,
       kStoredIndex, coins + "is text, not a float; read as 42.5"},
      {"wallet as integer", Edit([](eng::SqliteSettings& s) { s.SetInt("gameCoins", 42); }), 42.0f, kStoredIndex,
       coins + "is an integer, not a float; read as 42"},
      {"wallet row of the wrong kind", [](const fs::path& p) {
         RunSql(p, "UPDATE settings SET value = 'abc' WHERE key = 'gameCoins';");
       }, first, kStoredIndex, "1 unreadable entries"},
      {"coin index too large", Edit([](eng::SqliteSettings& s) { s.SetInt("defaultCoins", 99); }), kStoredCoins,
       CoinsDenominations::kDefaultIndex, "coins: stored \"defaultCoins\" 99 is outside 0-15"},
      {"coin index negative", Edit([](eng::SqliteSettings& s) { s.SetInt("defaultCoins", -1); }), kStoredCoins,
       CoinsDenominations::kDefaultIndex, "coins: stored \"defaultCoins\" -1 is outside 0-15"},
      {"coin index as text", Edit([](eng::SqliteSettings& s) { s.SetString("defaultCoins", "five"); }), kStoredCoins,
       CoinsDenominations::kDefaultIndex, "coins: stored \"defaultCoins\" is not an integer"},
      {"coin index as float", Edit([](eng::SqliteSettings& s) { s.SetFloat("defaultCoins", 2.0f); }), kStoredCoins,
       CoinsDenominations::kDefaultIndex, "coins: stored \"defaultCoins\" is not an integer"},
      {"bonus time not a number", Edit([](eng::SqliteSettings& s) { s.SetString("LastButtonOpen", "soon"); }),
       kStoredCoins, kStoredIndex, "stored LastButtonOpen \"soon\" is not a tick count", false},
      {"bonus time as integer", Edit([](eng::SqliteSettings& s) { s.SetInt("LastButtonOpen", 5); }), kStoredCoins,
       kStoredIndex, "stored LastButtonOpen \"\" is not a tick count", false},
      {"bonus time in the future", Edit([](eng::SqliteSettings& s) {
         s.SetString("LastButtonOpen", "900000000000000000");
       }), kStoredCoins, kStoredIndex, "stored LastButtonOpen 900000000000000000 is later than now", false},
  };
}

TEST_F(SavedStateTest, BadValuesAreMendedAndTheOthersKept) {
  for (const ValueCase& c : ValueCases()) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Debug::Clear();
    WriteGameStore(file, kStoredCoins, kStoredIndex, kStoredLastOpen);
    c.make(file);
    // What the bonus time reads after the edit (the future case stores its own).
    std::string lastOpen;
    {
      eng::SqliteSettings peek(file);
      lastOpen = peek.GetString("LastButtonOpen", "<not text>");
    }
    eng::Debug::Clear();
    Launch();
    EXPECT_TRUE(Aside().empty()) << "a readable file was set aside";
    const float w = Wallet();
    EXPECT_TRUE(w == c.wallet) << "wallet " << w << ", want " << c.wallet;
    EXPECT_EQ(CoinsDenominations::StoredIndex(world->settings()), c.coinIndex);
    if (c.logged.empty()) {
      for (const auto& l : eng::Debug::Lines()) {
        EXPECT_EQ(l.find("wallet: stored"), std::string::npos) << l;
        EXPECT_EQ(l.find("coins: stored"), std::string::npos) << l;
      }
    } else {
      EXPECT_TRUE(Logged(c.logged)) << LogText();
    }
    const std::string nowLastOpen = world->settings().GetString("LastButtonOpen", "<not text>");
    if (c.lastOpenKept) {
      EXPECT_EQ(nowLastOpen, lastOpen);
    } else {
      EXPECT_NE(nowLastOpen, lastOpen);
    }
    // The values that were fine are untouched in the store itself.
    if (c.coinIndex == kStoredIndex) {
      EXPECT_EQ(world->settings().GetInt("defaultCoins", -7), kStoredIndex);
    }
    if (w > 1.0f) {
      EXPECT_TRUE(PlaysAGame());
    }
  }
}

}  // namespace
}  // namespace robust
