#pragma once
// A scripted ad mediation service for tests and the headless driver. The test decides what is
// ready or available and when ads finish; every call is recorded by name. Nothing happens by
// itself: events are raised only inside a call, synchronously.
#include <string>
#include <vector>

#include "platform/services/AdMediation.h"

namespace eng {

class FakeAds : public AdMediation {
 public:
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void OnApplicationPause(bool paused) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;

  // Every call in order: "init <key>", "validate integration", "pause true", "pause false",
  // "load interstitial", "show interstitial", "show rewarded video".
  std::vector<std::string> calls;
  // How many times `call` was made.
  int Count(const std::string& call) const;

  // ---- script ----
  // LoadInterstitial makes one ready at once (raising OnInterstitialAdReady); otherwise a load
  // stays outstanding until SetInterstitialReady or FailInterstitialLoad.
  bool fillOnLoad = false;
  // Shown ads run to their end inside the Show call; when false they stay on screen until
  // FinishInterstitial / FinishRewardedVideo.
  bool playThrough = true;
  // Reported with rewarded-video clicks and rewards.
  AdPlacement placement{"DefaultRewardedVideo", "Credits", 10};

  // An interstitial is loaded (true raises OnInterstitialAdReady) or gone.
  void SetInterstitialReady(bool ready);
  // The outstanding load fails: nothing is ready, OnInterstitialAdLoadFailed.
  void FailInterstitialLoad(const AdError& error = {509, "No fill"});
  // Availability changes; OnRewardedVideoAvailabilityChanged is raised only on a change.
  // Showing a video leaves availability as it was: the test changes it.
  void SetRewardedVideoAvailable(bool available);

  // The player taps the ad on screen.
  void ClickInterstitial();
  void ClickRewardedVideo();
  // The interstitial on screen is closed: OnInterstitialAdClosed.
  void FinishInterstitial();
  // The video on screen ends: OnRewardedVideoAdEnded, OnRewardedVideoAdRewarded when watched to
  // the end, then OnRewardedVideoAdClosed.
  void FinishRewardedVideo(bool watchedToEnd = true);

  bool interstitialShowing() const { return interstitialShowing_; }
  bool rewardedVideoShowing() const { return rewardedShowing_; }
  const std::string& appKey() const { return appKey_; }
  bool paused() const { return paused_; }

 private:
  std::string appKey_;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  bool interstitialShowing_ = false;
  bool rewardedShowing_ = false;
  bool paused_ = false;
};

}  // namespace eng
