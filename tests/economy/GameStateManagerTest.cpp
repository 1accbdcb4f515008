#include "economy/GameStateManager.h"

#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "economy/FakeLobby.h"
#include "platform/store/SqliteSettings.h"

namespace {

class GameStateManagerTest : public table_test::TableTest {
 protected:
  void LoadWallet() {
    world->RegisterScene("wallet", [](eng::World& w) { table_test::BuildServices(w); });
    world->LoadSceneNow("wallet");
  }
  // The next launch: a fresh world on the store as this one left it, the table opened.
  void RelaunchTable() {
    auto kept = std::make_unique<eng::MemorySettings>(Store());
    world.reset();
    EventManager::ClearAll();
    SetUp();
    world->SetSettings(std::move(kept));
    LoadTable();
  }
};

TEST_F(GameStateManagerTest, FirstLaunchStartsAt25AndWritesNothingUntilQuit) {
  LoadWallet();
  EXPECT_EQ(Wallet().gameCents, 2500);
  world->RunFrames(10);
  EXPECT_FALSE(Store().HasKey("gameCoins"));
  EXPECT_FALSE(Store().HasKey("gameCents"));
  world->Quit();
  EXPECT_EQ(Store().GetFloat("gameCoins", 0), 25.0f);
  EXPECT_EQ(Store().GetString("gameCents", ""), "2500");
}

TEST_F(GameStateManagerTest, StoredWalletLoadsAsReadExceptFarBelowZero) {
  for (auto [stored, loaded] : {std::pair{-5.0f, -5.0f}, std::pair{-3000000.0f, 2147483648.0f},
                                std::pair{12.34f, 12.34f}, std::pair{-2147483.0f, -2147483.0f}}) {
    SCOPED_TRACE(stored);
    world = std::make_unique<eng::World>();
    Store().SetFloat("gameCoins", stored);
    LoadWallet();
    EXPECT_EQ(keno::Money::CentsToCash(Wallet().gameCents), loaded);
  }
}

TEST_F(GameStateManagerTest, WalletFollowsTheTableCredits) {
  LoadWallet();
  Wallet().updateCredits(2501);
  EXPECT_EQ(Wallet().gameCents, 2501);
  EXPECT_EQ(Store().GetFloat("gameCoins", 0), 25.01f);  // the nearest float, for what reads only it
  EXPECT_EQ(Store().GetString("gameCents", ""), "2501");
}

TEST_F(GameStateManagerTest, RewardsInTheLobbyAddExactCentsAndRefreshIt) {
  LoadWallet();
  FakeLobby lobby;
  for (int i = 0; i < 10; ++i) Wallet().AddCents(10);
  EXPECT_EQ(Wallet().gameCents, 2600);  // float additions made it 26.000004
  EXPECT_EQ(Store().GetFloat("gameCoins", 0), 26.0f);
  EXPECT_EQ(lobby.calls, std::vector<std::string>(10, "coins"));
}

// A float wallet showed $999,999 as $999999.06, and above $100M a cent was below its precision:
// a one-cent stake or win changed nothing that reached the store.
TEST_F(GameStateManagerTest, LargeWalletsKeepEveryCentOnScreenAndAcrossLaunches) {
  const struct {
    int64_t before, after;  // table credits
    const char* cash;
  } cases[] = {
      {99'999'900, 99'999'900, "$999999.00"},
      {99'999'900, 99'999'901, "$999999.01"},
      {10'000'000'000, 9'999'999'999, "$99999999.99"},     // a one-cent stake at $100M
      {12'345'678'900, 12'345'678'901, "$123456789.01"},   // a one-cent win above it
      {500'000'000'002'500, 500'000'000'002'501, "$5000000000025.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    SetUp();
    LoadTable();
    GameManager::SetCredits(c.before);
    GameManager::SetCredits(c.after);
    Display().RefreshScores();
    EXPECT_EQ(TextAt("UI/cashText"), c.cash);
    RelaunchTable();
    EXPECT_EQ(GameManager::Credits(), c.after);
    EXPECT_EQ(TextAt("UI/cashText"), c.cash);
  }
}

// Through the real store file: the next launch reads back every cent.
TEST_F(GameStateManagerTest, ExactWalletRoundTripsThroughTheStoreFile) {
  char dir[] = "/tmp/keno-wallet-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / eng::SqliteSettings::kFileName;
  world->SetSettings(std::make_unique<eng::SqliteSettings>(file));
  LoadWallet();
  Wallet().updateCredits(12'345'678'901);
  world->Quit();
  world.reset();
  EventManager::ClearAll();
  SetUp();
  world->SetSettings(std::make_unique<eng::SqliteSettings>(file));
  LoadWallet();
  EXPECT_EQ(Wallet().gameCents, 12'345'678'901);
  EXPECT_EQ(world->settings().GetFloat("gameCoins", 0.0f), keno::Money::CentsToCash(12'345'678'901));
  world.reset();
  std::filesystem::remove_all(dir);
}

// The exact "gameCents" wins when "gameCoins" is its float (within one float step: an older
// writer rounded twice); otherwise "gameCoins" does, since something that knows only that key
// may have written it. "gameCents" alone, or beside a "gameCoins" without a number, is used.
TEST_F(GameStateManagerTest, ExactCentsWinWhenBothKeysDescribeTheSameWallet) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::function<void(eng::Settings&)> store;
    int64_t cents;
    const char* logged;  // a fragment of the log; empty: nothing about the wallet
  } cases[] = {
      {"agree", [](eng::Settings& s) { s.SetFloat("gameCoins", 999999.0f); s.SetString("gameCents", "99999901"); },
       99'999'901, ""},
      {"one float step apart", [](eng::Settings& s) {
         s.SetFloat("gameCoins", 999999.0625f);
         s.SetString("gameCents", "99999900");
       }, 99'999'900, ""},
      {"a float-only writer changed the wallet", [](eng::Settings& s) {
         s.SetFloat("gameCoins", 30.0f);
         s.SetString("gameCents", "2500");
       }, 3000, "\"gameCents\" 2500 is not \"gameCoins\" 30; \"gameCoins\" is used"},
      {"above $100M", [](eng::Settings& s) {
         s.SetFloat("gameCoins", 1e8f);
         s.SetString("gameCents", "10000000001");
       }, 10'000'000'001, ""},
      {"cents alone", [](eng::Settings& s) { s.SetString("gameCents", "1234"); }, 1234, "\"gameCoins\" is missing"},
      {"float without a number", [](eng::Settings& s) {
         s.SetFloat("gameCoins", std::nanf(""));
         s.SetString("gameCents", "777");
       }, 777, "stored \"gameCoins\" is nan; \"gameCents\" 777 is used"},
      {"cents not a number", [](eng::Settings& s) { s.SetFloat("gameCoins", 12.34f); s.SetString("gameCents", "12x"); },
       1234, "stored \"gameCents\" is not a whole number of cents (\"12x\")"},
      {"cents of another type", [](eng::Settings& s) { s.SetFloat("gameCoins", 5.0f); s.SetInt("gameCents", 500); },
       500, "stored \"gameCents\" is not a whole number of cents"},
      {"both far below zero", [](eng::Settings& s) {
         s.SetFloat("gameCoins", -3000000.0f);
         s.SetString("gameCents", "-300000000");
       }, 214'748'364'800, ""},
      {"both beyond the largest wallet", [=](eng::Settings& s) {
         s.SetFloat("gameCoins", inf);
         s.SetString("gameCents", "9000000000000000000");
       }, GameStateManager::kMaxCents, "above the largest wallet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::MemorySettings s;
    c.store(s);
    const GameStateManager::Loaded loaded = GameStateManager::LoadCoins(s);
    EXPECT_EQ(loaded.cents, c.cents);
    const std::string log = loaded.problem + "|" + loaded.note;
    if (*c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "|");
    }
  }
}

TEST_F(GameStateManagerTest, TheFirstWalletOutlivesScenesAndLaterCopiesGo) {
  LoadWallet();
  Wallet().AddCents(100);
  GameStateManager* first = GameStateManager::Instance.get();
  LoadTable();  // the table scene brings its own wallet and sound player
  EXPECT_EQ(GameStateManager::Instance.get(), first);
  EXPECT_EQ(GameManager::Credits(), 2600);
  EXPECT_EQ(world->Find("Services")->GetComponent<GameStateManager>(), first);
}

}  // namespace
