#pragma once
// A recording notification service for tests and the headless driver: it keeps the channels,
// the scheduled and the displayed notifications, and fires scheduled ones only when the test
// moves time on with FireDue. Like the device, it drops a notification sent on a channel that
// was never registered.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/NotificationService.h"

namespace eng {

class FakeNotifications : public NotificationService {
 public:
  struct Entry {
    int32_t id = 0;
    std::string channelId;
    Notification notification;
  };

  void RegisterChannel(const NotificationChannel& channel) override;
  int32_t SendNotification(const Notification& notification, const std::string& channelId) override;
  void CancelScheduledNotification(int32_t id) override;
  void CancelAllScheduledNotifications() override;
  void CancelAllDisplayedNotifications() override;

  // Moves every scheduled notification due at or before `nowTicks` to the display, earliest
  // first (ties in sending order).
  void FireDue(uint64_t nowTicks);

  // The registered channel with this id; null when none.
  const NotificationChannel* Channel(const std::string& id) const;
  // The scheduled notification with this id; null when none.
  const Entry* Pending(int32_t id) const;

  std::vector<NotificationChannel> channels;  // in registration order, one per id
  int registerCalls = 0;
  std::vector<Entry> pending;    // scheduled, not fired, in sending order
  std::vector<Entry> displayed;  // fired and on display, in firing order
  std::vector<Entry> dropped;    // sent on an unregistered channel
  std::vector<int32_t> cancelledIds;  // every CancelScheduledNotification argument
  int cancelAllScheduledCalls = 0;
  int cancelAllDisplayedCalls = 0;

 private:
  int32_t nextId_ = 1;
};

}  // namespace eng
