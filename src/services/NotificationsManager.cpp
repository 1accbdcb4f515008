/*
 * Schedules reminders when the app is paused and withdraws them when it resumes, so they reach
 * only a player who stays away. Each pause sends four reminders, or five while the bonus timer is
 * still counting.
 */
#include "services/NotificationsManager.h"

#include <vector>

#include "economy/Timer.h"
#include "platform/GameObject.h"
#include "platform/Rng.h"
#include "platform/World.h"

void NotificationsManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  localNotificationWrapper = std::make_unique<LocalNotificationManager::LocalNotificationWrapper>(
      "channelId", "Default ChannelName", "Channel Description", world());
}

// Fractions are cut off, so 90.9 becomes 90 seconds. NaN fails both comparisons below and becomes
// 0.
void NotificationsManager::DoNotification(const std::string& title, const std::string& desc, float duration) {
  if (!localNotificationWrapper) return;
  // Saturate rather than overflow on absurd delays.
  const int32_t seconds = duration >= 2147483648.0f ? INT32_MAX : duration > -2147483648.0f ? int32_t(duration) : 0;
  localNotificationWrapper->SetNotification(title, desc, seconds);
}

void NotificationsManager::OnApplicationPause(bool paused) {
  if (!localNotificationWrapper) return;
  if (!paused) {
    // Pending reminders are cancelled as well as shown ones, so the next pause starts from an
    // empty schedule instead of adding to the old one.
    localNotificationWrapper->CancelAllNotification();
    localNotificationWrapper->RemoveAllDisplayedNotifications();
    return;
  }
  // With 300 seconds left the reminder fires in 300 seconds; below 1 there is no wait left to
  // announce.
  if (Timer::Instance && Timer::Instance->timeLeftForBonus >= 1)
    DoNotification(kTitle, kBonusReady, float(Timer::Instance->timeLeftForBonus));
  DoNotification(kTitle, kStoreCoins, kTwoDays);
  DoNotification(kTitle, kStoreBonus, kThreeDays);
  DoNotification(kTitle, kBonusReady, kFourHours);
  const std::vector<std::string> texts(kInvitations.begin(), kInvitations.end());
  // One invitation is drawn at random on each pause.
  DoNotification(kTitle, texts[size_t(eng::Random::Cosmetic().Range(0, int32_t(texts.size())))], kOneDay);
}
