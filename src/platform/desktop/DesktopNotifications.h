#pragma once
// The desktop stand-in for the local notification service. It keeps the registered channels and
// the scheduled notifications; one that comes due while the game still runs is shown as a
// desktop notification (through notify-send when that program is there, otherwise only in the
// debug log) and stays displayed until the app removes it. Fire times are wall-clock ticks, so
// moving the clock on brings reminders due. Like a device it drops a notification sent on a
// channel that was never registered.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/ServiceHost.h"
#include "platform/services/NotificationService.h"

namespace eng {
class World;
}

namespace desktop {

class DesktopNotifications : public eng::NotificationService, private Ticking {
 public:
  struct Entry {
    int32_t id = 0;
    std::string channelId;
    eng::Notification notification;
  };

  // `desktopPopups`: show due notifications on the desktop (notify-send), not only in the log.
  DesktopNotifications(eng::World& world, bool desktopPopups);

  void RegisterChannel(const eng::NotificationChannel& channel) override;
  int32_t SendNotification(const eng::Notification& notification, const std::string& channelId) override;
  void CancelScheduledNotification(int32_t id) override;
  void CancelAllScheduledNotifications() override;
  void CancelAllDisplayedNotifications() override;

  const std::vector<eng::NotificationChannel>& channels() const { return channels_; }
  const std::vector<Entry>& pending() const { return pending_; }      // in sending order
  const std::vector<Entry>& displayed() const { return displayed_; }  // in firing order

  // The desktop notifier program, or empty when there is none on PATH.
  static std::string FindNotifier();

 private:
  void Tick() override;
  void Show(const Entry& e);
  void Reap();

  eng::World& world_;
  bool popups_;
  std::string notifier_;
  TickRegistration tick_;
  std::vector<eng::NotificationChannel> channels_;
  std::vector<Entry> pending_;
  std::vector<Entry> displayed_;
  int32_t nextId_ = 1;
  std::vector<int> children_;  // notifier processes not yet reaped
};

}  // namespace desktop
