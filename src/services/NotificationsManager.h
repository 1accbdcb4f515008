#pragma once
// The reminder scheduler: when the app goes to the background it schedules the free bonus,
// store and play reminders; when it comes back it removes every pending and displayed one.
// Kept across scene loads, with no duplicate check: it belongs to a scene the app loads once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "services/LocalNotificationWrapper.h"

class NotificationsManager : public eng::Component {
 public:
  static constexpr const char* kTitle = "Keno";
  static constexpr const char* kBonusReady = "Your free bonus is ready ";
  static constexpr const char* kStoreCoins = "Get free coins from the store ";
  static constexpr const char* kStoreBonus = "More bonus free coins in the store now ";
  static constexpr float kTwoDays = 172800, kThreeDays = 259200, kFourHours = 14400, kOneDay = 86400;
  // One of these, picked at random, after a day.
  static constexpr std::array<const char*, 5> kInvitations = {
      "Test your luck in keno", "Play a couple of quick games", "Did you try quick pick in keno? ",
      "Bonus coins will expire. Collect them", "Bet upto 10 times in max bet"};

  std::unique_ptr<LocalNotificationManager::LocalNotificationWrapper> localNotificationWrapper;

  // One notification after `duration` seconds (truncated toward zero).
  void DoNotification(const std::string& title, const std::string& desc, float duration);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  const char* TypeName() const override { return "NotificationsManager"; }
};
