/*
 * Runs a purchase from the app's request to its completion and keeps a record of what was paid.
 * Initialize matches the requested products with the listing, and the next Tick answers the
 * listener and reports old transactions again. InitiatePurchase opens the dialog; Approve then
 * goes through Pay, which adds to unfinished_ and saves, and Deliver, which asks the listener to
 * process it. A Complete answer leads to Finish at once, any other waits in awaitingConfirmation_
 * for ConfirmPendingPurchase. A transaction leaves unfinished_, and so the file, only in Finish.
 */
#include "platform/desktop/DesktopPurchases.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/DebugLog.h"
#include "platform/World.h"
#include "platform/store/KillSwitch.h"

namespace desktop {

namespace {
const eng::Color kTitle = eng::Color::Rgb255(255, 214, 92);
const eng::Color kBody = eng::Color::Rgb255(255, 246, 224);
constexpr char kIdPrefix[] = "sandbox-";
// Header lines of the record file, before the transactions.
constexpr char kSeriesKey[] = "series";
constexpr char kLastKey[] = "last";  // the number of the latest transaction

// A fresh series name: 64 random bits as hex, so that a record started anew (first run, a lost
// file, a file of a build that numbered from 1 every launch) never repeats a transaction.
std::string NewSeries() {
  std::random_device entropy;
  const uint64_t bits = (uint64_t(entropy()) << 32) ^ uint64_t(entropy());
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
  return buf;
}
}  // namespace

DesktopPurchases::DesktopPurchases(eng::World& world, std::vector<ListedProduct> listing,
                                   std::filesystem::path recordFile, OverlayStyle style)
    : world_(world),
      listing_(std::move(listing)),
      recordFile_(std::move(recordFile)),
      style_(std::move(style)),
      tick_(world, this) {
  Load();
  // Load leaves the series empty when there is no file or no usable counter. The new name reaches
  // the disk with the next Save, not here.
  if (series_.empty()) series_ = NewSeries();
}

// The dialog's button callbacks hold a pointer to this object, so the dialog must not outlive it.
DesktopPurchases::~DesktopPurchases() {
  if (dialog_) dialog_->Close();
}

void DesktopPurchases::Load() {
  if (recordFile_.empty()) return;
  std::ifstream in(recordFile_);
  if (!in) return;  // no purchases yet
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first, second;
    if (!(words >> first >> second)) continue;
    if (first == kSeriesKey) {
      series_ = second;
    } else if (first == kLastKey) {
      auto res = std::from_chars(second.data(), second.data() + second.size(), serial_);
      // Accepted only if the whole word is a number: 12x stops at the x and gives 0, which
      // discards the series below.
      if (res.ec != std::errc() || res.ptr != second.data() + second.size()) serial_ = 0;
    } else {
      unfinished_.push_back(Transaction{std::move(first), std::move(second)});
    }
  }
  // A counter without its series (or the reverse) cannot be trusted not to repeat.
  if (series_.empty() || serial_ == 0) {
    // Only the numbering is dropped; transactions already read keep their old identifiers and
    // still wait to be delivered.
    series_.clear();
    serial_ = 0;
  }
  if (!unfinished_.empty())
    eng::Debug::Log("Store (desktop): " + std::to_string(unfinished_.size()) +
                    " paid purchase(s) not yet completed by the app");
}

// Writes a sibling file and renames it over the record, so an interrupted write leaves the old
// record in place. The inner block closes the stream before the rename.
void DesktopPurchases::Save() const {
  if (recordFile_.empty()) return;
  std::filesystem::path temp = recordFile_;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << kSeriesKey << ' ' << series_ << '\n' << kLastKey << ' ' << serial_ << '\n';
    for (const Transaction& t : unfinished_) out << t.id << ' ' << t.productId << '\n';
    if (!out) {
      eng::Debug::LogError("Store (desktop): cannot write " + temp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, recordFile_, ec);
  if (ec) eng::Debug::LogError("Store (desktop): cannot replace " + recordFile_.string() + ": " + ec.message());
  else eng::StoreWritten(recordFile_.filename().string(), std::to_string(unfinished_.size()) + " unfinished");
}

// Keeps a plain pointer to the listener, which must therefore stay alive while ticks and purchases
// can call it. Until the next tick initialized_ is false and a purchase fails as
// PurchasingUnavailable.
void DesktopPurchases::Initialize(eng::StoreListener& listener, const eng::ConfigurationBuilder& configuration) {
  listener_ = &listener;
  initialized_ = false;
  std::vector<eng::Product> products;
  for (const eng::ProductDefinition& def : configuration.products()) {
    auto listed = std::find_if(listing_.begin(), listing_.end(), [&](const ListedProduct& l) { return l.id == def.id; });
    if (listed == listing_.end()) {
      eng::Debug::Log("Store (desktop): product " + def.id + " is not in the store's listing");
      continue;
    }
    eng::Product p;
    p.definition = def;
    p.metadata.localizedTitle = listed->title;
    p.metadata.localizedPriceString = listed->price;
    p.availableToPurchase = true;
    products.push_back(std::move(p));
  }
  products_ = eng::ProductCollection(std::move(products));
  // A store answers asynchronously: on the next frame.
  initPending_ = true;
}

void DesktopPurchases::Tick() {
  if (!initPending_ || !listener_) return;
  // Cleared before the callback, so a listener that calls Initialize again from OnInitialized is
  // answered on a later tick.
  initPending_ = false;
  initialized_ = true;
  listener_->OnInitialized(this, this);
  // Transactions paid but never completed, in this launch or an earlier one, come again now.
  const std::vector<Transaction> again = unfinished_;
  // Walks a copy because a Complete answer makes Finish erase from unfinished_. Identifiers in
  // awaitingConfirmation_ were already reported in this run, so a second Initialize does not
  // report them twice.
  for (const Transaction& t : again)
    if (std::find(awaitingConfirmation_.begin(), awaitingConfirmation_.end(), t.id) == awaitingConfirmation_.end())
      Deliver(t);
}

void DesktopPurchases::InitiatePurchase(const eng::Product& product) {
  const std::string id = product.definition.id;
  eng::Product* p = products_.Find(id);
  auto fail = [&](eng::PurchaseFailureReason reason) {
    if (listener_) listener_->OnPurchaseFailed(p ? *p : product, reason);
  };
  if (!initialized_) return fail(eng::PurchaseFailureReason::PurchasingUnavailable);
  if (!p || !p->availableToPurchase) return fail(eng::PurchaseFailureReason::ProductUnavailable);
  if (dialogOpen()) return fail(eng::PurchaseFailureReason::ExistingPurchasePending);
  asking_ = id;
  dialog_ = std::make_unique<Overlay>(world_, kDialogName, style_);
  dialog_->AddText("Title", "CONFIRM PURCHASE", {0, 230}, {1000, 80}, 56, kTitle);
  dialog_->AddText("Product", p->metadata.localizedTitle, {0, 120}, {1000, 70}, 44, kBody);
  dialog_->AddText("Price", p->metadata.localizedPriceString, {0, 40}, {1000, 70}, 52, kTitle);
  dialog_->AddText("Note", "Sandbox store: nothing is charged", {0, -50}, {1000, 50}, 30, kBody);
  dialog_->AddButton("BuyButton", "BUY", {-180, -200}, true, [this] { Approve(); });
  dialog_->AddButton("CancelButton", "CANCEL", {180, -200}, false, [this] { Cancel(); });
}

// Can run inside a dialog button's own callback; the objects last until the end of the frame, so
// only the Overlay wrapper goes now.
void DesktopPurchases::CloseDialog() {
  asking_.clear();
  if (dialog_) dialog_->Close();
  dialog_.reset();
}

// Records the payment without telling the listener, which lets LeavePending stop here. With series
// S and serial_ at 4 the identifier is sandbox-S-5.
std::string DesktopPurchases::Pay(const std::string& productId) {
  // The counter is saved with the transaction, so the next launch goes on from it.
  Transaction t{kIdPrefix + series_ + "-" + std::to_string(++serial_), productId};
  unfinished_.push_back(t);
  // Logged before the record is written (the crash test counts these as the store's payments).
  eng::Debug::Log("Store (desktop): paid " + t.id + " for " + productId);
  Save();
  return t.id;
}

bool DesktopPurchases::Approve() {
  if (!dialogOpen()) return false;
  const std::string id = asking_;
  // Closed first, so that a listener starting another purchase from ProcessPurchase is not refused
  // with ExistingPurchasePending. The copy in id is needed because closing clears asking_.
  CloseDialog();
  Deliver(Transaction{Pay(id), id});
  return true;
}

bool DesktopPurchases::Cancel() {
  if (!dialogOpen()) return false;
  const std::string id = asking_;
  CloseDialog();
  if (eng::Product* p = products_.Find(id); p && listener_)
    listener_->OnPurchaseFailed(*p, eng::PurchaseFailureReason::UserCancelled);
  return true;
}

bool DesktopPurchases::LeavePending() {
  if (!dialogOpen()) return false;
  const std::string id = asking_;
  CloseDialog();
  // Not added to awaitingConfirmation_, so the Tick after the next Initialize will report it.
  Pay(id);
  eng::Debug::Log("Store (desktop): " + id + " paid; the store reports it at the next launch");
  return true;
}

// t must not be an element of unfinished_: Finish erases from that list while still comparing
// against t.id. Tick passes an element of its copy, and Approve a temporary.
void DesktopPurchases::Deliver(const Transaction& t) {
  eng::Product* p = products_.Find(t.productId);
  if (!p || !listener_) return;  // not sold by this configuration: kept for one that does
  p->transactionID = t.id;
  p->receipt = "{\"Store\":\"DesktopSandbox\",\"TransactionID\":\"" + t.id + "\",\"Payload\":\"" + t.productId + "\"}";
  const eng::PurchaseProcessingResult result = listener_->ProcessPurchase(eng::PurchaseEventArgs{*p});
  if (result == eng::PurchaseProcessingResult::Complete) Finish(t.id);
  else awaitingConfirmation_.push_back(t.id);
}

void DesktopPurchases::ConfirmPendingPurchase(const eng::Product& product) {
  // The oldest awaiting transaction of this product.
  for (auto it = awaitingConfirmation_.begin(); it != awaitingConfirmation_.end(); ++it) {
    // Only identifiers wait in that list, so the product is looked up in unfinished_. With
    // sandbox-S-3 and sandbox-S-4 waiting for one product, a call finishes 3 and leaves 4.
    auto t = std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Transaction& u) { return u.id == *it; });
    if (t != unfinished_.end() && t->productId == product.definition.id) {
      // Copied before erase invalidates the iterator.
      const std::string id = *it;
      awaitingConfirmation_.erase(it);
      Finish(id);
      return;
    }
  }
}

void DesktopPurchases::Finish(const std::string& transactionId) {
  unfinished_.erase(std::remove_if(unfinished_.begin(), unfinished_.end(),
                                   [&](const Transaction& t) { return t.id == transactionId; }),
                    unfinished_.end());
  Save();
}

void DesktopPurchases::RestoreTransactions(std::function<void(bool)> done) {
  // Consumables are never restored; there is nothing else to replay.
  if (done) done(true);
}

}  // namespace desktop
