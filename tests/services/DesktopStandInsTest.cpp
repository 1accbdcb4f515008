// The desktop stand-ins of the platform services on a bare World: ads that load, show a layer
// with a countdown and pay only when watched to the end; a sandbox store with a confirmation
// and transactions that outlive a launch; reminders that come due with the wall clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopPurchases.h"

namespace {

using desktop::DesktopAds;
using desktop::DesktopPurchases;

// Records the events it hears, in order.
struct AdProbe {
  std::vector<std::string> heard;
  void Ready() { heard.push_back("ready"); }
  void Opened() { heard.push_back("opened"); }
  void Closed() { heard.push_back("closed"); }
  void VOpened() { heard.push_back("video opened"); }
  void VStarted() { heard.push_back("video started"); }
  void VEnded() { heard.push_back("video ended"); }
  void VClosed() { heard.push_back("video closed"); }
  void VRewarded(const eng::AdPlacement& p) { heard.push_back("rewarded " + std::to_string(p.rewardAmount)); }
  void VAvailable(bool a) { heard.push_back(a ? "available" : "unavailable"); }
  // Hooks the events these tests compare in full. Load and show failures are left out, so they
  // never appear in heard; the test for failures adds its own handlers.
  void Hook(eng::AdMediation& ads) {
    ads.OnInterstitialAdReady.Add(this, &AdProbe::Ready);
    ads.OnInterstitialAdOpened.Add(this, &AdProbe::Opened);
    ads.OnInterstitialAdClosed.Add(this, &AdProbe::Closed);
    ads.OnRewardedVideoAdOpened.Add(this, &AdProbe::VOpened);
    ads.OnRewardedVideoAdStarted.Add(this, &AdProbe::VStarted);
    ads.OnRewardedVideoAdEnded.Add(this, &AdProbe::VEnded);
    ads.OnRewardedVideoAdClosed.Add(this, &AdProbe::VClosed);
    ads.OnRewardedVideoAdRewarded.Add(this, &AdProbe::VRewarded);
    ads.OnRewardedVideoAvailabilityChanged.Add(this, &AdProbe::VAvailable);
  }
};

class AdsStandIn : public ::testing::Test {
 protected:
  // The probe is hooked before Init, so that no event raised from Init onwards can be missed. Two
  // scenes are registered so that a test can load another one while an ad is up.
  void SetUp() override {
    world.RegisterScene("a", [](eng::World& w) { w.CreateObject("Game"); });
    world.RegisterScene("b", [](eng::World& w) { w.CreateObject("Other"); });
    world.LoadSceneNow("a");
    ads = std::make_unique<DesktopAds>(world, desktop::OverlayStyle{});
    probe.Hook(*ads);
    ads->Init("abc123def");
  }
  // Looks through the root objects for the ad's layer. A layer that is being destroyed can still
  // be listed there, so it is skipped and counts as gone. Returns null when no ad is up.
  eng::GameObject* Overlay() {
    for (const auto& r : world.roots())
      if (r->name == DesktopAds::kOverlayName && !r->IsDestroying()) return r.get();
    return nullptr;
  }
  // Gives an empty text when no layer is up, so a comparison fails with a readable message instead
  // of following a null pointer.
  std::string Countdown() {
    eng::GameObject* o = Overlay();
    return o ? o->FindChild("Countdown")->GetComponent<eng::Text>()->text : "";
  }
  // The order of these members matters. They are destroyed in reverse, so ads goes first, while
  // the world it was built on and the probe it calls still exist.
  eng::World world;
  AdProbe probe;
  std::unique_ptr<DesktopAds> ads;
};

TEST_F(AdsStandIn, AnInterstitialIsReadyAMomentAfterTheLoadRequest) {
  ads->LoadInterstitial();
  world.RunSeconds(1.0);
  EXPECT_FALSE(ads->IsInterstitialReady());
  // Ready somewhere between 1.0 and 1.6 seconds after the request. The run ends before the first
  // rewarded video turns up, so ready is the one event heard.
  world.RunSeconds(0.6);
  EXPECT_TRUE(ads->IsInterstitialReady());
  EXPECT_EQ(probe.heard, std::vector<std::string>{"ready"});
}

TEST_F(AdsStandIn, AShownInterstitialCoversTheGameAcrossASceneLoadThenClosesByItself) {
  // With videos off, no availability event can slip into the list compared at the end, although
  // the test runs for longer than the first video takes to arrive.
  ads->SetVideoMode(DesktopAds::VideoMode::Off);
  ads->SetInterstitialReady(true);
  ads->ShowInterstitial();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->sortingLayer, desktop::Overlay::kSortingLayer);
  // Readiness is used up when the ad opens, not when it closes.
  EXPECT_FALSE(ads->IsInterstitialReady());
  EXPECT_EQ(ads->showing(), DesktopAds::Showing::Interstitial);
  // This load is only requested here and happens in the next frame, so the layer must be looked up
  // again after that frame to prove that it outlived scene a.
  world.LoadScene("b");
  world.RunFrames(1);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Countdown(), "Closes in 5 seconds");
  // The layer takes every pointer: nothing of the game below can be pressed.
  EXPECT_EQ(world.HitTest({100, 100}), nullptr);
  // The countdown stood at 5 after the first frame, so five more seconds bring it to its end
  // without a press.
  world.RunSeconds(5.0);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ads->showing(), DesktopAds::Showing::None);
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"ready", "opened", "closed"}));
}

TEST_F(AdsStandIn, AVideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
  // Makes a video available at once and reports it, which is why the expected list starts with
  // available before any time has passed.
  ads->SetVideoMode(DesktopAds::VideoMode::On);
  ads->ShowRewardedVideo();
  world.RunSeconds(3.0);
  EXPECT_EQ(Countdown(), "Reward in 5 seconds");
  // With 5 seconds left after 3, the video is 8 seconds long; the extra 0.1 carries the run past
  // the end. The reward comes after video ended and before video closed.
  world.RunSeconds(5.1);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"available", "video opened", "video started", "video ended",
                                                   "rewarded 10", "video closed"}));
  probe.heard.clear();
  // Works without a new available event: in this mode a showing does not use up the availability.
  ads->ShowRewardedVideo();
  world.RunFrames(1);
  // The player presses the layer's close button.
  const eng::Vec2 close = world.CanvasRect(*Overlay()->FindChild("CloseButton")).Center();
  // A press and a release at the button's centre go through the world's own hit testing, so this
  // also proves that the button can be reached on the layer.
  world.PointerDown(close);
  world.PointerUp(close);
  world.RunFrames(1);
  EXPECT_EQ(Overlay(), nullptr);
  // Video ended is raised for a video closed early as well. Only the rewarded event tells that it
  // was watched, so payment must hang on that one.
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"video opened", "video started", "video ended", "video closed"}));
}

// Follows the default mode through one cycle. The first video arrives within 3.1 seconds, showing
// it uses it up, the next one takes between 11 and 12.1 seconds, and one left unwatched is gone
// after another 120.1 seconds.
TEST_F(AdsStandIn, RewardedVideosComeAndGoByThemselves) {
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  world.RunSeconds(3.1);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo();
  // Unlike the mode that is always on, showing takes the availability away at once.
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  ads->Finish();
  world.RunSeconds(11.0);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  world.RunSeconds(1.1);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  world.RunSeconds(120.1);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  ads->SetVideoMode(DesktopAds::VideoMode::Off);
  // A minute is far longer than either wait above, so with videos off none is on its way.
  world.RunSeconds(60);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

TEST_F(AdsStandIn, ShowingWithNothingReadyFailsAndShowsNothing) {
  int failures = 0;
  // Counts both kinds of failure with one handler. The counter is reached through a pointer
  // because a local struct cannot use the test's local variables directly.
  struct F {
    int* n;
    void On(const eng::AdError&) { ++*n; }
  } f{&failures};
  ads->OnInterstitialAdShowFailed.Add(&f, &F::On);
  ads->OnRewardedVideoAdShowFailed.Add(&f, &F::On);
  ads->ShowInterstitial();
  ads->ShowRewardedVideo();
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Overlay(), nullptr);
  // The handlers must come off here: f dies at the end of this test body, while ads lives on until
  // the fixture is destroyed.
  ads->OnInterstitialAdShowFailed.Remove(&f, &F::On);
  ads->OnRewardedVideoAdShowFailed.Remove(&f, &F::On);
}

// ---- purchases ----

class Listener : public eng::StoreListener {
 public:
  // Null until the store has initialised, so a purchase can be started only after that.
  eng::StoreController* controller = nullptr;
  std::vector<std::string> heard;
  // What ProcessPurchase returns. Complete finishes the transaction; Pending leaves it unfinished,
  // to be delivered again at a later launch.
  eng::PurchaseProcessingResult answer = eng::PurchaseProcessingResult::Complete;
  void OnInitialized(eng::StoreController* c, eng::ExtensionProvider*) override {
    controller = c;
    heard.push_back("initialized");
  }
  void OnInitializeFailed(eng::InitializationFailureReason) override { heard.push_back("init failed"); }
  eng::PurchaseProcessingResult ProcessPurchase(const eng::PurchaseEventArgs& p) override {
    heard.push_back("purchase " + p.purchasedProduct.definition.id);
    return answer;
  }
  void OnPurchaseFailed(const eng::Product& p, eng::PurchaseFailureReason r) override {
    heard.push_back("failed " + p.definition.id + " " + eng::ToString(r));
  }
};

class StoreStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests do not share a record file.
    dir = std::filesystem::temp_directory_path() /
          ("keno-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left. An old record would deliver its unfinished
    // purchases into this test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // One launch: a world, the stand-in on the record file, initialised and answered.
  struct Launch {
    // Declared before store and so destroyed after it, since the store is built on this world.
    eng::World world;
    std::unique_ptr<DesktopPurchases> store;
    Listener listener;
    // Two launches on the same file stand for two runs of the program. The store lists two
    // products while the configuration asks for three, which leaves pack.unlisted without a
    // listing. Initialize answers in the next frame, so run one before calling Buy.
    Launch(const std::filesystem::path& file) {
      store = std::make_unique<DesktopPurchases>(
          world, std::vector<desktop::ListedProduct>{{"pack.a", "1000 Coins", "$1.99"}, {"pack.b", "5000 Coins", "$4.99"}},
          file, desktop::OverlayStyle{});
      auto config = eng::ConfigurationBuilder::Instance(eng::PurchasingModule::StandardPurchasingModule());
      config.AddProduct("pack.a", eng::ProductType::Consumable);
      config.AddProduct("pack.b", eng::ProductType::Consumable);
      config.AddProduct("pack.unlisted", eng::ProductType::Consumable);
      store->Initialize(listener, config);
    }
    // Needs an initialised store and a listed id: WithID returns null for an unknown one, and the
    // result is dereferenced here.
    void Buy(const std::string& id) { listener.controller->InitiatePurchase(*store->products().WithID(id)); }
    // A dialog being destroyed counts as closed, even while it is still among the roots.
    bool DialogShown() const {
      for (const auto& r : world.roots())
        if (r->name == DesktopPurchases::kDialogName && !r->IsDestroying()) return true;
      return false;
    }
  };
  std::filesystem::path File() const { return dir / DesktopPurchases::kRecordFileName; }
  std::filesystem::path dir;
};

TEST_F(StoreStandIn, InitialisesOnTheNextFrameWithTheListedProductsOnly) {
  Launch l(File());
  // Nothing is reported from inside Initialize, so a listener may finish its own set-up first.
  EXPECT_TRUE(l.listener.heard.empty());
  l.world.RunFrames(1);
  EXPECT_EQ(l.listener.heard, std::vector<std::string>{"initialized"});
  ASSERT_EQ(l.store->products().all().size(), 2u);
  EXPECT_EQ(l.store->products().WithID("pack.b")->metadata.localizedPriceString, "$4.99");
  EXPECT_EQ(l.store->products().WithID("pack.unlisted"), nullptr);
}

TEST_F(StoreStandIn, BuyReportsThePurchaseAndCancelReportsAFailure) {
  Launch l(File());
  l.world.RunFrames(1);
  l.Buy("pack.a");
  EXPECT_TRUE(l.DialogShown());
  EXPECT_EQ(l.store->dialogProduct(), "pack.a");
  // A second purchase while one is asked about is refused.
  l.Buy("pack.b");
  // The refusal comes at once and names the second product. The open dialog keeps asking about
  // pack.a, which the approval below then pays for.
  EXPECT_EQ(l.listener.heard.back(), "failed pack.b ExistingPurchasePending");
  EXPECT_TRUE(l.store->Approve());
  l.world.RunFrames(1);
  EXPECT_FALSE(l.DialogShown());
  EXPECT_EQ(l.listener.heard.back(), "purchase pack.a");
  // The listener answered Complete, so the transaction is finished and off the record.
  EXPECT_TRUE(l.store->unfinished().empty());
  EXPECT_FALSE(l.store->products().WithID("pack.a")->transactionID.empty());

  l.Buy("pack.b");
  EXPECT_TRUE(l.store->Cancel());
  EXPECT_EQ(l.listener.heard.back(), "failed pack.b UserCancelled");
  // Cancel closed the question, so there is nothing left to approve and the call returns false.
  EXPECT_FALSE(l.store->Approve());
}

TEST_F(StoreStandIn, TheDialogsButtonsAnswerIt) {
  Launch l(File());
  l.world.RunFrames(1);
  l.Buy("pack.b");
  // The path starts at the dialog's root object, so the lookup finds the button only while the
  // dialog is up.
  eng::GameObject* buy = l.world.Find(std::string(DesktopPurchases::kDialogName) + "/BuyButton");
  ASSERT_NE(buy, nullptr);
  const eng::Vec2 c = l.world.CanvasRect(*buy).Center();
  l.world.PointerDown(c);
  l.world.PointerUp(c);
  EXPECT_EQ(l.listener.heard.back(), "purchase pack.b");
}

TEST_F(StoreStandIn, APaidPurchaseNotReportedIsDeliveredAtTheNextLaunch) {
  {
    Launch first(File());
    first.world.RunFrames(1);
    first.Buy("pack.b");
    // Takes the payment without telling the listener, as if the program had ended between the two.
    // The record file is then the only link to the next launch.
    EXPECT_TRUE(first.store->LeavePending());
    EXPECT_EQ(first.listener.heard, std::vector<std::string>{"initialized"});
    ASSERT_EQ(first.store->unfinished().size(), 1u);
  }
  {
    Launch second(File());
    second.world.RunFrames(1);
    // The leftover purchase is delivered right after initialisation, in the same frame. The
    // default answer Complete then clears it.
    EXPECT_EQ(second.listener.heard, (std::vector<std::string>{"initialized", "purchase pack.b"}));
    EXPECT_TRUE(second.store->unfinished().empty());
  }
  Launch third(File());
  third.world.RunFrames(1);
  // The second launch finished the transaction, so it is not delivered a second time.
  EXPECT_EQ(third.listener.heard, std::vector<std::string>{"initialized"});
}

TEST_F(StoreStandIn, APurchaseAnsweredPendingWaitsForConfirmationAndComesAgainIfNeverConfirmed) {
  {
    Launch first(File());
    first.listener.answer = eng::PurchaseProcessingResult::Pending;
    first.world.RunFrames(1);
    first.Buy("pack.a");
    first.store->Approve();
    // Reported but answered Pending, so it stays on the record, just like one never reported.
    EXPECT_EQ(first.store->unfinished().size(), 1u);
  }
  // This launch has a fresh listener that answers Complete, so the repeated delivery finishes the
  // purchase.
  Launch second(File());
  second.world.RunFrames(1);
  EXPECT_EQ(second.listener.heard, (std::vector<std::string>{"initialized", "purchase pack.a"}));
  EXPECT_TRUE(second.store->unfinished().empty());
}

TEST_F(StoreStandIn, TransactionIdsNeverRepeatAcrossLaunches) {
  // A record of an older build: one unfinished transaction, no counter. It is still delivered.
  {
    // The unnamed stream is closed at the end of this statement, so the line is on disk before the
    // first launch reads it.
    std::ofstream(File()) << "sandbox-3 pack.b\n";
  }
  std::set<std::string> ids;
  for (int launch = 0; launch < 3; ++launch) {
    Launch l(File());
    l.world.RunFrames(1);
    if (launch == 0) {
      ASSERT_EQ(l.listener.heard.back(), "purchase pack.b");
      // The old transaction keeps the id it had in the file, and it joins the set to show that no
      // new id collides with it.
      ids.insert(l.store->products().WithID("pack.b")->transactionID);
    }
    ASSERT_TRUE(l.store->unfinished().empty());
    l.Buy("pack.a");
    l.store->Approve();
    ids.insert(l.store->products().WithID("pack.a")->transactionID);
  }
  // The old id and one new id from each of three launches. A repeated id would make the set
  // smaller.
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_TRUE(ids.count("sandbox-3"));
  // The record stays a short text file: the series and the counter, then unfinished ones.
  std::ifstream in(File());
  std::string series, last;
  std::getline(in, series);
  std::getline(in, last);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the line open.
  EXPECT_EQ(series.rfind("series ", 0), 0u) << series;
  // Three purchases were made, one a launch, so the counter carried on across launches. It reached
  // 3 without producing sandbox-3 again.
  EXPECT_EQ(last, "last 3");
}

TEST_F(StoreStandIn, WithoutARecordFileTransactionsLastOneRun) {
  Launch l("");
  l.world.RunFrames(1);
  l.Buy("pack.a");
  l.store->LeavePending();
  // Without a file, the unfinished transaction is still held in memory for this run.
  EXPECT_EQ(l.store->unfinished().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// ---- notifications ----

TEST(NotificationsStandIn, RemindersComeDueWithTheWallClockAndStayUntilRemoved) {
  eng::World world;
  auto clock = std::make_unique<eng::ManualClock>(1'000'000'000ULL);
  // Taken before the move, which leaves the pointer empty. The world owns the clock from then on,
  // and this reference stays valid while the world keeps it.
  eng::ManualClock& c = *clock;
  world.SetClock(std::move(clock));
  desktop::DesktopNotifications n(world, false);
  // A reminder for an unknown channel is dropped, yet it still gets an id. The returned number
  // alone does not prove that it was scheduled.
  EXPECT_EQ(n.SendNotification({"Keno", "dropped", "", "", 0}, "nowhere"), 1);
  EXPECT_TRUE(n.pending().empty());
  n.RegisterChannel({"ch", "Channel", "About", eng::NotificationImportance::High});
  const uint64_t now = c.NowTicks();
  // Sent later before sooner, so that the order on display can be told from the order of sending.
  n.SendNotification({"Keno", "later", "", "", now + 20 * eng::Clock::kTicksPerSecond}, "ch");
  const int32_t soon = n.SendNotification({"Keno", "soon", "", "", now + 10 * eng::Clock::kTicksPerSecond}, "ch");
  n.SendNotification({"Keno", "never", "", "", now + 30 * eng::Clock::kTicksPerSecond}, "ch");
  world.RunFrames(1);
  EXPECT_EQ(n.pending().size(), 3u);
  // Empties the log so that the message looked for below can only come from the step after the
  // clock moves.
  eng::Debug::Clear();
  // 25 seconds pass the times at 10 and 20 but not the one at 30. The reminders appear in the next
  // frame, the earliest first.
  c.AdvanceSeconds(25);
  world.RunFrames(1);
  ASSERT_EQ(n.displayed().size(), 2u);
  EXPECT_EQ(n.displayed()[0].id, soon);
  EXPECT_EQ(n.displayed()[1].notification.text, "later");
  EXPECT_TRUE(eng::Debug::Contains("Notification shown: Keno: soon"));
  // The one still pending is the 30-second reminder, so cancelling it empties the list.
  n.CancelScheduledNotification(n.pending()[0].id);
  EXPECT_TRUE(n.pending().empty());
  n.CancelAllDisplayedNotifications();
  EXPECT_TRUE(n.displayed().empty());
}

}  // namespace
