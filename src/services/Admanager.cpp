/*
 * Connects the ad service to the wallet, the sound player and the game screen. Awake claims the
 * instance, installs the table's request and starts the service; OnEnable and Start then attach
 * the event handlers, and Start loads the first interstitial. A watched video returns as an event
 * that goes through provideRewards to PayReward, where the other reward entry points end too. The
 * service is looked up again for each use and may be null, in which case ad requests do nothing.
 */
#include "services/Admanager.h"

#include "economy/GameScreen.h"
#include "economy/GameStateManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "services/AdRequests.h"
#include "services/AudioController.h"

eng::AdMediation* Admanager::Service() const { return world().Get<eng::AdMediation>(); }

void Admanager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A duplicate leaves here, so it neither replaces the installed request nor initialises the
  // service a second time.
  if (!eng::ClaimInstance(Instance, *this)) return;
  // The table's lobby button asks for an interstitial without knowing this controller.
  AdRequests::showAdInterstial = [] {
    // The request captures no controller and looks at Instance when it is called, so it can stay
    // installed after this controller is gone and then does nothing.
    if (Admanager::Instance) Admanager::Instance->showAdInterstial();
  };
  if (eng::AdMediation* ads = Service()) {
    // appKey is read only here; a key set after Awake has no effect.
    ads->Init(appKey);
    ads->ValidateIntegration();
  } else {
    eng::Debug::LogWarning("Admanager: no ad mediation service on this platform");
  }
}

void Admanager::OnEnable() {
  eng::AdMediation* ads = Service();
  // A non-null interstitialHooked_ means the handlers are already attached; adding them again
  // would run each one twice per event.
  if (!ads || interstitialHooked_) return;
  interstitialSubs_.Add(ads->OnInterstitialAdReady, this, &Admanager::InterstitialAdReadyEvent);
  interstitialSubs_.Add(ads->OnInterstitialAdLoadFailed, this, &Admanager::InterstitialAdLoadFailedEvent);
  interstitialSubs_.Add(ads->OnInterstitialAdShowSucceeded, this, &Admanager::InterstitialAdShowSucceededEvent);
  interstitialSubs_.Add(ads->OnInterstitialAdShowFailed, this, &Admanager::InterstitialAdShowFailedEvent);
  interstitialSubs_.Add(ads->OnInterstitialAdClicked, this, &Admanager::InterstitialAdClickedEvent);
  interstitialSubs_.Add(ads->OnInterstitialAdOpened, this, &Admanager::InterstitialAdOpenedEvent);
  interstitialSubs_.Add(ads->OnInterstitialAdClosed, this, &Admanager::InterstitialAdClosedEvent);
  interstitialHooked_ = ads;
}

void Admanager::OnDisable() {
  eng::AdMediation* ads = interstitialHooked_;
  // Cleared before the comparison, so the next OnEnable attaches again, to whichever service is
  // installed by then. The old pointer is only compared and never dereferenced, because that
  // service may no longer exist.
  interstitialHooked_ = nullptr;
  // A service replaced meanwhile took our handlers with it.
  if (ads && ads == Service())
    interstitialSubs_.Clear();
  else
    interstitialSubs_.Forget();
}

// The rewarded handlers are attached here and not in OnEnable, so disabling the controller while a
// video plays does not lose the reward event. Without a service at this moment they are not
// attached later.
void Admanager::Start() {
  eng::AdMediation* ads = Service();
  if (!ads) return;
  rewardedSubs_.Add(ads->OnRewardedVideoAdOpened, this, &Admanager::RewardedVideoAdOpenedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAdClicked, this, &Admanager::RewardedVideoAdClickedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAdClosed, this, &Admanager::RewardedVideoAdClosedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAvailabilityChanged, this, &Admanager::RewardedVideoAvailabilityChangedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAdStarted, this, &Admanager::RewardedVideoAdStartedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAdEnded, this, &Admanager::RewardedVideoAdEndedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAdRewarded, this, &Admanager::RewardedVideoAdRewardedEvent);
  rewardedSubs_.Add(ads->OnRewardedVideoAdShowFailed, this, &Admanager::RewardedVideoAdShowFailedEvent);
  rewardedHooked_ = ads;
  // Asks for the first interstitial ahead of time, so that one can be ready when the table first
  // requests it.
  ads->LoadInterstitial();
}

void Admanager::OnDestroy() {
  // The rewarded-video handlers stay for the controller's whole life; they must not outlive it.
  eng::AdMediation* ads = rewardedHooked_;
  // Stays null when Start found no service or never ran; the list is then empty and Forget has
  // nothing to drop.
  rewardedHooked_ = nullptr;
  if (ads && ads == Service())
    rewardedSubs_.Clear();
  else
    rewardedSubs_.Forget();
}

void Admanager::OnApplicationPause(bool paused) {
  if (eng::AdMediation* ads = Service()) ads->OnApplicationPause(paused);
}

// Only starts the video. Payment comes later through RewardedVideoAdRewardedEvent, and the caller
// is not told when no video was available.
void Admanager::ShowInterstitial() {
  eng::AdMediation* ads = Service();
  if (ads && ads->IsRewardedVideoAvailable()) ads->ShowRewardedVideo();
}

void Admanager::showAdInterstial() {
  eng::AdMediation* ads = Service();
  if (!ads) return;
  // If none is ready, this call shows nothing; the load below prepares one for a later call.
  if (ads->IsInterstitialReady()) ads->ShowInterstitial();
  ads->LoadInterstitial();
}

void Admanager::provideRewards() { PayReward(); }

// The three steps are independent: the wallet is credited even when no sound player exists or no
// game screen is showing. A wallet of $2.50 goes to $2.60, and the alert appears only over a
// showing GameScreen.
void Admanager::PayReward() {
  if (GameStateManager::Instance) GameStateManager::Instance->AddCents(kRewardCents);
  if (AudioController::Instance) AudioController::Instance->UnPauseAllAudios();
  if (GameScreen* screen = GameScreen::Showing()) screen->ShowAlert(kRewardMessage);
}

// The amount is logged but does not set the payment: a granted reward of 50 still pays
// kRewardCents, and a refused one pays nothing.
void Admanager::OnZoneRewardGranted(const std::string& zoneId, bool success, const std::string& rewardName,
                                    int32_t amount) {
  eng::Debug::Log("Zone reward " + zoneId + " " + rewardName + " " + std::to_string(amount) +
                  (success ? " granted" : " refused"));
  if (success) provideRewards();
}

void Admanager::OnAdServiceEvent(const std::string& eventText) {
  // An exact, case-sensitive match; any other event text is ignored.
  if (eventText == "REWARDAPPROVED") PayReward();
}

// ---- interstitial events ----

void Admanager::InterstitialAdReadyEvent() {}
// Logged without a retry; the next load goes out with the next showAdInterstial call.
void Admanager::InterstitialAdLoadFailedEvent(const eng::AdError& error) {
  eng::Debug::Log("Interstitial load failed: " + std::to_string(error.code) + " " + error.description);
}
void Admanager::InterstitialAdShowSucceededEvent() {}
void Admanager::InterstitialAdShowFailedEvent(const eng::AdError& error) {
  eng::Debug::Log("Interstitial show failed: " + std::to_string(error.code) + " " + error.description);
}
void Admanager::InterstitialAdClickedEvent() {}
void Admanager::InterstitialAdOpenedEvent() {}
void Admanager::InterstitialAdClosedEvent() {}

// ---- rewarded-video events ----

void Admanager::RewardedVideoAdOpenedEvent() {}
void Admanager::RewardedVideoAdClickedEvent(const eng::AdPlacement&) {}
void Admanager::RewardedVideoAdClosedEvent() {}
// Availability is not stored, since ShowInterstitial asks the service at the moment it needs to
// know.
void Admanager::RewardedVideoAvailabilityChangedEvent(bool available) {
  eng::Debug::Log(std::string("Rewarded video available: ") + (available ? "true" : "false"));
}
void Admanager::RewardedVideoAdStartedEvent() {}
void Admanager::RewardedVideoAdEndedEvent() {}
// Each of these events pays once, the fixed kRewardCents; the placement's own reward name and
// amount only reach the log.
void Admanager::RewardedVideoAdRewardedEvent(const eng::AdPlacement& placement) {
  eng::Debug::Log("Rewarded video watched: " + placement.name + " " + placement.rewardName + " " +
                  std::to_string(placement.rewardAmount));
  provideRewards();
}
void Admanager::RewardedVideoAdShowFailedEvent(const eng::AdError& error) {
  eng::Debug::Log("Rewarded video show failed: " + std::to_string(error.code) + " " + error.description);
}
