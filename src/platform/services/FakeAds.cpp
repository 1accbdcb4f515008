/*
 * Plays both ad kinds from flags a test sets. Requests are logged in calls before anything else
 * happens, while the script methods change flags or raise events and log nothing. A show checks
 * that the screen is free, then that an ad is there, marks it showing and raises the opening
 * events; the matching Finish call ends it. Flags change before the events they cause, so a
 * handler that queries the service sees the new state.
 */
#include "platform/services/FakeAds.h"

#include <algorithm>

namespace eng {

void FakeAds::Init(const std::string& appKey) {
  appKey_ = appKey;
  calls.push_back("init " + appKey);
}

void FakeAds::ValidateIntegration() { calls.push_back("validate integration"); }

void FakeAds::OnApplicationPause(bool paused) {
  paused_ = paused;
  calls.push_back(paused ? "pause true" : "pause false");
}

void FakeAds::LoadInterstitial() {
  calls.push_back("load interstitial");
  if (fillOnLoad) SetInterstitialReady(true);
}

void FakeAds::ShowInterstitial() {
  calls.push_back("show interstitial");
  // An ad of either kind blocks both. Checked before readiness, so a refused show leaves a loaded
  // interstitial for the next try.
  if (interstitialShowing_ || rewardedShowing_) {
    OnInterstitialAdShowFailed.Raise(AdError{520, "Another ad is showing"});
    return;
  }
  if (!interstitialReady_) {
    OnInterstitialAdShowFailed.Raise(AdError{509, "No interstitial ready"});
    return;
  }
  // Used up before the events, so an interstitial that a handler loads during them is kept.
  interstitialReady_ = false;
  interstitialShowing_ = true;
  OnInterstitialAdOpened.Raise();
  OnInterstitialAdShowSucceeded.Raise();
  if (playThrough) FinishInterstitial();
}

void FakeAds::ShowRewardedVideo() {
  calls.push_back("show rewarded video");
  if (interstitialShowing_ || rewardedShowing_) {
    OnRewardedVideoAdShowFailed.Raise(AdError{520, "Another ad is showing"});
    return;
  }
  if (!rewardedAvailable_) {
    OnRewardedVideoAdShowFailed.Raise(AdError{509, "No rewarded video available"});
    return;
  }
  rewardedShowing_ = true;
  OnRewardedVideoAdOpened.Raise();
  OnRewardedVideoAdStarted.Raise();
  if (playThrough) FinishRewardedVideo(true);
}

// Matches the whole entry: "pause" counts nothing, "pause true" does.
int FakeAds::Count(const std::string& call) const {
  return int(std::count(calls.begin(), calls.end(), call));
}

void FakeAds::SetInterstitialReady(bool ready) {
  interstitialReady_ = ready;
  if (ready) OnInterstitialAdReady.Raise();
}

void FakeAds::FailInterstitialLoad(const AdError& error) {
  interstitialReady_ = false;
  OnInterstitialAdLoadFailed.Raise(error);
}

void FakeAds::SetRewardedVideoAvailable(bool available) {
  if (available == rewardedAvailable_) return;
  rewardedAvailable_ = available;
  OnRewardedVideoAvailabilityChanged.Raise(available);
}

void FakeAds::ClickInterstitial() {
  if (interstitialShowing_) OnInterstitialAdClicked.Raise();
}

void FakeAds::ClickRewardedVideo() {
  if (rewardedShowing_) OnRewardedVideoAdClicked.Raise(placement);
}

void FakeAds::FinishInterstitial() {
  if (!interstitialShowing_) return;
  interstitialShowing_ = false;
  OnInterstitialAdClosed.Raise();
}

void FakeAds::FinishRewardedVideo(bool watchedToEnd) {
  if (!rewardedShowing_) return;
  // Cleared first, so a handler that calls this again returns at once and the reward is not paid
  // twice.
  rewardedShowing_ = false;
  OnRewardedVideoAdEnded.Raise();
  if (watchedToEnd) OnRewardedVideoAdRewarded.Raise(placement);
  OnRewardedVideoAdClosed.Raise();
}

}  // namespace eng
