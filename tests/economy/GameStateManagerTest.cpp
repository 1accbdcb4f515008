#include "economy/GameStateManager.h"

#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>

#include "economy/FakeLobby.h"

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
