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
};

TEST_F(GameStateManagerTest, FirstLaunchStartsAt25AndWritesNothingUntilQuit) {
  LoadWallet();
  EXPECT_EQ(Wallet().gameCoins, 25.0f);
  world->RunFrames(10);
  EXPECT_FALSE(Store().HasKey("gameCoins"));
  world->Quit();
  EXPECT_EQ(Store().GetFloat("gameCoins", 0), 25.0f);
}

TEST_F(GameStateManagerTest, StoredWalletLoadsAsReadExceptFarBelowZero) {
  for (auto [stored, loaded] : {std::pair{-5.0f, -5.0f}, std::pair{-3000000.0f, 2147483648.0f},
                                std::pair{12.34f, 12.34f}, std::pair{-2147483.0f, -2147483.0f}}) {
    SCOPED_TRACE(stored);
    world = std::make_unique<eng::World>();
    Store().SetFloat("gameCoins", stored);
    LoadWallet();
    EXPECT_EQ(Wallet().gameCoins, loaded);
  }
}

TEST_F(GameStateManagerTest, WalletFollowsTheTableCredits) {
  LoadWallet();
  Wallet().updateCredits(2501);
  EXPECT_EQ(Wallet().gameCoins, 25.01f);
  EXPECT_EQ(Store().GetFloat("gameCoins", 0), 25.01f);
}

TEST_F(GameStateManagerTest, RewardsInTheLobbyAddByFloatAdditionAndRefreshIt) {
  LoadWallet();
  FakeLobby lobby;
  for (int i = 0; i < 10; ++i) Wallet().AddCoins(0.1f);
  EXPECT_EQ(Wallet().gameCoins, 26.000004f);  // the float sum, not 26
  EXPECT_EQ(Store().GetFloat("gameCoins", 0), 26.000004f);
  EXPECT_EQ(lobby.calls, std::vector<std::string>(10, "coins"));
}

TEST_F(GameStateManagerTest, TheFirstWalletOutlivesScenesAndLaterCopiesGo) {
  LoadWallet();
  Wallet().AddCoins(1.0f);
  GameStateManager* first = GameStateManager::Instance.get();
  LoadTable();  // the table scene brings its own wallet and sound player
  EXPECT_EQ(GameStateManager::Instance.get(), first);
  EXPECT_EQ(GameManager::Credits(), 2600);
  EXPECT_EQ(world->Find("Services")->GetComponent<GameStateManager>(), first);
}

}  // namespace
