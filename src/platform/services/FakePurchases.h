#pragma once
// A scripted purchase service for tests and the headless driver. The test decides whether
// initialisation succeeds, which products the store sells, and how each purchase ends (approved,
// cancelled, or left in flight); the fake records what the app asked for. Callbacks are made
// only inside a call, synchronously.
#include <set>
#include <string>
#include <vector>

#include "platform/services/PurchaseService.h"

namespace eng {

class FakePurchases : public PurchaseService, private StoreController, private ExtensionProvider,
                      private AppleExtensions {
 public:
  enum class InitOutcome {
    Succeed,  // OnInitialized inside Initialize
    Fail,     // OnInitializeFailed(initFailure) inside Initialize
    Wait,     // nothing until CompleteInitialize or FailInitialize
  };

  void Initialize(StoreListener& listener, const ConfigurationBuilder& configuration) override;

  // ---- script ----
  InitOutcome initOutcome = InitOutcome::Succeed;
  InitializationFailureReason initFailure = InitializationFailureReason::PurchasingUnavailable;
  // Products the store has never heard of: left out of the collection. Read at initialisation.
  std::set<std::string> unknownToStore;
  // Products the store lists but does not sell now. Read at initialisation; see SetAvailable.
  std::set<std::string> notAvailable;
  // Every purchase is approved inside InitiatePurchase.
  bool autoApprove = false;
  // What RestoreTransactions reports.
  bool restoreSucceeds = true;

  // Ends a waiting initialisation.
  void CompleteInitialize();
  void FailInitialize(InitializationFailureReason reason);
  // Changes whether a known product is for sale.
  void SetAvailable(const std::string& productId, bool available);

  // The store takes the money for the oldest purchase in flight (or the one of `productId`):
  // ProcessPurchase; a Complete answer finishes it, Pending moves it to awaitingConfirmation.
  // False when there is no such purchase.
  bool Approve(const std::string& productId = "");
  // The oldest purchase in flight (or the one of `productId`) fails: OnPurchaseFailed.
  bool Cancel(PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled,
              const std::string& productId = "");

  // ---- record ----
  int initializeCalls = 0;
  ConfigurationBuilder lastConfiguration{PurchasingModule::StandardPurchasingModule()};
  bool initialized() const { return initialized_; }
  // Product ids of every InitiatePurchase, in order, refused ones included.
  std::vector<std::string> initiated;
  // Purchases waiting for the store's answer (Approve / Cancel).
  std::vector<std::string> inFlight;
  // Purchases paid and answered Pending, waiting for ConfirmPendingPurchase.
  std::vector<std::string> awaitingConfirmation;
  // Finished purchases: answered Complete, or confirmed afterwards.
  std::vector<std::string> completed;
  // Failures reported to the listener, as "<product id>: <reason>".
  std::vector<std::string> failures;
  int restoreCalls = 0;

  // The collection the app sees (empty before a successful initialisation).
  const ProductCollection& products() const override { return products_; }

 private:
  void InitiatePurchase(const Product& product) override;
  void ConfirmPendingPurchase(const Product& product) override;
  AppleExtensions& GetAppleExtensions() override { return *this; }
  void RestoreTransactions(std::function<void(bool)> done) override;

  void Fail(Product& product, PurchaseFailureReason reason);
  // Index into inFlight of the oldest purchase, or of productId's; -1 when none.
  int InFlightIndex(const std::string& productId) const;

  StoreListener* listener_ = nullptr;
  ProductCollection products_;
  bool initialized_ = false;
  // Shared by every fake of the process, so that successive launches in one test never hand out
  // a transaction identifier twice, as a real store never does.
  static inline int transactions_ = 0;
};

}  // namespace eng
