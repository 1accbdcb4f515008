#pragma once
// The ad mediation service: full-screen interstitials and rewarded videos from several ad
// networks behind one interface. One per game, handed to the World (World::Provide/Get).
//
// Events come on the frame thread, raised synchronously in the order handlers were added. A
// handler is added and removed as an (object, member function) pair, so an owner can subscribe
// when it is enabled and unsubscribe the same handlers when it is disabled; a handler must be
// removed before its object is destroyed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Event.h"

namespace eng {

// Where a rewarded video was shown and what the network says it pays.
struct AdPlacement {
  std::string name;
  std::string rewardName;
  int32_t rewardAmount = 0;
};

// Why an ad did not load or show.
struct AdError {
  int32_t code = 0;
  std::string description;
};

class AdMediation {
 public:
  AdMediation() = default;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;
  virtual ~AdMediation() = default;

  // ---- service ----
  // Starts the service with the app's key; once per launch.
  virtual void Init(const std::string& appKey) = 0;
  // Diagnostic check of the installed ad networks; its findings go to the debug log only.
  virtual void ValidateIntegration() = 0;
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) = 0;

  // ---- interstitials ----
  // Starts loading one; OnInterstitialAdReady or OnInterstitialAdLoadFailed follows.
  virtual void LoadInterstitial() = 0;
  // A loaded interstitial is waiting to be shown.
  virtual bool IsInterstitialReady() const = 0;
  // Shows the loaded interstitial (it is used up); with none ready, OnInterstitialAdShowFailed.
  virtual void ShowInterstitial() = 0;

  // ---- rewarded videos ----
  // A rewarded video can be shown now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows a rewarded video; with none available, OnRewardedVideoAdShowFailed.
  virtual void ShowRewardedVideo() = 0;

  // ---- interstitial events ----
  Event<> OnInterstitialAdReady;
  Event<const AdError&> OnInterstitialAdLoadFailed;
  Event<> OnInterstitialAdShowSucceeded;
  Event<const AdError&> OnInterstitialAdShowFailed;
  Event<> OnInterstitialAdClicked;
  Event<> OnInterstitialAdOpened;
  Event<> OnInterstitialAdClosed;

  // ---- rewarded-video events ----
  Event<> OnRewardedVideoAdOpened;
  Event<const AdPlacement&> OnRewardedVideoAdClicked;
  Event<> OnRewardedVideoAdClosed;
  Event<bool> OnRewardedVideoAvailabilityChanged;  // the new availability
  Event<> OnRewardedVideoAdStarted;
  Event<> OnRewardedVideoAdEnded;
  Event<const AdPlacement&> OnRewardedVideoAdRewarded;  // the video was watched far enough to pay
  Event<const AdError&> OnRewardedVideoAdShowFailed;

  // Handlers on the seven interstitial events, and on the eight rewarded-video events.
  size_t InterstitialHandlerCount() const {
    return OnInterstitialAdReady.Count() + OnInterstitialAdLoadFailed.Count() +
           OnInterstitialAdShowSucceeded.Count() + OnInterstitialAdShowFailed.Count() +
           OnInterstitialAdClicked.Count() + OnInterstitialAdOpened.Count() + OnInterstitialAdClosed.Count();
  }
  size_t RewardedVideoHandlerCount() const {
    return OnRewardedVideoAdOpened.Count() + OnRewardedVideoAdClicked.Count() +
           OnRewardedVideoAdClosed.Count() + OnRewardedVideoAvailabilityChanged.Count() +
           OnRewardedVideoAdStarted.Count() + OnRewardedVideoAdEnded.Count() +
           OnRewardedVideoAdRewarded.Count() + OnRewardedVideoAdShowFailed.Count();
  }
};

}  // namespace eng
