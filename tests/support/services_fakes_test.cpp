/*
 * Exercises the scriptable ad, store and reminder services by themselves, so that a failure in a
 * game test can be told from one in its fakes. Each test scripts a fake, drives it through the
 * interface the game uses and compares what a recording listener heard with the fake's own
 * records. AdProbe listens to ads, and Shop listens to the store and also starts purchases. Order
 * matters throughout: listeners are attached before the action, and a script setting must be in
 * place before the call it is to affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/FakeAds.h"
#include "platform/services/FakeNotifications.h"
#include "platform/services/FakePurchases.h"

namespace {

using eng::AdError;
using eng::AdPlacement;

// Records every ad event it hears, in order, as a short name.
struct AdProbe {
  std::vector<std::string> heard;
  void Ready() { heard.push_back("ready"); }
  void LoadFailed(const AdError&) { heard.push_back("load failed"); }
  void ShowSucceeded() { heard.push_back("show succeeded"); }
  // Keeps the error code, so a test can tell why the ad did not show.
  void ShowFailed(const AdError& e) { heard.push_back("show failed " + std::to_string(e.code)); }
  void Clicked() { heard.push_back("clicked"); }
  void Opened() { heard.push_back("opened"); }
  void Closed() { heard.push_back("closed"); }
  void VOpened() { heard.push_back("video opened"); }
  void VClicked(const AdPlacement& p) { heard.push_back("video clicked " + p.name); }
  void VClosed() { heard.push_back("video closed"); }
  void VAvailability(bool a) { heard.push_back(a ? "available" : "unavailable"); }
  void VStarted() { heard.push_back("video started"); }
  void VEnded() { heard.push_back("video ended"); }
  void VRewarded(const AdPlacement& p) { heard.push_back("rewarded " + std::to_string(p.rewardAmount)); }
  void VShowFailed(const AdError&) { heard.push_back("video show failed"); }

  // Adds one handler for each of the seven interstitial events. The handler counts in the tests
  // rest on this number.
  void SubscribeInterstitial(eng::AdMediation& ads) {
    ads.OnInterstitialAdReady.Add(this, &AdProbe::Ready);
    ads.OnInterstitialAdLoadFailed.Add(this, &AdProbe::LoadFailed);
    ads.OnInterstitialAdShowSucceeded.Add(this, &AdProbe::ShowSucceeded);
    ads.OnInterstitialAdShowFailed.Add(this, &AdProbe::ShowFailed);
    ads.OnInterstitialAdClicked.Add(this, &AdProbe::Clicked);
    ads.OnInterstitialAdOpened.Add(this, &AdProbe::Opened);
    ads.OnInterstitialAdClosed.Add(this, &AdProbe::Closed);
  }
  // Must mirror the subscriptions above pair by pair: a handler is removed by naming the same
  // object and the same method.
  void UnsubscribeInterstitial(eng::AdMediation& ads) {
    ads.OnInterstitialAdReady.Remove(this, &AdProbe::Ready);
    ads.OnInterstitialAdLoadFailed.Remove(this, &AdProbe::LoadFailed);
    ads.OnInterstitialAdShowSucceeded.Remove(this, &AdProbe::ShowSucceeded);
    ads.OnInterstitialAdShowFailed.Remove(this, &AdProbe::ShowFailed);
    ads.OnInterstitialAdClicked.Remove(this, &AdProbe::Clicked);
    ads.OnInterstitialAdOpened.Remove(this, &AdProbe::Opened);
    ads.OnInterstitialAdClosed.Remove(this, &AdProbe::Closed);
  }
  // Adds the eight rewarded-video handlers, a set counted apart from the interstitial ones.
  void SubscribeRewarded(eng::AdMediation& ads) {
    ads.OnRewardedVideoAdOpened.Add(this, &AdProbe::VOpened);
    ads.OnRewardedVideoAdClicked.Add(this, &AdProbe::VClicked);
    ads.OnRewardedVideoAdClosed.Add(this, &AdProbe::VClosed);
    ads.OnRewardedVideoAvailabilityChanged.Add(this, &AdProbe::VAvailability);
    ads.OnRewardedVideoAdStarted.Add(this, &AdProbe::VStarted);
    ads.OnRewardedVideoAdEnded.Add(this, &AdProbe::VEnded);
    ads.OnRewardedVideoAdRewarded.Add(this, &AdProbe::VRewarded);
    ads.OnRewardedVideoAdShowFailed.Add(this, &AdProbe::VShowFailed);
  }
};

using Heard = std::vector<std::string>;

TEST(FakeAds, InterstitialIsUsedUpByShowingIt) {
  eng::FakeAds ads;
  AdProbe probe;
  probe.SubscribeInterstitial(ads);
  // Nothing has been loaded, so this fails with code 509. The last show fails in the same way
  // because the ad in between was used up.
  ads.ShowInterstitial();
  ads.LoadInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady()) << "a load stays outstanding until the test answers it";
  ads.SetInterstitialReady(true);
  // By default an ad runs to its end inside this call, so opened, show succeeded and closed are
  // all heard before it returns.
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  EXPECT_EQ(probe.heard, (Heard{"show failed 509", "ready", "opened", "show succeeded", "closed", "show failed 509"}));
  // Attempts are counted, not successes: two of these three failed.
  EXPECT_EQ(ads.Count("show interstitial"), 3);
  EXPECT_EQ(ads.Count("load interstitial"), 1);
}

TEST(FakeAds, FillOnLoadAndFailedLoads) {
  eng::FakeAds ads;
  AdProbe probe;
  probe.SubscribeInterstitial(ads);
  // Each load is now answered at once, inside LoadInterstitial, with no word from the test.
  ads.fillOnLoad = true;
  ads.LoadInterstitial();
  EXPECT_TRUE(ads.IsInterstitialReady());
  // A failed load also takes away an interstitial that was ready before.
  ads.FailInterstitialLoad();
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_EQ(probe.heard, (Heard{"ready", "load failed"}));
}

TEST(FakeAds, RewardedVideoRunsItsEventsInOrder) {
  eng::FakeAds ads;
  AdProbe probe;
  probe.SubscribeRewarded(ads);
  ads.ShowRewardedVideo();
  ads.SetRewardedVideoAvailable(true);
  ads.SetRewardedVideoAvailable(true);  // no change, no event
  ads.ShowRewardedVideo();
  // Showing does not use up the video, so a test can show it repeatedly without setting it again.
  EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "availability is the test's to change";
  EXPECT_EQ(probe.heard, (Heard{"video show failed", "available", "video opened", "video started", "video ended",
                                "rewarded 10", "video closed"}));

  // Held on screen: the test clicks and closes it early, so nothing is paid.
  probe.heard.clear();
  // From here the video stays open until FinishRewardedVideo, which makes room for a click and an
  // early close.
  ads.playThrough = false;
  ads.ShowRewardedVideo();
  EXPECT_TRUE(ads.rewardedVideoShowing());
  // The probe follows only rewarded-video events here, so the refused interstitial leaves no trace
  // in heard.
  ads.ShowInterstitial();  // nothing else shows over it
  ads.ClickRewardedVideo();
  ads.FinishRewardedVideo(false);
  // Has no effect. If it did, a second ending and a reward would show up in the list below.
  ads.FinishRewardedVideo(true);  // already gone
  EXPECT_FALSE(ads.rewardedVideoShowing());
  EXPECT_EQ(probe.heard, (Heard{"video opened", "video started", "video clicked DefaultRewardedVideo",
                                "video ended", "video closed"}));
}

TEST(FakeAds, OwnerUnsubscribesWhatItSubscribed) {
  eng::FakeAds ads;
  AdProbe a, b;
  a.SubscribeInterstitial(ads);
  b.SubscribeInterstitial(ads);
  b.SubscribeRewarded(ads);
  // Two probes with seven handlers each. The eight rewarded-video handlers of b are counted
  // separately.
  EXPECT_EQ(ads.InterstitialHandlerCount(), 14u);
  EXPECT_EQ(ads.RewardedVideoHandlerCount(), 8u);
  // Takes off the handlers of a alone; b has the same methods subscribed but is a different
  // object, so it still hears ready.
  a.UnsubscribeInterstitial(ads);
  EXPECT_EQ(ads.InterstitialHandlerCount(), 7u);
  ads.SetInterstitialReady(true);
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(b.heard, Heard{"ready"});
}

TEST(FakeAds, RecordsServiceCalls) {
  eng::FakeAds ads;
  ads.Init("1a2b3c4d5");
  ads.ValidateIntegration();
  ads.OnApplicationPause(true);
  ads.OnApplicationPause(false);
  EXPECT_EQ(ads.calls, (Heard{"init 1a2b3c4d5", "validate integration", "pause true", "pause false"}));
  EXPECT_EQ(ads.appKey(), "1a2b3c4d5");
  // Tells the current state, so the later resume wins, while calls keeps both steps.
  EXPECT_FALSE(ads.paused());
}

// ---- purchases ----

// A listener that records what the service tells it and answers ProcessPurchase as told.
struct Shop : eng::StoreListener {
  // Both pointers are null until OnInitialized hands them over, and they stay null when
  // initialisation fails.
  eng::StoreController* controller = nullptr;
  eng::ExtensionProvider* extensions = nullptr;
  eng::PurchaseProcessingResult answer = eng::PurchaseProcessingResult::Complete;
  std::vector<std::string> heard;

  void OnInitialized(eng::StoreController* c, eng::ExtensionProvider* e) override {
    controller = c;
    extensions = e;
    heard.push_back("initialized");
  }
  void OnInitializeFailed(eng::InitializationFailureReason r) override {
    heard.push_back(std::string("init failed ") + eng::ToString(r));
  }
  eng::PurchaseProcessingResult ProcessPurchase(const eng::PurchaseEventArgs& e) override {
    // Records the game's own product id, and whether a receipt came with the payment.
    heard.push_back("paid " + e.purchasedProduct.definition.id + (e.purchasedProduct.hasReceipt() ? " with receipt" : ""));
    return answer;
  }
  void OnPurchaseFailed(const eng::Product& p, eng::PurchaseFailureReason r) override {
    // Records the store's id rather than the game's, so a failed pack.b reads as store.b. The two
    // differ only for a product configured with an id of its own for the store.
    heard.push_back("failed " + p.definition.storeSpecificId + " " + eng::ToString(r));
  }
  void Buy(const std::string& id) {
    const eng::Product* p = controller->products().WithID(id);
    // A fatal assertion leaves only this function, not the test that called it. It is here to keep
    // the null product from being dereferenced below.
    ASSERT_NE(p, nullptr) << id;
    controller->InitiatePurchase(*p);
  }
};

// The three products the tests share. Only pack.b gets a separate store id; the others use their
// own id for both.
eng::ConfigurationBuilder Packs() {
  auto config = eng::ConfigurationBuilder::Instance(eng::PurchasingModule::StandardPurchasingModule());
  config.AddProduct("pack.a", eng::ProductType::Consumable)
      .AddProduct("pack.b", eng::ProductType::Consumable, "store.b")
      .AddProduct("pack.c", eng::ProductType::Consumable);
  return config;
}

TEST(FakePurchases, InitialisationOutcomes) {
  {
    eng::FakePurchases store;
    Shop shop;
    // The two settings differ: an unknown product is missing from the catalogue, while an
    // unavailable one is listed but cannot be bought. Both are set before Initialize, which
    // answers within the call by default.
    store.unknownToStore = {"pack.c"};
    store.notAvailable = {"pack.b"};
    store.Initialize(shop, Packs());
    ASSERT_EQ(shop.heard, Heard{"initialized"});
    const auto& products = shop.controller->products();
    EXPECT_EQ(products.all().size(), 2u);
    EXPECT_TRUE(products.WithID("pack.a")->availableToPurchase);
    EXPECT_FALSE(products.WithID("pack.b")->availableToPurchase);
    EXPECT_EQ(products.WithID("pack.b")->definition.storeSpecificId, "store.b");
    EXPECT_EQ(products.WithID("pack.c"), nullptr);
    // The configuration is kept as it was asked for, all three products, whatever the store then
    // listed.
    EXPECT_EQ(store.lastConfiguration.products().size(), 3u);
  }
  {
    eng::FakePurchases store;
    Shop shop;
    store.initOutcome = eng::FakePurchases::InitOutcome::Fail;
    store.initFailure = eng::InitializationFailureReason::AppNotKnown;
    store.Initialize(shop, Packs());
    EXPECT_EQ(shop.heard, Heard{"init failed AppNotKnown"});
    // No controller is handed over on failure, so the listener has nothing to buy with.
    EXPECT_EQ(shop.controller, nullptr);
  }
  {
    eng::FakePurchases store;
    Shop shop;
    // Holds the answer back, so that a test can look at the time before the store is ready.
    store.initOutcome = eng::FakePurchases::InitOutcome::Wait;
    store.Initialize(shop, Packs());
    EXPECT_TRUE(shop.heard.empty());
    store.CompleteInitialize();
    store.CompleteInitialize();  // once only
    EXPECT_EQ(shop.heard, Heard{"initialized"});
    EXPECT_TRUE(store.initialized());
  }
}

TEST(FakePurchases, ApproveCancelAndLeaveInFlight) {
  eng::FakePurchases store;
  Shop shop;
  store.Initialize(shop, Packs());
  shop.Buy("pack.a");
  shop.Buy("pack.b");
  shop.Buy("pack.c");
  // This fake lets purchases of different products wait side by side and keeps them in the order
  // they were started.
  EXPECT_EQ(store.inFlight, (Heard{"pack.a", "pack.b", "pack.c"}));
  EXPECT_TRUE(store.Approve());                                                     // oldest: a
  // Answers the purchase named, passing over the older pack.b.
  EXPECT_TRUE(store.Cancel(eng::PurchaseFailureReason::PaymentDeclined, "pack.c"));  // by id
  EXPECT_FALSE(store.Approve("pack.a")) << "already answered";
  EXPECT_EQ(store.inFlight, Heard{"pack.b"}) << "b is left in flight";
  EXPECT_EQ(shop.heard, (Heard{"initialized", "paid pack.a with receipt", "failed pack.c PaymentDeclined"}));
  // The listener answered Complete, so the approved purchase is finished without a separate
  // confirmation.
  EXPECT_EQ(store.completed, Heard{"pack.a"});
  // Keeps every purchase started, whatever became of it, while inFlight holds those without an
  // answer.
  EXPECT_EQ(store.initiated, (Heard{"pack.a", "pack.b", "pack.c"}));
}

TEST(FakePurchases, PendingPurchaseWaitsForConfirmation) {
  eng::FakePurchases store;
  Shop shop;
  store.Initialize(shop, Packs());
  // Must be set before the approval, which asks the listener for its answer at once.
  shop.answer = eng::PurchaseProcessingResult::Pending;
  shop.Buy("pack.a");
  store.Approve();
  EXPECT_TRUE(store.completed.empty());
  // Paid and reported, but neither in flight nor completed until the game confirms it.
  EXPECT_EQ(store.awaitingConfirmation, Heard{"pack.a"});
  shop.Buy("pack.a");  // the store will not sell it again until the last one is finished
  EXPECT_EQ(shop.heard.back(), "failed pack.a ExistingPurchasePending");
  // Confirming moves the product from the waiting list to the completed one.
  shop.controller->ConfirmPendingPurchase(*shop.controller->products().WithID("pack.a"));
  EXPECT_EQ(store.completed, Heard{"pack.a"});
  EXPECT_TRUE(store.awaitingConfirmation.empty());
  shop.controller->ConfirmPendingPurchase(*shop.controller->products().WithID("pack.a"));
  EXPECT_EQ(store.completed.size(), 1u) << "confirming nothing does nothing";
}

TEST(FakePurchases, UnavailableProductsFailAndAutoApprovePays) {
  eng::FakePurchases store;
  Shop shop;
  store.Initialize(shop, Packs());
  // Takes effect after initialisation too, on the catalogue the listener already holds.
  store.SetAvailable("pack.b", false);
  shop.Buy("pack.b");
  EXPECT_EQ(shop.heard.back(), "failed store.b ProductUnavailable");
  // The purchase was refused when it was started, so it never waited for an answer.
  EXPECT_TRUE(store.inFlight.empty());
  // Purchases are now paid inside InitiatePurchase, so they pass through without a call to
  // Approve.
  store.autoApprove = true;
  shop.Buy("pack.a");
  shop.Buy("pack.a");  // completed, so a consumable can be bought again
  EXPECT_EQ(store.completed, (Heard{"pack.a", "pack.a"}));
  EXPECT_NE(shop.controller->products().WithID("pack.a")->transactionID, "");
}

TEST(FakePurchases, AppleRestoreReportsTheScriptedResult) {
  eng::FakePurchases store;
  Shop shop;
  store.Initialize(shop, Packs());
  std::vector<bool> results;
  // The callback runs before the call returns. The first restore succeeds by default; the second
  // follows the setting changed in between.
  shop.extensions->GetAppleExtensions().RestoreTransactions([&](bool ok) { results.push_back(ok); });
  store.restoreSucceeds = false;
  shop.extensions->GetAppleExtensions().RestoreTransactions([&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(store.restoreCalls, 2);
}

TEST(ConfigurationBuilder, SameIdentifierTwiceKeepsOneProduct) {
  auto config = eng::ConfigurationBuilder::Instance(eng::PurchasingModule::StandardPurchasingModule());
  config.AddProduct("x", eng::ProductType::NonConsumable).AddProduct("x", eng::ProductType::Consumable);
  ASSERT_EQ(config.products().size(), 1u);
  // The later call wins: the product stays single but takes the new type.
  EXPECT_EQ(config.products()[0].type, eng::ProductType::Consumable);
  // No store id was given, so the product's own id stands in for it.
  EXPECT_EQ(config.products()[0].storeSpecificId, "x");
}

// ---- notifications ----

eng::Notification Note(const std::string& text, uint64_t fireTime) {
  // The fire time is a bare number on the same scale as the one given to FireDue, so the tests can
  // use small values without a clock.
  return eng::Notification{"Keno", text, "push_icon", "title_icon", fireTime};
}

TEST(FakeNotifications, SchedulesOnRegisteredChannelsOnly) {
  eng::FakeNotifications n;
  // Dropped, as the channel does not exist yet, but it uses up id 1, so the next reminders get 2
  // and 3.
  EXPECT_EQ(n.SendNotification(Note("early", 10), "ch"), 1);
  n.RegisterChannel({"ch", "Name", "Desc", eng::NotificationImportance::High});
  // Registering the same id again replaces the channel instead of adding one, though both calls
  // are counted.
  n.RegisterChannel({"ch", "Renamed", "Desc", eng::NotificationImportance::High});
  EXPECT_EQ(n.SendNotification(Note("a", 10), "ch"), 2);
  EXPECT_EQ(n.SendNotification(Note("b", 20), "other"), 3);
  ASSERT_EQ(n.channels.size(), 1u);
  EXPECT_EQ(n.Channel("ch")->name, "Renamed");
  EXPECT_EQ(n.registerCalls, 2);
  ASSERT_EQ(n.pending.size(), 1u);
  EXPECT_EQ(n.Pending(2)->notification.text, "a");
  // The first and the last reminder. Registering the channel afterwards did not bring the first
  // one back.
  EXPECT_EQ(n.dropped.size(), 2u);
}

TEST(FakeNotifications, FiresByTimeAndCancels) {
  eng::FakeNotifications n;
  n.RegisterChannel({"ch", "Name", "Desc", eng::NotificationImportance::High});
  const int late = n.SendNotification(Note("late", 300), "ch");
  const int soon = n.SendNotification(Note("soon", 100), "ch");
  // The same time as the one before, to show that equal times keep the order of sending.
  const int tie = n.SendNotification(Note("tie", 100), "ch");
  const int never = n.SendNotification(Note("never", 200), "ch");
  n.CancelScheduledNotification(never);
  n.CancelScheduledNotification(999);  // unknown: ignored
  // Due by 250 are the two at 100. The one at 200 would have been too, had it not been cancelled,
  // and the one at 300 stays pending.
  n.FireDue(250);
  ASSERT_EQ(n.displayed.size(), 2u);
  EXPECT_EQ(n.displayed[0].id, soon);
  EXPECT_EQ(n.displayed[1].id, tie);
  ASSERT_EQ(n.pending.size(), 1u);
  EXPECT_EQ(n.pending[0].id, late);
  n.CancelScheduledNotification(soon);  // already on display: stays there
  EXPECT_EQ(n.displayed.size(), 2u);
  // Each request is recorded, including those for an unknown id and for a reminder already on
  // display, which changed nothing.
  EXPECT_EQ(n.cancelledIds, (std::vector<int32_t>{never, 999, soon}));

  n.CancelAllScheduledNotifications();
  EXPECT_TRUE(n.pending.empty());
  // The two lists are cleared separately: dropping what is scheduled leaves what is on display.
  EXPECT_EQ(n.displayed.size(), 2u);
  n.CancelAllDisplayedNotifications();
  EXPECT_TRUE(n.displayed.empty());
  EXPECT_EQ(n.cancelAllScheduledCalls, 1);
  EXPECT_EQ(n.cancelAllDisplayedCalls, 1);
}

}  // namespace
