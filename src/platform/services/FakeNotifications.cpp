/*
 * Keeps notifications in plain lists instead of showing them. A sent one waits in pending if its
 * channel is registered, otherwise it lands in dropped; FireDue moves it to displayed once the
 * caller's clock reaches its time. Channels must therefore be registered before sending.
 */
#include "platform/services/FakeNotifications.h"

#include <algorithm>

namespace eng {

void FakeNotifications::RegisterChannel(const NotificationChannel& channel) {
  ++registerCalls;
  for (NotificationChannel& c : channels)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels.push_back(channel);
}

int32_t FakeNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  // The id is taken even when the notification is dropped.
  const int32_t id = nextId_++;
  (Channel(channelId) ? pending : dropped).push_back(Entry{id, channelId, notification});
  return id;
}

void FakeNotifications::CancelScheduledNotification(int32_t id) {
  // Recorded even if nothing pending has this id.
  cancelledIds.push_back(id);
  std::erase_if(pending, [id](const Entry& e) { return e.id == id; });
}

void FakeNotifications::CancelAllScheduledNotifications() {
  ++cancelAllScheduledCalls;
  pending.clear();
}

void FakeNotifications::CancelAllDisplayedNotifications() {
  ++cancelAllDisplayedCalls;
  displayed.clear();
}

void FakeNotifications::FireDue(uint64_t nowTicks) {
  std::vector<Entry> due, later;
  for (Entry& e : pending) (e.notification.fireTime <= nowTicks ? due : later).push_back(std::move(e));
  pending = std::move(later);
  // Stable, so equal times keep their sending order: pending times 30, 10, 50 at now 30 display
  // 10, 30 and leave 50.
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  for (Entry& e : due) displayed.push_back(std::move(e));
}

const NotificationChannel* FakeNotifications::Channel(const std::string& id) const {
  for (const NotificationChannel& c : channels)
    if (c.id == id) return &c;
  return nullptr;
}

// The pointer is into pending, so sending, cancelling or firing can invalidate it.
const FakeNotifications::Entry* FakeNotifications::Pending(int32_t id) const {
  for (const Entry& e : pending)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace eng
