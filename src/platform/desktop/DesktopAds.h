#pragma once
// The desktop stand-in for the ad mediation service. Interstitials become ready a moment after a
// load request; rewarded videos come and go by themselves (a fresh one takes a while to load
// after each show). Showing either puts a full-screen layer with a countdown over the game
// ("AdOverlay", with "AdOverlay/CloseButton" to abandon it); when the countdown ends the ad
// closes by itself, and a rewarded video that ran to its end pays. Events come on the frame
// thread as the real service raises them. Times are game time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/desktop/Overlay.h"
#include "platform/desktop/ServiceHost.h"
#include "platform/services/AdMediation.h"

namespace eng {
class World;
}

namespace desktop {

class DesktopAds : public eng::AdMediation, private Ticking {
 public:
  static constexpr const char* kOverlayName = "AdOverlay";

  struct Timing {
    float interstitialLoad = 1.5f;  // load request to ready
    float firstVideo = 3.0f;        // start of the service to the first rewarded video
    float videoKept = 120.0f;       // an unwatched video expires after this long...
    float videoReload = 12.0f;      // ...and the next one (also after a show) takes this long
    float interstitialLength = 5.0f;
    float videoLength = 8.0f;
  };
  // Availability of rewarded videos: by themselves, or held on or off (driver, tests).
  enum class VideoMode { Auto, On, Off };
  enum class Showing { None, Interstitial, RewardedVideo };

  DesktopAds(eng::World& world, OverlayStyle style, Timing timing);
  DesktopAds(eng::World& world, OverlayStyle style) : DesktopAds(world, std::move(style), Timing()) {}
  ~DesktopAds() override;

  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void OnApplicationPause(bool paused) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return videoAvailable_; }
  void ShowRewardedVideo() override;

  // ---- control ----
  void SetVideoMode(VideoMode mode);
  VideoMode videoMode() const { return videoMode_; }
  // An interstitial is loaded now (raising OnInterstitialAdReady), or none is (a pending load
  // is dropped).
  void SetInterstitialReady(bool ready);
  Showing showing() const { return showing_; }
  // Whole seconds the shown ad still runs (rounded up); 0 when none is shown.
  int32_t SecondsLeft() const;
  // The shown ad runs to its end at once; a rewarded video pays.
  void Finish();
  // The player closes the shown ad before its end; a rewarded video does not pay.
  void Abandon();
  const std::string& appKey() const { return appKey_; }

 private:
  void Tick() override;
  void SetVideoAvailable(bool available);
  void OpenOverlay(Showing kind);
  void End(bool watchedToEnd);
  double Now() const;

  eng::World& world_;
  OverlayStyle style_;
  Timing timing_;
  TickRegistration tick_;
  std::string appKey_;
  bool started_ = false;
  bool paused_ = false;
  bool interstitialReady_ = false;
  double interstitialDue_ = -1;  // a load in flight finishes then
  bool videoAvailable_ = false;
  double videoChange_ = -1;      // Auto: when availability next flips
  VideoMode videoMode_ = VideoMode::Auto;
  Showing showing_ = Showing::None;
  double showEnds_ = 0;
  std::unique_ptr<Overlay> overlay_;
  eng::Ref<eng::Text> countdown_;
};

}  // namespace desktop
