#pragma once
// The ad controller: the app's one contact with the ad mediation service. Starts the service
// once per launch with the app key, keeps an interstitial loaded, shows a rewarded video when a
// screen asks for an ad and pays 0.1 (10 table credits) for a video watched to the end. Kept
// across scene loads; a second live controller destroys its own object. Banners do nothing.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Subscriptions.h"
#include "platform/services/AdMediation.h"

class Admanager : public eng::Component {
 public:
  static inline eng::Ref<Admanager> Instance;

  // The mediation service's app key, the same on every platform; a scene may set another.
  static constexpr const char* kDefaultAppKey = "c41e07b9d";
  static constexpr const char* kRewardMessage = "Rewarded 10 Credits.";
  static constexpr int64_t kRewardCents = 10;  // $0.10, ten table credits

  std::string appKey = kDefaultAppKey;

  // Shows a rewarded video when one is available; otherwise nothing.
  void ShowInterstitial();
  // Shows a loaded interstitial, then always asks for the next one.
  void showAdInterstial();
  void provideRewards();
  void RequestBanner() {}
  void HideBanner() {}
  void ShowBanner() {}
  void PreloadVideo() {}

  // Reward entry points for further ad services' plug-ins (nothing in the app calls them).
  void OnZoneRewardGranted(const std::string& zoneId, bool success, const std::string& rewardName, int32_t amount);
  void OnAdServiceEvent(const std::string& eventText);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  const char* TypeName() const override { return "Admanager"; }

 private:
  eng::AdMediation* Service() const;
  void PayReward();

  // Interstitial events: the app acts on none of them.
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const eng::AdError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const eng::AdError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  // Rewarded-video events: only "rewarded" pays.
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClickedEvent(const eng::AdPlacement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const eng::AdPlacement& placement);
  void RewardedVideoAdShowFailedEvent(const eng::AdError& error);

  // The service the handlers were added to, so they come off the same one.
  eng::AdMediation* interstitialHooked_ = nullptr;
  eng::AdMediation* rewardedHooked_ = nullptr;
  eng::Subscriptions interstitialSubs_;  // while enabled
  eng::Subscriptions rewardedSubs_;      // from Start to OnDestroy
};
