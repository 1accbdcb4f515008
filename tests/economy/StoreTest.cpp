// The purchase handler and the store panel against the scriptable purchase service: the packs it
// registers, buying in the lobby and at the table, the failure paths and their log lines.
#include <gtest/gtest.h>

#include <string>

#include "economy/GameStateManager.h"
#include "economy/IAPManager.h"
#include "economy/Timer.h"
#include "lobby/LobbyFixture.h"
#include "platform/services/FakePurchases.h"
#include "table/GameManager.h"

namespace {

using lobby_test::LobbyFixture;

// Shortest float formatting may switch to an exponent, as in 3e+06 for 3000000, which must not
// reach the player's message.
TEST(IAPManagerText, CoinsAreWrittenInShortestPlainDigits) {
  EXPECT_EQ(IAPManager::FormatCoins(10000.0f), "10000");
  EXPECT_EQ(IAPManager::FormatCoins(3000000.0f), "3000000");
  EXPECT_EQ(IAPManager::FormatCoins(0.0f), "0");
  EXPECT_EQ(IAPManager::FormatCoins(240000.0f), "240000");
}

// The amounts are cents, so 10000 coins are $100. A trailing space, other case or an empty
// identifier gives 0, not a failure.
TEST(IAPManagerText, PacksAreLookedUpByExactIdentifier) {
  EXPECT_EQ(IAPManager::CoinsFor("com.zent.morvane.0199"), 10000);
  EXPECT_EQ(IAPManager::CoinsFor("com.zent.morvane.9999"), 3000000);
  EXPECT_EQ(IAPManager::CoinsFor("com.zent.morvane.9999 "), 0);
  EXPECT_EQ(IAPManager::CoinsFor("COM.ZENT.MORVANE.0199"), 0);
  EXPECT_EQ(IAPManager::CoinsFor(""), 0);
}

class StoreGame : public LobbyFixture {
 protected:
  // Works from the lobby, where StoreButton is on screen; at the table the store is reached
  // through the coin panel. The ASSERT leaves only this helper, so after a failure the test body
  // still runs on.
  void OpenStoreAndBuy(int pack) {
    Tap("StoreButton");
    ASSERT_TRUE(Active("StorePanel"));
    Tap("Pack " + std::to_string(pack));
  }
};

TEST_F(StoreGame, RegistersTheSixPacksAsConsumablesOnce) {
  Load("splash");
  EXPECT_EQ(Store().initializeCalls, 1);
  const auto& products = Store().lastConfiguration.products();
  ASSERT_EQ(products.size(), 6u);
  // The order matters: button "Pack 2" and index 2 both buy the third identifier, so reordering
  // the list would sell the wrong pack.
  const char* ids[] = {"com.zent.morvane.0199", "com.zent.morvane.0499", "com.zent.morvane.0999",
                       "com.zent.morvane.1999", "com.zent.morvane.4999", "com.zent.morvane.9999"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(products[i].id, ids[i]);
    EXPECT_EQ(products[i].type, eng::ProductType::Consumable);
  }
  EXPECT_EQ(Store().lastConfiguration.module().storeName, "DefaultStore");
  EXPECT_TRUE(IAPManager::Instance->IsInitialized());
  // A repeated call once the store has answered must not register the packs again.
  IAPManager::Instance->InitializePurchasing();
  EXPECT_EQ(Store().initializeCalls, 1);
  // The lobby's copy stands down; the store is not asked again.
  GoToLobby();
  EXPECT_EQ(Store().initializeCalls, 1);
}

TEST_F(StoreGame, APackBoughtInTheLobbyArrivesWithTheLobbysMessage) {
  GoToLobby();
  OpenStoreAndBuy(0);
  EXPECT_EQ(Sounds().back(), "source 1 play tap");
  // The tap only starts the purchase. Until the store approves it nothing is paid and no message
  // shows, which is why the alert is checked on both sides of Approve.
  ASSERT_EQ(Store().inFlight.size(), 1u);
  EXPECT_FALSE(Active("AlertBox"));
  ASSERT_TRUE(Store().Approve());
  EXPECT_EQ(Store().completed, std::vector<std::string>{"com.zent.morvane.0199"});
  // 2500 cents at first launch plus the pack's 10000.
  EXPECT_EQ(GameStateManager::Instance->gameCents, 12500);
  EXPECT_EQ(TextOf("coinsText"), "CASH: $125.00");
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("alerttext"), "Purchase Successful, Received 10000 Coins.");
  EXPECT_TRUE(Logged("ProcessPurchase: PASS. Product: 'com.zent.morvane.0199'"));
}

TEST_F(StoreGame, APackBoughtAtTheTableShowsInItsCreditsAtOnceAndSurvivesTheNextStake) {
  GoToLobby();
  GoToTable();
  // The starting $25 in $1 coins; the pack adds 40000 cents, so the line must go from 25 to 425.
  ASSERT_EQ(TextOf("creditText"), "25");
  Tap("CashButton");
  Tap("CoinPanel/StoreButton");
  ASSERT_TRUE(Active("StorePanel"));
  Tap("Pack 1");
  ASSERT_TRUE(Store().Approve());
  EXPECT_EQ(TextOf("alerttext"), "Purchase Successful, Received 40000 Coins.");
  EXPECT_EQ(TextOf("creditText"), "425");
  EXPECT_EQ(TextOf("cashText"), "$425.00");
  EXPECT_EQ(TextOf("creditsCount"), "425");  // the keno panel's own lines too
  EXPECT_EQ(TextOf("cashCount"), "$425.00");
  // The table's credits and the wallet are read separately, and both must hold 2500 + 40000 cents.
  EXPECT_EQ(GameManager::Credits(), 42500);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 42500);
}

// Calls the reward step directly, past the store. An identifier outside the list looks up as 0
// coins, and the success message is still shown with that 0.
TEST_F(StoreGame, AnUnknownProductReportedAddsNothingAndStillTellsThePlayer) {
  GoToLobby();
  IAPManager::Instance->ProvideRewards("com.zent.morvane.free");
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
  EXPECT_EQ(TextOf("alerttext"), "Purchase Successful, Received 0 Coins.");
}

TEST_F(StoreGame, BuyingBeforeTheStoreHasAnsweredDoesNothingVisible) {
  // Set before GoToLobby, because the store is first asked while the splash scene loads.
  Store().initOutcome = eng::FakePurchases::InitOutcome::Wait;
  GoToLobby();
  ASSERT_FALSE(IAPManager::Instance->IsInitialized());
  OpenStoreAndBuy(2);
  EXPECT_TRUE(Store().initiated.empty());
  EXPECT_TRUE(Logged("BuyProductID FAIL. Not initialized."));
  EXPECT_FALSE(Active("AlertBox"));
  EXPECT_TRUE(Active("StorePanel"));
  IAPManager::Instance->RestorePurchases();
  EXPECT_TRUE(Logged("RestorePurchases FAIL. Not initialized."));

  // The late answer alone makes buying possible. The panel stayed open after the refused tap, so
  // the pack can be tapped again without StoreButton.
  Store().CompleteInitialize();
  Tap("Pack 2");
  EXPECT_EQ(Store().initiated, std::vector<std::string>{"com.zent.morvane.0999"});
}

// Here the store answers with a failure instead of staying silent. Buying is then refused by the
// same check and with the same log line as before any answer.
TEST_F(StoreGame, AFailedInitialisationIsLoggedAndEveryPurchaseStops) {
  Store().initOutcome = eng::FakePurchases::InitOutcome::Fail;
  Store().initFailure = eng::InitializationFailureReason::AppNotKnown;
  GoToLobby();
  EXPECT_TRUE(Logged("OnInitializeFailed InitializationFailureReason:AppNotKnown"));
  OpenStoreAndBuy(0);
  EXPECT_TRUE(Logged("BuyProductID FAIL. Not initialized."));
  EXPECT_TRUE(Store().initiated.empty());
}

TEST_F(StoreGame, AProductTheStoreDoesNotSellIsRefusedWithALogLine) {
  // Two separate reasons for refusal: the store knows the product but cannot sell it now, or does
  // not know it at all. Both end in the same log line and no purchase is started.
  Store().notAvailable = {"com.zent.morvane.4999"};
  Store().unknownToStore = {"com.zent.morvane.9999"};
  GoToLobby();
  const std::string refused =
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase";
  OpenStoreAndBuy(4);
  EXPECT_TRUE(Logged(refused));
  // Without clearing, the line logged for pack 4 would satisfy the check for pack 5.
  eng::Debug::Clear();
  Tap("Pack 5");
  EXPECT_TRUE(Logged(refused));
  eng::Debug::Clear();
  // Index 6 is one past the last pack, 5.
  IAPManager::Instance->PurchaseProductAtIndex(6);  // no such button; nothing breaks
  EXPECT_TRUE(Logged(refused));
  EXPECT_TRUE(Store().initiated.empty());
}

TEST_F(StoreGame, AFailedPurchaseIsOnlyLogged) {
  GoToLobby();
  OpenStoreAndBuy(3);
  // The failure reaches the log with product and reason, but the player gets no alert and the
  // wallet keeps its 2500 cents.
  ASSERT_TRUE(Store().Cancel(eng::PurchaseFailureReason::PaymentDeclined));
  EXPECT_TRUE(Logged("OnPurchaseFailed: FAIL. Product: 'com.zent.morvane.1999', PurchaseFailureReason: PaymentDeclined"));
  EXPECT_FALSE(Active("AlertBox"));
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
}

TEST_F(StoreGame, RestoreRunsOnlyOnApplePlatforms) {
  GoToLobby();
  IAPManager::Instance->RestorePurchases();
  EXPECT_TRUE(Logged("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
  EXPECT_EQ(Store().restoreCalls, 0);

  // The platform is changed on the running world, so RestorePurchases must read it at each call.
  // The cast relies on the fixture's screen being a FixedScreen; nothing checks that.
  static_cast<eng::FixedScreen&>(world->screen()).platform = "IPhonePlayer";
  Store().restoreSucceeds = true;
  IAPManager::Instance->RestorePurchases();
  EXPECT_EQ(Store().restoreCalls, 1);
  EXPECT_TRUE(eng::Debug::Contains("RestorePurchases continuing: True"));
}

// Closing asks for a video each time but shows one only if it is available at that moment, so the
// first round hides the panel and nothing more.
TEST_F(StoreGame, ClosingTheStoreOffersARewardedVideoWhenOneIsAvailable) {
  GoToLobby();
  Tap("StoreButton");
  Tap("StorePanel/CloseButton");
  EXPECT_FALSE(Active("StorePanel"));
  EXPECT_EQ(Ads().Count("show rewarded video"), 0);

  Ads().SetRewardedVideoAvailable(true);
  Tap("StoreButton");
  Tap("StorePanel/CloseButton");
  EXPECT_FALSE(Active("StorePanel"));
  EXPECT_EQ(Ads().Count("show rewarded video"), 1);
  EXPECT_EQ(TextOf("alerttext"), "Rewarded 10 Credits.");
  // The 10 credits are 10 cents: 2500 + 10 = 2510.
  EXPECT_EQ(TextOf("coinsText"), "CASH: $25.10");
}

TEST_F(StoreGame, TheStoresVideoButtonAsksForARewardedVideo) {
  GoToLobby();
  Tap("StoreButton");
  // Drops the sounds made so far, so the comparison below sees only the video button's own tap.
  Sounds();
  Tap("StorePanel/VideoButton");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"source 1 play tap"});
  // With no video ready the button still makes its sound, but nothing is shown.
  EXPECT_EQ(Ads().Count("show rewarded video"), 0);
  Ads().SetRewardedVideoAvailable(true);
  Tap("StorePanel/VideoButton");
  EXPECT_EQ(Ads().Count("show rewarded video"), 1);
  // Unlike closing, asking for a video from inside the panel leaves it open.
  EXPECT_TRUE(Active("StorePanel"));
}

}  // namespace
