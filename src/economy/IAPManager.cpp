/*
 * Sells coin packs through the purchase service and pays them into the wallet, recording each
 * transaction that has an id so a repeated delivery is not paid twice. Awake first settles a
 * payment that was cut short, then Start registers the products, and buying works once the service
 * has answered through OnInitialized. ProcessPurchase notes the wallet's value, pays, marks the
 * transaction paid and drops the note, in that order, so the next start can tell whether the coins
 * arrived. Messages that find no screen wait in a queue that Update empties.
 */
#include "economy/IAPManager.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "economy/GameScreen.h"
#include "economy/GameStateManager.h"
#include "platform/DebugLog.h"
#include "platform/FloatChars.h"
#include "platform/GameObject.h"
#include "platform/MemorySettings.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "rules/Money.h"

namespace {

// Record keys: "paid:<transaction>" for every transaction paid, and "paying" = "<transaction>
// c<wallet cents>" while a payment is under way (older builds wrote the float wallet's bits
// without the "c").
constexpr char kPaying[] = "paying";
std::string PaidKey(const std::string& transactionId) { return "paid:" + transactionId; }

int64_t WalletCents() { return GameStateManager::Instance ? GameStateManager::Instance->gameCents : 0; }

// Whether the wallet is still the one a "paying" record's stamp describes; nullopt when the
// stamp cannot be read.
std::optional<bool> WalletUnchanged(std::string_view stamp) {
  // The current form holds exact cents: "c2500" matches only a wallet of 2500. The number must
  // fill the rest of the stamp, so "c25x" is unreadable rather than 25.
  if (!stamp.empty() && stamp.front() == 'c') {
    int64_t cents = 0;
    const auto [end, ec] = std::from_chars(stamp.data() + 1, stamp.data() + stamp.size(), cents);
    if (ec != std::errc() || end != stamp.data() + stamp.size()) return std::nullopt;
    return cents == WalletCents();
  }
  uint32_t before = 0;
  const auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), before);
  if (ec != std::errc() || end != stamp.data() + stamp.size()) return std::nullopt;
  // An older stamp is the bit pattern of the float wallet, so the present cents are turned into a
  // float the same way and the bits are compared.
  const float coins = keno::Money::CentsToCash(WalletCents());
  uint32_t bits = 0;
  std::memcpy(&bits, &coins, sizeof bits);
  return bits == before;
}

}  // namespace

void IAPManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A duplicate leaves here, so only the claiming instance touches the payment records.
  if (!eng::ClaimInstance(Instance, *this)) return;
  // Before the service can deliver anything again, and before the wallet changes.
  SettleInterruptedGrant();
}

eng::Settings& IAPManager::RecordStore() {
  if (auto* records = world().Get<Records>(); records && records->store) return *records->store;
  // Without a store in the world, records live in memory with this component: repeats are
  // recognised during this run but not after a restart.
  if (!memoryRecords_) memoryRecords_ = std::make_unique<eng::MemorySettings>();
  return *memoryRecords_;
}

bool IAPManager::WasGranted(const std::string& transactionId) {
  // An empty id never counts as granted; otherwise all deliveries without an id would share the
  // one key "paid:".
  return !transactionId.empty() && RecordStore().HasKey(PaidKey(transactionId));
}

void IAPManager::SettleInterruptedGrant() {
  eng::Settings& records = RecordStore();
  if (!records.HasKey(kPaying)) return;
  const std::string paying = records.GetString(kPaying);
  // Splitting at the last space keeps an id that itself has spaces whole: "a b c2500" gives "a b"
  // and "c2500". With no space the whole text is the id and there is no stamp to judge by.
  const size_t space = paying.rfind(' ');
  const std::string transaction = paying.substr(0, space);
  const std::optional<bool> unchanged =
      space != std::string::npos ? WalletUnchanged(std::string_view(paying).substr(space + 1)) : std::nullopt;
  // The wallet is written once per payment, so a wallet other than the one the payment began
  // from means the coins arrived.
  if (unchanged && !transaction.empty() && !*unchanged) {
    records.SetString(PaidKey(transaction), "paid");
    eng::Debug::Log("IAPManager: " + transaction + " was paid before the app stopped; it is not paid again");
  } else {
    // An unreadable stamp or empty id also lands here. No paid key is written, so a later delivery
    // pays.
    eng::Debug::Log("IAPManager: " + transaction + " was not paid before the app stopped; it is paid when the store delivers it");
  }
  // Dropped in both cases, because play soon changes the wallet and the stamp would then prove
  // nothing at a later start.
  records.DeleteKey(kPaying);
}

void IAPManager::Start() { InitializePurchasing(); }

void IAPManager::InitializePurchasing() {
  if (IsInitialized()) return;
  // Initialization can be asked for again while it has not succeeded; clearing keeps each id in
  // the list once and the indexes matched to kPacks.
  productIds.clear();
  for (const Pack& p : kPacks) productIds.emplace_back(p.id);
  auto builder = eng::ConfigurationBuilder::Instance(eng::PurchasingModule::StandardPurchasingModule());
  for (const std::string& id : productIds) builder.AddProduct(id, eng::ProductType::Consumable);
  eng::PurchaseService* service = world().Get<eng::PurchaseService>();
  if (!service) {
    eng::Debug::LogWarning("IAPManager: no purchase service on this platform");
    return;
  }
  service->Initialize(*this, builder);
}

void IAPManager::OnInitialized(eng::StoreController* storeController, eng::ExtensionProvider* extensionProvider) {
  eng::Debug::Log("OnInitialized: PASS");
  // BuyProductID and RestorePurchases reach the store through these two.
  controller = storeController;
  extensions = extensionProvider;
}

void IAPManager::OnInitializeFailed(eng::InitializationFailureReason reason) {
  eng::Debug::Log(std::string("OnInitializeFailed InitializationFailureReason:") + eng::ToString(reason));
}

void IAPManager::PurchaseProductAtIndex(int32_t index) {
  // An index without a product takes the unknown-product path (or the not-initialised one).
  const bool known = index >= 0 && size_t(index) < productIds.size();
  BuyProductID(known ? productIds[size_t(index)] : std::string());
}

void IAPManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    eng::Debug::Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const eng::Product* product = controller->products().WithID(productId);
  if (!product || !product->availableToPurchase) {
    eng::Debug::Log(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  eng::Debug::Log("Purchasing product: '" + product->definition.id + "'");
  // This only starts the purchase; the coins are paid when the service delivers it to
  // ProcessPurchase.
  controller->InitiatePurchase(*product);
}

eng::PurchaseProcessingResult IAPManager::ProcessPurchase(const eng::PurchaseEventArgs& purchase) {
  const std::string& id = purchase.purchasedProduct.definition.id;
  const std::string& transaction = purchase.purchasedProduct.transactionID;
  if (WasGranted(transaction)) {
    // Delivered again (the app stopped before completing it): already paid, so only complete it.
    eng::Debug::Log("ProcessPurchase: " + transaction + " was paid already; completing it without paying again");
    return eng::PurchaseProcessingResult::Complete;
  }
  eng::Debug::Log("ProcessPurchase: PASS. Product: '" + id + "'");
  if (transaction.empty()) {
    ProvideRewards(id);  // nothing to know a second delivery by
    return eng::PurchaseProcessingResult::Complete;
  }
  eng::Settings& records = RecordStore();
  // The stamp must be taken before the coins are added. If it says c2500 and the next start finds
  // another amount, the payment had arrived; if it still finds 2500, the coins are paid on
  // redelivery.
  records.SetString(kPaying, transaction + " c" + std::to_string(WalletCents()));
  // The next wallet write is this payment (the crash test reads this line).
  eng::Debug::Log("IAPManager: paying " + transaction + " (" + id + ")");
  ProvideRewards(id);
  // The paid key is written before the note is deleted, so a stop between the two still leaves the
  // transaction known as paid.
  records.SetString(PaidKey(transaction), "paid");
  records.DeleteKey(kPaying);
  eng::Debug::Log("IAPManager: granted " + transaction + " (" + id + ")");
  return eng::PurchaseProcessingResult::Complete;
}

int32_t IAPManager::CoinsFor(const std::string& id) {
  for (const Pack& p : kPacks)
    if (id == p.id) return p.coins;
  // An unknown product is worth 0, so it adds nothing to the wallet, yet ProvideRewards still
  // announces it.
  return 0;
}

std::string IAPManager::FormatCoins(float coins) {
  char buf[64];
  const float magnitude = std::fabs(coins);
  // Plain digits are used from 0.00001 up to just below 10,000,000, so 5000 has no exponent and
  // 10,000,000 does. Zero lies below that range and needs its own test.
  const bool plain = coins == 0.0f || (magnitude >= 1e-5f && magnitude < 1e7f);
  return std::string(buf, eng::FloatToChars(buf, buf + sizeof buf, coins,
                                            plain ? std::chars_format::fixed : std::chars_format::scientific));
}

void IAPManager::ProvideRewards(const std::string& id) {
  // A pack's coins are hundredths of cash: cents.
  const int32_t cents = CoinsFor(id);
  const float coins = float(cents);
  if (GameStateManager::Instance) GameStateManager::Instance->AddCents(cents);
  const std::string message = "Purchase Successful, Received " + FormatCoins(coins) + " Coins.";
  if (GameScreen* screen = GameScreen::Showing()) {
    screen->ShowAlert(message);
  } else {
    // The coins are already in the wallet by now; only the message waits, for Update to show it
    // once there is a screen.
    heldMessages_.push_back(message);
  }
}

void IAPManager::Update() {
  if (heldMessages_.empty()) return;
  // The box shows one message: the next waits until the player has closed it.
  GameScreen* screen = GameScreen::Showing();
  // Messages leave in the order they came, at most one per frame.
  if (!screen || screen->AlertShown()) return;
  screen->ShowAlert(heldMessages_.front());
  heldMessages_.pop_front();
}

void IAPManager::OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) {
  eng::Debug::Log("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                  "', PurchaseFailureReason: " + eng::ToString(reason));
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    eng::Debug::Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const std::string platform = world().screen().Platform();
  if (platform == "IPhonePlayer" || platform == "OSXPlayer" || platform == "tvOS") {
    eng::Debug::Log("RestorePurchases started ...");
    // The store may answer after this component is gone, so the callback holds a Ref it can test
    // instead of a bare this.
    eng::Ref<IAPManager> self(this);
    extensions->GetAppleExtensions().RestoreTransactions([self](bool success) {
      if (self) self->OnTransactionsRestored(success);
    });
  } else {
    eng::Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
  }
}

void IAPManager::OnTransactionsRestored(bool success) {
  // Only the outcome is logged; no coins are paid from here.
  eng::Debug::Log(std::string("RestorePurchases continuing: ") + (success ? "True" : "False") +
                  ". If no further messages, no purchases available to restore.");
}
