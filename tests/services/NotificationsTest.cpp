// The reminder scheduler against the recording notification service: what going to the
// background schedules, what coming back removes, the channel, and the random invitation.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/Timer.h"
#include "lobby/LobbyFixture.h"
#include "platform/Rng.h"
#include "services/NotificationsManager.h"

namespace {

using lobby_test::LobbyFixture;

constexpr uint64_t kSecond = eng::Clock::kTicksPerSecond;

class Reminders : public LobbyFixture {
 protected:
  struct Seen {
    std::string text;
    uint64_t after;  // whole seconds from the pause
  };
  // Sends the game to the background and returns what is pending, in the order of scheduling. The
  // time is read before the pause, since the delays are measured from it. Nothing is cleared
  // first, so a second call without a resume would also return the earlier reminders.
  std::vector<Seen> Pause() {
    const uint64_t at = Now();
    world->Pause(true);
    std::vector<Seen> out;
    for (const auto& e : Notes().pending) {
      EXPECT_EQ(e.notification.title, "Keno");
      EXPECT_EQ(e.notification.smallIcon, "push_icon");
      EXPECT_EQ(e.notification.largeIcon, "title_icon");
      EXPECT_EQ(e.channelId, "channelId");
      // Fire times lie a whole number of seconds after the pause, so the division below loses
      // nothing.
      EXPECT_EQ((e.notification.fireTime - at) % kSecond, 0u);
      out.push_back({e.notification.text, (e.notification.fireTime - at) / kSecond});
    }
    return out;
  }
  static bool IsInvitation(const std::string& text) {
    for (const char* t : NotificationsManager::kInvitations)
      if (text == t) return true;
    return false;
  }
};

TEST_F(Reminders, LeavingDuringACountdownSchedulesFiveTheFirstForTheWholeSecondsLeft) {
  GoToLobby();
  WaitOutBonus();
  Tap("BonusButton");
  Frames(1);
  // 125.9 s left on the next countdown step.
  Clock().AdvanceSeconds(300.0 - 125.9 - 1.0 / 60.0 - 1.0 / 60.0);
  // The countdown steps here. One frame has run since the bonus was taken and this is the second,
  // so the two sixtieths taken off above leave 125.9 seconds, kept as 125.
  Frames(1);
  ASSERT_EQ(Timer::Instance->timeLeftForBonus, 125);
  const std::vector<Seen> seen = Pause();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].text, "Your free bonus is ready ");
  // The reminder uses the truncated 125, not 125.9.
  EXPECT_EQ(seen[0].after, 125u);
  EXPECT_EQ(seen[1].text, "Get free coins from the store ");
  // Two days; the next ones are three days, four hours and one day. The list is in order of
  // scheduling, not of time.
  EXPECT_EQ(seen[1].after, 172800u);
  EXPECT_EQ(seen[2].text, "More bonus free coins in the store now ");
  EXPECT_EQ(seen[2].after, 259200u);
  EXPECT_EQ(seen[3].text, "Your free bonus is ready ");
  EXPECT_EQ(seen[3].after, 14400u);
  EXPECT_TRUE(IsInvitation(seen[4].text)) << seen[4].text;
  EXPECT_EQ(seen[4].after, 86400u);
}

TEST_F(Reminders, LeavingBeforeAnyCountdownStepSchedulesFour) {
  Load("splash");
  // With no time left, the reminder for the running countdown is omitted and the others move up
  // one place.
  Timer::Instance->timeLeftForBonus = 0;
  const std::vector<Seen> seen = Pause();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].text, "Get free coins from the store ");
  EXPECT_EQ(seen[2].after, 14400u);
}

TEST_F(Reminders, LeavingOnceTheBonusIsReadySchedulesFour) {
  GoToLobby();
  Seconds(300);
  ASSERT_EQ(TextOf("rewardText"), "Collect Now");
  EXPECT_EQ(Pause().size(), 4u);
}

TEST_F(Reminders, TheChannelIsRegisteredWithTheFirstReminderOnly) {
  Load("splash");
  // Registration waits for the first reminder. It must still come before that reminder is sent, or
  // the service would drop it; the last check rules that out.
  EXPECT_EQ(Notes().registerCalls, 0);
  Pause();
  ASSERT_EQ(Notes().registerCalls, 1);
  const eng::NotificationChannel* c = Notes().Channel("channelId");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "Default ChannelName");
  EXPECT_EQ(c->description, "Channel Description");
  EXPECT_EQ(c->importance, eng::NotificationImportance::High);
  world->Pause(false);
  Pause();
  EXPECT_EQ(Notes().registerCalls, 1);
  EXPECT_TRUE(Notes().dropped.empty());
}

TEST_F(Reminders, ComingBackRemovesPendingAndDisplayedReminders) {
  Load("splash");
  Pause();
  Clock().AdvanceSeconds(86400);
  // Moving the clock displays nothing by itself; the recording service shows what is due when told
  // to. The reminders for two and three days stay pending.
  Notes().FireDue(Now());
  ASSERT_EQ(Notes().displayed.size(), 3u);  // the bonus, four hours and a day
  world->Pause(false);
  EXPECT_TRUE(Notes().pending.empty());
  EXPECT_TRUE(Notes().displayed.empty());
  EXPECT_EQ(Notes().cancelAllScheduledCalls, 1);
  EXPECT_EQ(Notes().cancelAllDisplayedCalls, 1);
}

TEST_F(Reminders, TheWrapperKeepsTheLastIdAndCancelsIt) {
  Load("splash");
  Pause();
  NotificationsManager* manager = nullptr;
  for (const auto& root : world->roots())
    if (auto* m = root->GetComponent<NotificationsManager>()) manager = m;
  ASSERT_NE(manager, nullptr);
  auto& wrapper = *manager->localNotificationWrapper;
  EXPECT_TRUE(wrapper.isInitialized);
  // The wrapper remembers one id, that of the last reminder sent, so its cancel takes one of the
  // five and leaves four.
  EXPECT_EQ(wrapper.notiId, Notes().pending.back().id);
  wrapper.CancelNotification();
  EXPECT_EQ(Notes().cancelledIds, std::vector<int32_t>{wrapper.notiId});
  EXPECT_EQ(Notes().pending.size(), 4u);
  manager->DoNotification("Keno", "x", 2.9f);
  EXPECT_EQ((Notes().pending.back().notification.fireTime - Now()) / kSecond, 2u);
}

TEST_F(Reminders, TheInvitationIsEachOfTheFiveWithEqualChance) {
  Load("splash");
  std::map<std::string, int> counts;
  constexpr int kDraws = 5000;
  for (int i = 0; i < kDraws; ++i) {
    world->Pause(true);
    // The invitation is scheduled last, so it is at the back. The resume below clears the list for
    // the next draw.
    ++counts[Notes().pending.back().notification.text];
    world->Pause(false);
  }
  // Must come before the loop, where looking up a missing text would insert it with a count of
  // zero.
  ASSERT_EQ(counts.size(), 5u);
  // Chi-square with 4 degrees of freedom; 18.47 is the 0.1% critical value.
  double chi2 = 0;
  for (const char* t : NotificationsManager::kInvitations) {
    const double expected = kDraws / 5.0;
    const double d = counts[t] - expected;
    // About 1000 draws are expected for each text; a count of 1030 would add 900 / 1000 = 0.9.
    chi2 += d * d / expected;
  }
  EXPECT_LT(chi2, 18.47);
}

}  // namespace
