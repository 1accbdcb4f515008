// Purchases are paid exactly once across crashes, with the desktop store stand-in that keeps
// paid transactions until the app completes them. A crash is the files it would leave: the
// store's record still holding the transaction, and the handler's records as they stood at
// that moment.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/boot/Boot.h"
#include "economy/GameStateManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/StandIns.h"
#include "robustness/StoreFiles.h"
#include "rules/Money.h"
#include "table/EventManager.h"

namespace robust {
namespace {

const std::string kPack0 = "com.zent.morvane.0199";  // 100.0 into the wallet

std::string Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return std::to_string(u);
}

class PurchaseOnceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TempDir("purchase");
    ASSERT_FALSE(dir.empty());
    eng::Debug::Clear();
  }
  void TearDown() override {
    Stop();
    fs::remove_all(dir);
  }

  // A launch of the game with the desktop stand-ins, up to the lobby with the store initialised
  // (and whatever it delivers again delivered).
  void Launch() {
    Stop();
    world = std::make_unique<eng::World>();
    app::Options opt;
    opt.headless = true;
    opt.dataDir = dir.string();
    opt.seed = 5;
    app::Boot(*world, opt);
    desktop::InstallStandIns(*world, *world->Get<desktop::StandInOptions>());
    world->LoadSceneNow(app::FirstScene());
    world->RunFrames(2);
    world->LoadSceneNow("Lobby");
    world->RunFrames(3);
  }
  void Stop() {
    if (world) world->Quit();
    world.reset();
    EventManager::ClearAll();
  }
  desktop::DesktopPurchases& Store() {
    return *dynamic_cast<desktop::DesktopPurchases*>(world->Get<eng::PurchaseService>());
  }
  float Wallet() {
    return GameStateManager::Instance ? keno::Money::CentsToCash(GameStateManager::Instance->gameCents) : -1.0f;
  }
  void Tap(const std::string& name) {
    eng::GameObject* o = world->Find(name);
    ASSERT_NE(o, nullptr) << name;
    const eng::Vec2 c = world->CanvasRect(*o).Center();
    world->PointerDown(c);
    world->PointerUp(c);
    world->RunFrames(1);
  }
  // Pack 0 from the lobby's store up to the store's confirmation.
  void AskForPack0() {
    Tap("StoreButton");
    Tap("Pack 0");
    ASSERT_TRUE(Store().dialogOpen());
  }
  // What the files look like when the app stopped after paying `transaction` but before
  // completing it: the store still holds it; the records hold `records` (key -> value, "" deletes).
  void CrashAfterPaying(const std::string& transaction, const std::map<std::string, std::string>& records) {
    Stop();
    const fs::path file = dir / desktop::DesktopPurchases::kRecordFileName;
    WriteBytes(file, ReadBytes(file) + transaction + " " + kPack0 + "\n");
    eng::SqliteSettings r(dir / "purchases.db");
    for (const auto& [k, v] : records) {
      if (v.empty()) r.DeleteKey(k);
      else r.SetString(k, v);
    }
    r.Save();
  }
  // The transaction of the latest purchase the store reported.
  std::string LastTransaction() {
    const eng::Product* p = Store().products().WithID(kPack0);
    return p ? p->transactionID : std::string();
  }
  int Logged(const std::string& fragment) {
    int n = 0;
    for (const auto& l : eng::Debug::Lines()) n += l.find(fragment) != std::string::npos;
    return n;
  }

  fs::path dir;
  std::unique_ptr<eng::World> world;
};

TEST_F(PurchaseOnceTest, ABoughtPackIsPaidOnceAndCompleted) {
  Launch();
  AskForPack0();
  Store().Approve();
  EXPECT_EQ(Wallet(), 125.0f);
  EXPECT_TRUE(Store().unfinished().empty());
  const std::string transaction = LastTransaction();
  EXPECT_EQ(Logged("IAPManager: granted " + transaction), 1);
  Launch();  // each launch has a log of its own
  EXPECT_EQ(Wallet(), 125.0f);
  EXPECT_EQ(Logged("IAPManager: granted " + transaction), 0);
}

TEST_F(PurchaseOnceTest, APurchaseInEveryLaunchIsPaidOnce) {
  // Each launch buys a pack; the store's record of unfinished purchases is empty in between, or
  // gone altogether (a store that forgot its record must still not repeat a transaction).
  for (const bool recordLost : {false, true}) {
    SCOPED_TRACE(recordLost ? "record lost between launches" : "record kept");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::set<std::string> transactions;
    for (int launch = 1; launch <= 3; ++launch) {
      if (recordLost) fs::remove(dir / desktop::DesktopPurchases::kRecordFileName);
      Launch();
      EXPECT_EQ(Wallet(), 25.0f + 100.0f * float(launch - 1));
      AskForPack0();
      Store().Approve();
      EXPECT_EQ(Wallet(), 25.0f + 100.0f * float(launch)) << "launch " << launch << " paid nothing";
      transactions.insert(LastTransaction());
    }
    EXPECT_EQ(transactions.size(), 3u);
    EXPECT_EQ(Logged("was paid already"), 0);
    Launch();
    EXPECT_EQ(Wallet(), 325.0f);
  }
}

TEST_F(PurchaseOnceTest, ARedeliveryAfterACrashBetweenPaymentAndCompletionPaysNothing) {
  // Two moments of the crash: after the records marked it paid, and after the wallet was written
  // but before the mark (the records still say a payment from 25.0 was under way).
  // Unmarked, the record stamps the wallet the payment began from: its cents, or the float's bits
  // as older builds wrote it.
  for (const std::string& stamp : {std::string(), std::string("c2500"), Bits(25.0f)}) {
    const bool marked = stamp.empty();
    SCOPED_TRACE(marked ? "marked paid" : "wallet written, not yet marked: " + stamp);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Launch();
    AskForPack0();
    Store().Approve();
    ASSERT_EQ(Wallet(), 125.0f);
    const std::string t = LastTransaction();
    std::map<std::string, std::string> records;
    if (!marked) records = {{"paid:" + t, ""}, {"paying", t + " " + stamp}};
    CrashAfterPaying(t, records);

    eng::Debug::Clear();
    Launch();  // the store delivers the transaction again
    EXPECT_EQ(Wallet(), 125.0f) << "paid twice";
    EXPECT_TRUE(Store().unfinished().empty()) << "the redelivery was not completed";
    EXPECT_EQ(Logged("was paid already; completing it without paying again"), 1);
    Launch();
    EXPECT_EQ(Wallet(), 125.0f);
  }
}

TEST_F(PurchaseOnceTest, APurchaseNeverPaidIsPaidAtTheNextLaunch) {
  // Paid at the store, but the app went away before the store reported it.
  Launch();
  AskForPack0();
  Store().LeavePending();
  EXPECT_EQ(Wallet(), 25.0f);
  Launch();
  EXPECT_EQ(Wallet(), 125.0f);
  EXPECT_TRUE(Store().unfinished().empty());
  Launch();
  EXPECT_EQ(Wallet(), 125.0f);

  // A payment under way when the app stopped, before the wallet was written: paid next time.
  CrashAfterPaying("sandbox-9", {{"paying", "sandbox-9 " + Bits(125.0f)}});
  eng::Debug::Clear();
  Launch();
  EXPECT_EQ(Logged("sandbox-9 was not paid before the app stopped"), 1);
  EXPECT_EQ(Wallet(), 225.0f);
  EXPECT_TRUE(Store().unfinished().empty());

  CrashAfterPaying("sandbox-10", {{"paying", "sandbox-10 c22500"}});  // the wallet's exact cents
  eng::Debug::Clear();
  Launch();
  EXPECT_EQ(Logged("sandbox-10 was not paid before the app stopped"), 1);
  EXPECT_EQ(Wallet(), 325.0f);
}

TEST_F(PurchaseOnceTest, TheWalletKeepsOnlyItsOwnKeys) {
  Launch();
  AskForPack0();
  Store().Approve();
  const std::string paid = "paid:" + LastTransaction();
  Stop();
  eng::SqliteSettings settings(dir / eng::SqliteSettings::kFileName);
  EXPECT_FALSE(settings.HasKey(paid));
  EXPECT_FALSE(settings.HasKey("paying"));
  eng::SqliteSettings records(dir / "purchases.db");
  EXPECT_TRUE(records.HasKey(paid));
}

}  // namespace
}  // namespace robust
