/*
 * Holds sent notifications in a pending list until their fire time, then logs them and may start a
 * notifier process for each. Sending just queues; Tick, called through tick_, moves due entries
 * from pending_ to displayed_ and passes them to Show. Show leaves the started process in
 * children_, and later ticks collect it through Reap. A channel has to be registered before
 * anything is sent on it.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/DebugLog.h"
#include "platform/World.h"

extern char** environ;

namespace desktop {

DesktopNotifications::DesktopNotifications(eng::World& world, bool desktopPopups)
    : world_(world), popups_(desktopPopups), notifier_(desktopPopups ? FindNotifier() : ""), tick_(world, this) {}

std::string DesktopNotifications::FindNotifier() {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/notify-send";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

void DesktopNotifications::RegisterChannel(const eng::NotificationChannel& channel) {
  for (eng::NotificationChannel& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

int32_t DesktopNotifications::SendNotification(const eng::Notification& notification, const std::string& channelId) {
  // The number is used up even when the notification is dropped below: a first send on an unknown
  // channel returns 1, which matches nothing to cancel, and the next send returns 2.
  const int32_t id = nextId_++;
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const eng::NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    eng::Debug::LogWarning("Notifications (desktop): channel '" + channelId + "' is not registered; dropped \"" +
                           notification.text + "\"");
    return id;
  }
  pending_.push_back(Entry{id, channelId, notification});
  return id;
}

void DesktopNotifications::CancelScheduledNotification(int32_t id) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; }),
                 pending_.end());
}

void DesktopNotifications::CancelAllScheduledNotifications() { pending_.clear(); }

void DesktopNotifications::CancelAllDisplayedNotifications() { displayed_.clear(); }

void DesktopNotifications::Tick() {
  // Comes before the early returns, so finished children are collected even when nothing is
  // scheduled any more.
  if (!children_.empty()) Reap();
  if (pending_.empty()) return;
  const uint64_t now = world_.clock().NowTicks();
  // Earliest first; equal times in sending order.
  std::vector<Entry> due;
  for (const Entry& e : pending_)
    if (e.notification.fireTime <= now) due.push_back(e);
  if (due.empty()) return;
  // Fire times 50, 20, 50 come out as 20, then the two 50s as they were sent.
  std::stable_sort(due.begin(), due.end(),
                   [](const Entry& a, const Entry& b) { return a.notification.fireTime < b.notification.fireTime; });
  // Uses the same now as the copy above; a second clock reading could erase an entry that was not
  // copied to due.
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [now](const Entry& e) { return e.notification.fireTime <= now; }),
                 pending_.end());
  for (const Entry& e : due) {
    displayed_.push_back(e);
    Show(e);
  }
}

void DesktopNotifications::Show(const Entry& e) {
  eng::Debug::Log("Notification shown: " + e.notification.title + ": " + e.notification.text);
  if (!popups_ || notifier_.empty()) return;
  // argv will point into these strings, so args has to stay alive and unchanged until posix_spawn
  // returns.
  std::vector<std::string> args = {notifier_, "--app-name=" + e.notification.title, e.notification.title,
                                   e.notification.text};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, notifier_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    eng::Debug::LogWarning("Notifications (desktop): could not start " + notifier_);
    return;
  }
  // Never wait on it here (without a notification daemon it can hang): reaped by later ticks.
  children_.push_back(pid);
}

// With WNOHANG, waitpid returns 0 for a child still running, which stays listed. Its own pid means
// it has ended, and an error such as ECHILD that there is nothing to wait for; both are dropped.
// EINTR keeps it for the next tick.
void DesktopNotifications::Reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   const pid_t r = waitpid(pid, &status, WNOHANG);
                                   return r == pid || (r < 0 && errno != EINTR);
                                 }),
                  children_.end());
}

}  // namespace desktop
