#pragma once
// The desktop stand-in for the in-app purchase service: a sandbox store that sells the products
// of its listing at their listed prices. Initialisation answers on the next frame. A purchase
// opens a confirmation over the game ("PurchaseDialog", with "PurchaseDialog/BuyButton" and
// "PurchaseDialog/CancelButton"); Buy pays and reports the purchase (ProcessPurchase), Cancel
// reports a failure. Like a real store it keeps every paid transaction until the app has
// completed it, in a small file of its own, and delivers those again after the next
// initialisation (the next launch). The file is text: "series S" and "last N" (transactions are
// "sandbox-S-N", so identifiers never repeat across launches), then one "ID PRODUCT" line per
// unfinished transaction.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Overlay.h"
#include "platform/desktop/ServiceHost.h"
#include "platform/services/PurchaseService.h"

namespace eng {
class World;
}

namespace desktop {

struct ListedProduct {
  std::string id;
  std::string title;
  std::string price;
};

class DesktopPurchases : public eng::PurchaseService,
                         private eng::StoreController,
                         private eng::ExtensionProvider,
                         private eng::AppleExtensions,
                         private Ticking {
 public:
  static constexpr const char* kDialogName = "PurchaseDialog";
  static constexpr const char* kRecordFileName = "store-sandbox.txt";

  struct Transaction {
    std::string id;
    std::string productId;
  };

  // `recordFile` empty: transactions are kept in memory for this run only.
  DesktopPurchases(eng::World& world, std::vector<ListedProduct> listing, std::filesystem::path recordFile,
                   OverlayStyle style);
  ~DesktopPurchases() override;

  void Initialize(eng::StoreListener& listener, const eng::ConfigurationBuilder& configuration) override;

  // ---- control (the dialog's buttons, the driver, tests) ----
  bool dialogOpen() const { return !asking_.empty(); }
  // The product the open confirmation asks about; empty when none.
  const std::string& dialogProduct() const { return asking_; }
  // Buy: the store is paid and reports the purchase. False without an open confirmation.
  bool Approve();
  // Cancel: the purchase fails as cancelled by the player.
  bool Cancel();
  // The player pays, but the store's report does not arrive in this launch (the app went away
  // first): the transaction waits for the next initialisation.
  bool LeavePending();
  // Paid transactions the app has not completed yet, oldest first.
  const std::vector<Transaction>& unfinished() const { return unfinished_; }
  bool initialized() const { return initialized_; }

  const eng::ProductCollection& products() const override { return products_; }

 private:
  void InitiatePurchase(const eng::Product& product) override;
  void ConfirmPendingPurchase(const eng::Product& product) override;
  eng::AppleExtensions& GetAppleExtensions() override { return *this; }
  void RestoreTransactions(std::function<void(bool)> done) override;
  void Tick() override;

  // Reports a paid transaction; a Complete answer finishes it.
  void Deliver(const Transaction& t);
  std::string Pay(const std::string& productId);
  void Finish(const std::string& transactionId);
  void CloseDialog();
  void Load();
  void Save() const;

  eng::World& world_;
  std::vector<ListedProduct> listing_;
  std::filesystem::path recordFile_;
  OverlayStyle style_;
  TickRegistration tick_;
  eng::StoreListener* listener_ = nullptr;
  eng::ProductCollection products_;
  bool initialized_ = false;
  bool initPending_ = false;
  std::vector<Transaction> unfinished_;
  std::vector<std::string> awaitingConfirmation_;  // transactions answered Pending
  std::string asking_;
  std::unique_ptr<Overlay> dialog_;
  // Transactions are "sandbox-<series>-<serial>"; both are kept in the record file.
  std::string series_;
  uint64_t serial_ = 0;
};

}  // namespace desktop
