/*
 * Plays the store's side of a purchase by moving product ids between lists. Initialize builds the
 * collection and stores the listener that the later calls report to. A purchase enters inFlight,
 * and Approve or Cancel takes it out; an approved one goes to completed or, if the listener
 * answers Pending, to awaitingConfirmation until it is confirmed. Listener callbacks run inside
 * these calls, so the lists and flags are updated with re-entry in mind.
 */
#include "platform/services/FakePurchases.h"

#include <algorithm>

namespace eng {

namespace {
bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}
void EraseFirst(std::vector<std::string>& v, const std::string& s) {
  auto it = std::find(v.begin(), v.end(), s);
  if (it != v.end()) v.erase(it);
}
}  // namespace

// Keeps the address of `listener`, so it must outlive later calls such as Approve. A repeated call
// drops unfinished purchases but keeps the history in initiated, completed and failures.
void FakePurchases::Initialize(StoreListener& listener, const ConfigurationBuilder& configuration) {
  ++initializeCalls;
  listener_ = &listener;
  lastConfiguration = configuration;
  // Lowered first, or CompleteInitialize would return early on a second initialisation.
  initialized_ = false;
  inFlight.clear();
  awaitingConfirmation.clear();
  std::vector<Product> products;
  for (const ProductDefinition& def : configuration.products()) {
    // A skipped id is later missing from products_, so buying it ends in ProductUnavailable.
    if (unknownToStore.count(def.id)) continue;
    Product p;
    p.definition = def;
    p.availableToPurchase = notAvailable.count(def.id) == 0;
    p.metadata.localizedTitle = def.id;
    p.metadata.localizedPriceString = "$0.99";
    products.push_back(std::move(p));
  }
  // Filled before any callback, so the listener can look products up inside OnInitialized.
  products_ = ProductCollection(std::move(products));
  // Wait matches neither branch and leaves the listener unanswered.
  if (initOutcome == InitOutcome::Succeed) CompleteInitialize();
  else if (initOutcome == InitOutcome::Fail) FailInitialize(initFailure);
}

void FakePurchases::CompleteInitialize() {
  if (!listener_ || initialized_) return;
  // Set before the callback, so a purchase started inside OnInitialized is accepted.
  initialized_ = true;
  listener_->OnInitialized(this, this);
}

void FakePurchases::FailInitialize(InitializationFailureReason reason) {
  if (!listener_ || initialized_) return;
  products_ = ProductCollection();
  listener_->OnInitializeFailed(reason);
}

void FakePurchases::SetAvailable(const std::string& productId, bool available) {
  if (available) notAvailable.erase(productId);
  else notAvailable.insert(productId);
  // Changes the entry in place, so pointers the app already holds see it; the set above carries
  // the choice into the next Initialize.
  if (Product* p = products_.Find(productId)) p->availableToPurchase = available;
}

void FakePurchases::InitiatePurchase(const Product& product) {
  const std::string id = product.definition.id;
  initiated.push_back(id);
  Product* p = products_.Find(id);
  // While initialisation waits, the collection is already filled, so a known product is refused
  // here with PurchasingUnavailable.
  if (!initialized_ || !listener_) {
    if (p && listener_) Fail(*p, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (!p) {
    // Not one of ours: report it against the product the app passed in.
    failures.push_back(id + ": " + ToString(PurchaseFailureReason::ProductUnavailable));
    listener_->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  if (!p->availableToPurchase) return Fail(*p, PurchaseFailureReason::ProductUnavailable);
  // A store refuses a second purchase of a product whose last one is unfinished.
  if (Contains(inFlight, id) || Contains(awaitingConfirmation, id))
    return Fail(*p, PurchaseFailureReason::ExistingPurchasePending);
  // Must precede Approve, which looks the purchase up in this list.
  inFlight.push_back(id);
  if (autoApprove) Approve(id);
}

// New purchases are appended, so index 0 is the oldest. With inFlight {a, b}, "b" gives 1, an
// empty id gives 0 and "c" gives -1.
int FakePurchases::InFlightIndex(const std::string& productId) const {
  if (inFlight.empty()) return -1;
  if (productId.empty()) return 0;
  auto it = std::find(inFlight.begin(), inFlight.end(), productId);
  return it == inFlight.end() ? -1 : int(it - inFlight.begin());
}

bool FakePurchases::Approve(const std::string& productId) {
  const int i = InFlightIndex(productId);
  if (i < 0 || !listener_) return false;
  // Copied because the erase below destroys the element.
  const std::string id = inFlight[size_t(i)];
  inFlight.erase(inFlight.begin() + i);
  Product* p = products_.Find(id);
  if (!p) return false;
  // The product is updated before ProcessPurchase because the event refers to this same entry. The
  // first approval of the process gives "fake-transaction-1".
  p->transactionID = "fake-transaction-" + std::to_string(++transactions_);
  p->receipt = "{\"Store\":\"fake\",\"TransactionID\":\"" + p->transactionID + "\"}";
  const PurchaseProcessingResult result = listener_->ProcessPurchase(PurchaseEventArgs{*p});
  // The id is listed only after the listener has answered, so a ConfirmPendingPurchase made from
  // inside ProcessPurchase finds nothing to confirm.
  if (result == PurchaseProcessingResult::Complete) completed.push_back(id);
  else awaitingConfirmation.push_back(id);
  return true;
}

bool FakePurchases::Cancel(PurchaseFailureReason reason, const std::string& productId) {
  const int i = InFlightIndex(productId);
  if (i < 0 || !listener_) return false;
  const std::string id = inFlight[size_t(i)];
  // Removed before the callback, so the listener may retry the same product from OnPurchaseFailed.
  inFlight.erase(inFlight.begin() + i);
  if (Product* p = products_.Find(id)) Fail(*p, reason);
  return true;
}

void FakePurchases::ConfirmPendingPurchase(const Product& product) {
  const std::string& id = product.definition.id;
  if (!Contains(awaitingConfirmation, id)) return;  // stores ignore confirming nothing
  EraseFirst(awaitingConfirmation, id);
  completed.push_back(id);
}

// Replays no purchases: it only counts the call and reports restoreSucceeds, at once.
void FakePurchases::RestoreTransactions(std::function<void(bool)> done) {
  ++restoreCalls;
  if (done) done(restoreSucceeds);
}

void FakePurchases::Fail(Product& product, PurchaseFailureReason reason) {
  // Recorded before the callback, so the entry is there when the listener runs.
  failures.push_back(product.definition.id + ": " + ToString(reason));
  if (listener_) listener_->OnPurchaseFailed(product, reason);
}

}  // namespace eng
