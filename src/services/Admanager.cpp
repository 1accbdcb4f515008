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
  if (!eng::ClaimInstance(Instance, *this)) return;
  // The table's lobby button asks for an interstitial without knowing this controller.
  AdRequests::showAdInterstial = [] {
    if (Admanager::Instance) Admanager::Instance->showAdInterstial();
  };
  if (eng::AdMediation* ads = Service()) {
    ads->Init(appKey);
    ads->ValidateIntegration();
  } else {
    eng::Debug::LogWarning("Admanager: no ad mediation service on this platform");
  }
}

void Admanager::OnEnable() {
  eng::AdMediation* ads = Service();
  if (!ads || interstitialHooked_) return;
  ads->OnInterstitialAdReady.Add(this, &Admanager::InterstitialAdReadyEvent);
  ads->OnInterstitialAdLoadFailed.Add(this, &Admanager::InterstitialAdLoadFailedEvent);
  ads->OnInterstitialAdShowSucceeded.Add(this, &Admanager::InterstitialAdShowSucceededEvent);
  ads->OnInterstitialAdShowFailed.Add(this, &Admanager::InterstitialAdShowFailedEvent);
  ads->OnInterstitialAdClicked.Add(this, &Admanager::InterstitialAdClickedEvent);
  ads->OnInterstitialAdOpened.Add(this, &Admanager::InterstitialAdOpenedEvent);
  ads->OnInterstitialAdClosed.Add(this, &Admanager::InterstitialAdClosedEvent);
  interstitialHooked_ = ads;
}

void Admanager::OnDisable() {
  eng::AdMediation* ads = interstitialHooked_;
  interstitialHooked_ = nullptr;
  // A service replaced meanwhile took our handlers with it.
  if (!ads || ads != Service()) return;
  ads->OnInterstitialAdReady.Remove(this, &Admanager::InterstitialAdReadyEvent);
  ads->OnInterstitialAdLoadFailed.Remove(this, &Admanager::InterstitialAdLoadFailedEvent);
  ads->OnInterstitialAdShowSucceeded.Remove(this, &Admanager::InterstitialAdShowSucceededEvent);
  ads->OnInterstitialAdShowFailed.Remove(this, &Admanager::InterstitialAdShowFailedEvent);
  ads->OnInterstitialAdClicked.Remove(this, &Admanager::InterstitialAdClickedEvent);
  ads->OnInterstitialAdOpened.Remove(this, &Admanager::InterstitialAdOpenedEvent);
  ads->OnInterstitialAdClosed.Remove(this, &Admanager::InterstitialAdClosedEvent);
}

void Admanager::Start() {
  eng::AdMediation* ads = Service();
  if (!ads) return;
  ads->OnRewardedVideoAdOpened.Add(this, &Admanager::RewardedVideoAdOpenedEvent);
  ads->OnRewardedVideoAdClicked.Add(this, &Admanager::RewardedVideoAdClickedEvent);
  ads->OnRewardedVideoAdClosed.Add(this, &Admanager::RewardedVideoAdClosedEvent);
  ads->OnRewardedVideoAvailabilityChanged.Add(this, &Admanager::RewardedVideoAvailabilityChangedEvent);
  ads->OnRewardedVideoAdStarted.Add(this, &Admanager::RewardedVideoAdStartedEvent);
  ads->OnRewardedVideoAdEnded.Add(this, &Admanager::RewardedVideoAdEndedEvent);
  ads->OnRewardedVideoAdRewarded.Add(this, &Admanager::RewardedVideoAdRewardedEvent);
  ads->OnRewardedVideoAdShowFailed.Add(this, &Admanager::RewardedVideoAdShowFailedEvent);
  rewardedHooked_ = ads;
  ads->LoadInterstitial();
}

void Admanager::OnDestroy() {
  // The rewarded-video handlers stay for the controller's whole life; they must not outlive it.
  eng::AdMediation* ads = rewardedHooked_;
  rewardedHooked_ = nullptr;
  if (!ads || ads != Service()) return;
  ads->OnRewardedVideoAdOpened.Remove(this, &Admanager::RewardedVideoAdOpenedEvent);
  ads->OnRewardedVideoAdClicked.Remove(this, &Admanager::RewardedVideoAdClickedEvent);
  ads->OnRewardedVideoAdClosed.Remove(this, &Admanager::RewardedVideoAdClosedEvent);
  ads->OnRewardedVideoAvailabilityChanged.Remove(this, &Admanager::RewardedVideoAvailabilityChangedEvent);
  ads->OnRewardedVideoAdStarted.Remove(this, &Admanager::RewardedVideoAdStartedEvent);
  ads->OnRewardedVideoAdEnded.Remove(this, &Admanager::RewardedVideoAdEndedEvent);
  ads->OnRewardedVideoAdRewarded.Remove(this, &Admanager::RewardedVideoAdRewardedEvent);
  ads->OnRewardedVideoAdShowFailed.Remove(this, &Admanager::RewardedVideoAdShowFailedEvent);
}

void Admanager::OnApplicationPause(bool paused) {
  if (eng::AdMediation* ads = Service()) ads->OnApplicationPause(paused);
}

void Admanager::ShowInterstitial() {
  eng::AdMediation* ads = Service();
  if (ads && ads->IsRewardedVideoAvailable()) ads->ShowRewardedVideo();
}

void Admanager::showAdInterstial() {
  eng::AdMediation* ads = Service();
  if (!ads) return;
  if (ads->IsInterstitialReady()) ads->ShowInterstitial();
  ads->LoadInterstitial();
}

void Admanager::provideRewards() { PayReward(); }

void Admanager::PayReward() {
  if (GameStateManager::Instance) GameStateManager::Instance->AddCents(kRewardCents);
  if (AudioController::Instance) AudioController::Instance->UnPauseAllAudios();
  if (GameScreen* screen = GameScreen::Showing()) screen->ShowAlert(kRewardMessage);
}

void Admanager::OnZoneRewardGranted(const std::string& zoneId, bool success, const std::string& rewardName,
                                    int32_t amount) {
  eng::Debug::Log("Zone reward " + zoneId + " " + rewardName + " " + std::to_string(amount) +
                  (success ? " granted" : " refused"));
  if (success) provideRewards();
}

void Admanager::OnAdServiceEvent(const std::string& eventText) {
  if (eventText == "REWARDAPPROVED") PayReward();
}

// ---- interstitial events ----

void Admanager::InterstitialAdReadyEvent() {}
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
void Admanager::RewardedVideoAvailabilityChangedEvent(bool available) {
  eng::Debug::Log(std::string("Rewarded video available: ") + (available ? "true" : "false"));
}
void Admanager::RewardedVideoAdStartedEvent() {}
void Admanager::RewardedVideoAdEndedEvent() {}
void Admanager::RewardedVideoAdRewardedEvent(const eng::AdPlacement& placement) {
  eng::Debug::Log("Rewarded video watched: " + placement.name + " " + placement.rewardName + " " +
                  std::to_string(placement.rewardAmount));
  provideRewards();
}
void Admanager::RewardedVideoAdShowFailedEvent(const eng::AdError& error) {
  eng::Debug::Log("Rewarded video show failed: " + std::to_string(error.code) + " " + error.description);
}
