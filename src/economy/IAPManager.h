#pragma once
// The purchase handler: registers the six coin packs with the platform's purchase service once
// per launch, starts purchases, and pays a reported purchase into the wallet with a message on
// the screen that is showing. Kept across scene loads; a second live handler destroys its own
// object before it ever registers. Failures only write to the debug log.
//
// Each purchase is paid exactly once: the handler keeps its own records (Records, a store apart
// from the wallet's keys) of the transactions it has paid. A transaction the service delivers
// again after a crash between the payment and its completion is completed without paying; one
// that was never paid is paid when the service delivers it at the next launch. A payment cut off
// by a crash is settled at the next start by whether the wallet it began from was changed.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/services/PurchaseService.h"

class IAPManager : public eng::Component, public eng::StoreListener {
 public:
  static inline eng::Ref<IAPManager> Instance;

  static constexpr const char* gameID = "com.zent.morvane.";

  // The handler's own records, provided to the World at boot ("purchases.db" beside the
  // settings); without them the records live in memory for the run.
  struct Records {
    std::unique_ptr<eng::Settings> store;
  };

  struct Pack {
    const char* id;
    int32_t coins;  // hundredths of cash: the wallet receives coins / 100
  };
  // In button order.
  static constexpr std::array<Pack, 6> kPacks = {{{"com.zent.morvane.0199", 10000},
                                                  {"com.zent.morvane.0499", 40000},
                                                  {"com.zent.morvane.0999", 100000},
                                                  {"com.zent.morvane.1999", 240000},
                                                  {"com.zent.morvane.4999", 800000},
                                                  {"com.zent.morvane.9999", 3000000}}};

  eng::StoreController* controller = nullptr;
  eng::ExtensionProvider* extensions = nullptr;
  std::vector<std::string> productIds;

  void InitializePurchasing();
  bool IsInitialized() const { return controller != nullptr && extensions != nullptr; }
  void PurchaseProductAtIndex(int32_t index);
  void BuyProductID(const std::string& productId);
  void ProvideRewards(const std::string& id);
  // Apple platforms only; elsewhere it logs that it is not supported.
  void RestorePurchases();
  void OnTransactionsRestored(bool success);

  // ---- purchase service listener ----
  void OnInitialized(eng::StoreController* storeController, eng::ExtensionProvider* extensionProvider) override;
  void OnInitializeFailed(eng::InitializationFailureReason reason) override;
  eng::PurchaseProcessingResult ProcessPurchase(const eng::PurchaseEventArgs& purchase) override;
  void OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) override;

  void Awake() override;
  void Start() override;
  // Tells the player about packs paid while no lobby or table was on screen.
  void Update() override;
  const char* TypeName() const override { return "IAPManager"; }

  // True once the transaction has been paid into the wallet.
  bool WasGranted(const std::string& transactionId);

  // The pack's coins for an identifier (exact match); 0 for any other.
  static int32_t CoinsFor(const std::string& id);
  // A float as the purchase message writes it: shortest digits, no exponent below 10^7.
  static std::string FormatCoins(float coins);

 private:
  eng::Settings& RecordStore();
  // Settles a payment a crash cut off (see the class comment).
  void SettleInterruptedGrant();
  std::unique_ptr<eng::Settings> memoryRecords_;
  // Messages of packs paid with no screen to show them on (a delivery during the splash), shown
  // one at a time, each once the alert box is free, when a lobby or table is on screen.
  std::deque<std::string> heldMessages_;
};
