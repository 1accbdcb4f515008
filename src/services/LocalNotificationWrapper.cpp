/*
 * Turns a title, a text and a delay into a scheduled device notification on one channel.
 * SetNotification registers the channel when needed, fills in the notification and sends it; the
 * cancel methods pass straight to the service. Without a service, each call does nothing.
 */
#include "services/LocalNotificationWrapper.h"

#include <utility>

#include "platform/World.h"
#include "platform/services/NotificationService.h"

namespace LocalNotificationManager {

LocalNotificationWrapper::LocalNotificationWrapper(std::string channelId, std::string channelName,
                                                   std::string description, eng::World& world)
    : ChannelId(std::move(channelId)),
      ChannelName(std::move(channelName)),
      Description(std::move(description)),
      world_(&world) {}

eng::NotificationService* LocalNotificationWrapper::Service() const {
  return world_->Get<eng::NotificationService>();
}

void LocalNotificationWrapper::Initialize() {
  if (isInitialized) return;
  eng::NotificationService* service = Service();
  // isInitialized stays false here, so a later SetNotification tries the registration again.
  if (!service) return;
  service->RegisterChannel({ChannelId, ChannelName, Description, eng::NotificationImportance::High});
  isInitialized = true;
}

void LocalNotificationWrapper::SetNotification(const std::string& title, const std::string& body, int32_t afterSec) {
  // The channel must be registered before a notification is sent to it; after the first success
  // this call returns at once.
  Initialize();
  eng::NotificationService* service = Service();
  if (!service) return;
  eng::Notification n;
  n.title = title;
  n.text = body;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  // The delay becomes an absolute time: 14400 means four hours after the current clock reading.
  n.fireTime = eng::Clock::AddSeconds(world_->clock().NowTicks(), double(afterSec));
  // Each send overwrites notiId, so CancelNotification reaches only the latest one; earlier ones
  // need CancelAllNotification.
  notiId = service->SendNotification(n, ChannelId);
}

void LocalNotificationWrapper::CancelNotification() {
  if (eng::NotificationService* service = Service()) service->CancelScheduledNotification(notiId);
}

void LocalNotificationWrapper::CancelAllNotification() {
  if (eng::NotificationService* service = Service()) service->CancelAllScheduledNotifications();
}

void LocalNotificationWrapper::RemoveAllDisplayedNotifications() {
  if (eng::NotificationService* service = Service()) service->CancelAllDisplayedNotifications();
}

}  // namespace LocalNotificationManager
