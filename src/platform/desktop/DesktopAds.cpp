/*
 * Imitates an ad service on game time: Tick compares stored moments with the clock and turns those
 * that are due into events. interstitialDue_ and videoChange_ hold such moments in seconds,
 * negative when nothing is scheduled. A Show method either raises a failure or opens the overlay
 * and raises the opening events. The countdown, Finish and Abandon all lead to End, which resets
 * the state before it raises the closing events.
 */
#include "platform/desktop/DesktopAds.h"

#include <algorithm>
#include <cmath>

#include "platform/DebugLog.h"
#include "platform/World.h"

namespace desktop {

namespace {
const eng::AdPlacement kPlacement{"DefaultRewardedVideo", "Credits", 10};
const eng::Color kTitle = eng::Color::Rgb255(255, 214, 92);
const eng::Color kBody = eng::Color::Rgb255(255, 246, 224);
}  // namespace

DesktopAds::DesktopAds(eng::World& world, OverlayStyle style, Timing timing)
    : world_(world), style_(std::move(style)), timing_(timing), tick_(world, this) {}

DesktopAds::~DesktopAds() {
  // Takes the layer down without closing events or a reward.
  if (overlay_) overlay_->Close();
}

double DesktopAds::Now() const { return double(world_.nowMicros()) / 1e6; }

void DesktopAds::Init(const std::string& appKey) {
  appKey_ = appKey;
  // A repeated call replaces the key but does not restart the wait for the first video.
  if (started_) return;
  started_ = true;
  eng::Debug::Log("Ads (desktop): started with app key " + appKey);
  videoChange_ = Now() + timing_.firstVideo;
}

void DesktopAds::ValidateIntegration() {
  eng::Debug::Log("Ads (desktop): integration checked, one network: the desktop stand-in");
}

void DesktopAds::OnApplicationPause(bool paused) { paused_ = paused; }

void DesktopAds::LoadInterstitial() {
  // Repeated requests do not push back a load already in flight.
  if (interstitialReady_ || interstitialDue_ >= 0) return;
  interstitialDue_ = Now() + timing_.interstitialLoad;
}

void DesktopAds::SetInterstitialReady(bool ready) {
  interstitialDue_ = -1;
  const bool was = interstitialReady_;
  interstitialReady_ = ready;
  // Raised after the state is set, so a listener can show the ad straight away.
  if (ready && !was) OnInterstitialAdReady.Raise();
}

void DesktopAds::SetVideoMode(VideoMode mode) {
  videoMode_ = mode;
  // On and Off hold until the mode changes, since Tick flips availability only in Auto. Returning
  // to Auto starts a full wait: by default 120 seconds with a video at hand, 12 without.
  if (mode == VideoMode::On) SetVideoAvailable(true);
  else if (mode == VideoMode::Off) SetVideoAvailable(false);
  else videoChange_ = Now() + (videoAvailable_ ? timing_.videoKept : timing_.videoReload);
}

void DesktopAds::SetVideoAvailable(bool available) {
  if (available == videoAvailable_) return;
  videoAvailable_ = available;
  OnRewardedVideoAvailabilityChanged.Raise(available);
}

void DesktopAds::ShowInterstitial() {
  if (showing_ != Showing::None) {
    OnInterstitialAdShowFailed.Raise(eng::AdError{520, "Another ad is showing"});
    return;
  }
  if (!interstitialReady_) {
    OnInterstitialAdShowFailed.Raise(eng::AdError{509, "No interstitial ready"});
    return;
  }
  // One load serves one show; the next needs another LoadInterstitial.
  interstitialReady_ = false;
  OpenOverlay(Showing::Interstitial);
  OnInterstitialAdOpened.Raise();
  OnInterstitialAdShowSucceeded.Raise();
}

void DesktopAds::ShowRewardedVideo() {
  if (showing_ != Showing::None) {
    OnRewardedVideoAdShowFailed.Raise(eng::AdError{520, "Another ad is showing"});
    return;
  }
  if (!videoAvailable_) {
    OnRewardedVideoAdShowFailed.Raise(eng::AdError{509, "No rewarded video available"});
    return;
  }
  OpenOverlay(Showing::RewardedVideo);
  OnRewardedVideoAdOpened.Raise();
  OnRewardedVideoAdStarted.Raise();
  // This video is used up; in Auto a fresh one loads after it has closed.
  if (videoMode_ != VideoMode::On) SetVideoAvailable(false);
  // No flip is scheduled during the show; in Auto, End sets the next one.
  videoChange_ = -1;
}

void DesktopAds::OpenOverlay(Showing kind) {
  showing_ = kind;
  const bool video = kind == Showing::RewardedVideo;
  showEnds_ = Now() + (video ? timing_.videoLength : timing_.interstitialLength);
  overlay_ = std::make_unique<Overlay>(world_, kOverlayName, style_);
  overlay_->AddText("Title", video ? "REWARDED VIDEO" : "ADVERTISEMENT", {0, 230}, {1000, 80}, 56, kTitle);
  overlay_->AddText("Body", video ? "Watch to the end for your free coins" : "A short word from our sponsors",
                    {0, 90}, {1000, 120}, 40, kBody);
  countdown_ = &overlay_->AddText("Countdown", "", {0, -40}, {1000, 80}, 44, kBody);
  overlay_->AddButton("CloseButton", "CLOSE", {0, -220}, false, [this] { Abandon(); });
  // Fills in the countdown at once instead of leaving it blank until the next tick.
  Tick();
}

int32_t DesktopAds::SecondsLeft() const {
  if (showing_ == Showing::None) return 0;
  // With 7.2 seconds left this gives 8, and past the end 0.
  return int32_t(std::ceil(std::max(0.0, showEnds_ - Now())));
}

void DesktopAds::Finish() {
  if (showing_ != Showing::None) End(true);
}

void DesktopAds::Abandon() {
  if (showing_ != Showing::None) End(false);
}

void DesktopAds::End(bool watchedToEnd) {
  const Showing was = showing_;
  // Cleared before any event, so a listener may show another ad from inside the closing events.
  showing_ = Showing::None;
  if (overlay_) overlay_->Close();
  overlay_.reset();
  countdown_ = nullptr;
  if (was == Showing::Interstitial) {
    OnInterstitialAdClosed.Raise();
    return;
  }
  if (videoMode_ == VideoMode::Auto) videoChange_ = Now() + timing_.videoReload;
  OnRewardedVideoAdEnded.Raise();
  // The reward comes between Ended and Closed, so by Closed a listener knows whether the video
  // paid.
  if (watchedToEnd) OnRewardedVideoAdRewarded.Raise(kPlacement);
  OnRewardedVideoAdClosed.Raise();
}

void DesktopAds::Tick() {
  const double now = Now();
  if (interstitialDue_ >= 0 && now >= interstitialDue_) SetInterstitialReady(true);
  // With the default timing and Init at 0, a video appears at 3 seconds, expires at 123 and is
  // replaced at 135, each at the first tick past that time.
  if (videoMode_ == VideoMode::Auto && showing_ == Showing::None && videoChange_ >= 0 && now >= videoChange_) {
    SetVideoAvailable(!videoAvailable_);
    videoChange_ = now + (videoAvailable_ ? timing_.videoKept : timing_.videoReload);
  }
  if (showing_ == Showing::None) return;
  // Moving the end by the time just passed keeps the remainder constant: with 5 seconds left, 5
  // stay left.
  if (paused_) {
    // The ad waits while the app is away.
    showEnds_ += double(world_.deltaTime());
  }
  if (now >= showEnds_) {
    End(true);
    return;
  }
  if (countdown_) {
    const int32_t left = SecondsLeft();
    // SetText ignores an unchanged text, so the text's version rises only when the shown second
    // changes, not on each tick.
    countdown_->SetText(std::string(showing_ == Showing::RewardedVideo ? "Reward in " : "Closes in ") +
                        std::to_string(left) + (left == 1 ? " second" : " seconds"));
  }
}

}  // namespace desktop
