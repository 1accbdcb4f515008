#pragma once
// The local notification service: notifications the device shows at a set wall-clock time, even
// while the game is closed, sent on a channel the app registers first (the Android model). One
// per game, handed to the World (World::Provide/Get); called on the frame thread.
#include <cstdint>
#include <string>

namespace eng {

// How insistently a channel's notifications are shown; the values are Android's.
enum class NotificationImportance : int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;  // app icon resource names
  std::string largeIcon;
  uint64_t fireTime = 0;  // local wall-clock ticks (100 ns since 0001-01-01), as eng::Clock gives
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Creates the channel, or updates the texts of one with the same id.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification on a registered channel; returns its id (unique for this launch).
  virtual int32_t SendNotification(const Notification& notification, const std::string& channelId) = 0;
  // Withdraws a scheduled notification that has not fired yet; unknown ids are ignored.
  virtual void CancelScheduledNotification(int32_t id) = 0;
  // Withdraws every scheduled notification of the app that has not fired yet.
  virtual void CancelAllScheduledNotifications() = 0;
  // Removes every notification of the app that is on display.
  virtual void CancelAllDisplayedNotifications() = 0;
};

}  // namespace eng
