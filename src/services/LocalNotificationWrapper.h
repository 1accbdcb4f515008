#pragma once
// The app's side of the device's local notifications: one channel, registered with the first
// notification of a launch, and notifications that fire a number of seconds from now. A plain
// object owned by the reminder scheduler; it reaches the notification service and the wall clock
// through the World each time, so a service installed later is the one it uses.
#include <cstdint>
#include <string>

namespace eng {
class NotificationService;
class World;
}  // namespace eng

namespace LocalNotificationManager {

class LocalNotificationWrapper {
 public:
  static constexpr const char* kSmallIcon = "push_icon";
  static constexpr const char* kLargeIcon = "title_icon";

  // Keeps the channel's identity; registers nothing yet.
  LocalNotificationWrapper(std::string channelId, std::string channelName, std::string description,
                           eng::World& world);

  bool isInitialized = false;
  int32_t notiId = 0;
  std::string ChannelId, ChannelName, Description;

  void SetNotification(const std::string& title, const std::string& body, int32_t afterSec);
  void Initialize();
  void CancelNotification();
  void CancelAllNotification();
  void RemoveAllDisplayedNotifications();
  void ClearNotificationsBadge() {}

 private:
  eng::NotificationService* Service() const;
  eng::World* world_;
};

}  // namespace LocalNotificationManager
