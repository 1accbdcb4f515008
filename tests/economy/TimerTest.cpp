// The free bonus timer and the button timer: the countdown arithmetic, the stored collection
// time, collecting in the lobby, and the countdown across the keno table.
#include <gtest/gtest.h>

#include <string>

#include "economy/ButtonTimerScript.h"
#include "economy/GameStateManager.h"
#include "economy/Timer.h"
#include "lobby/LobbyFixture.h"
#include "platform/MemorySettings.h"

namespace {

using lobby_test::LobbyFixture;

constexpr uint64_t kSecond = eng::Clock::kTicksPerSecond;
// Far above 2^53, so neither a float nor a double can hold each single tick. Times have to be
// subtracted as integers before the difference becomes a float.
constexpr uint64_t kT0 = 638'000'000'000'000'000ULL;

TEST(TimerCountdown, TextIsHoursMinutesSeconds) {
  struct Case {
    float left;
    const char* text;
  };
  // Fractions are cut, not rounded: 299.7 shows 4:59, and 0.4 shows 0:00:00 while there is still
  // time to wait. Hours have no leading zero: 3725 = 3600 + 2 * 60 + 5 gives 1:02:05.
  for (const Case& c : {Case{299.7f, "0:04:59s"}, Case{3725.0f, "1:02:05s"}, Case{0.4f, "0:00:00s"},
                        Case{59.99f, "0:00:59s"}, Case{3600.0f, "1:00:00s"}, Case{14400.0f, "4:00:00s"},
                        Case{36061.5f, "10:01:01s"}})
    EXPECT_EQ(Timer::CountdownText(c.left), c.text) << c.left;
}

TEST(TimerCountdown, ExactlyZeroIsNotReadyAndTheNextTickIs) {
  // The wait is given in milliseconds, the result in seconds: 300000 is five minutes.
  const float wait = 300000.0f;
  EXPECT_FLOAT_EQ(Timer::SecondsLeft(kT0 + 300 * kSecond, kT0, wait), 0.0f);
  EXPECT_FALSE(Timer::IsReady(Timer::SecondsLeft(kT0 + 300 * kSecond, kT0, wait)));
  // Elapsed time counts whole milliseconds: a tick short of the next one changes nothing.
  EXPECT_FALSE(Timer::IsReady(Timer::SecondsLeft(kT0 + 300 * kSecond + 9999, kT0, wait)));
  // 10000 ticks are one millisecond, so 0.001 seconds past the wait the result is below zero,
  // which is what IsReady needs.
  EXPECT_TRUE(Timer::IsReady(Timer::SecondsLeft(kT0 + 300 * kSecond + 10000, kT0, wait)));
  EXPECT_FLOAT_EQ(Timer::SecondsLeft(kT0 + kSecond / 2, kT0, wait), 299.5f);
}

// Ticks are unsigned, so a plain now minus stored would wrap to a huge elapsed time and make the
// bonus ready at once. The last case puts now at tick 0.
TEST(TimerCountdown, ANowBeforeTheStoredTimeLeavesTheWholeWait) {
  for (uint64_t back : {uint64_t(1), kSecond, 3600 * kSecond, kT0})
    EXPECT_FLOAT_EQ(Timer::SecondsLeft(kT0 - back, kT0, 300000.0f), 300.0f) << back;
}

// The whole string must be digits and fit 64 bits; a sign, space, prefix, fraction or trailing
// letter gives no value instead of a partly read number. The last string is too long for uint64_t.
TEST(TimerCountdown, OnlyDecimalTickCountsParse) {
  EXPECT_EQ(Timer::ParseTicks("638000000000000000"), 638000000000000000ULL);
  EXPECT_EQ(Timer::ParseTicks("0"), 0ULL);
  for (const char* bad : {"", "-5", "12a", " 12", "12 ", "0x10", "1.5", "99999999999999999999999"})
    EXPECT_FALSE(Timer::ParseTicks(bad).has_value()) << bad;
}

class TimerGame : public LobbyFixture {
 protected:
  // Reads the store and not the timer's field, so a test sees what the next launch would find.
  std::string Stored() { return world->settings().GetString(Timer::kLastButtonOpenKey); }
};

TEST_F(TimerGame, FirstLaunchWritesTheLaunchTimeAndCountsDownFiveMinutes) {
  EXPECT_FALSE(world->settings().HasKey(Timer::kLastButtonOpenKey));
  Load("splash");
  const uint64_t launch = Now();
  ASSERT_TRUE(Timer::Instance);
  EXPECT_EQ(Stored(), std::to_string(Timer::Instance->lastChestOpen));
  EXPECT_LE(Timer::Instance->lastChestOpen, launch);
  // Loading may move the clock on, so the stored time can be up to a tenth of a second old.
  EXPECT_GE(Timer::Instance->lastChestOpen + kSecond / 10, launch);
  EXPECT_TRUE(Timer::Instance->canRunTimer);

  Seconds(2.1);
  Tap("PlayButton");
  Frames(2);
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
  // 2.1 seconds and a few frames of the 300 are gone, leaving 297 and a fraction: 4 * 60 + 57.
  EXPECT_EQ(TextOf("rewardText"), "0:04:57s");
  EXPECT_EQ(Timer::Instance->timeLeftForBonus, 297);

  // More than the 297 and a fraction left, so the next frame finds the result below zero.
  Clock().AdvanceSeconds(298.0);
  Frames(1);
  EXPECT_TRUE(ButtonOf("BonusButton").interactable);
  EXPECT_EQ(TextOf("rewardText"), "Collect Now");
  EXPECT_FALSE(Timer::Instance->canRunTimer);
}

// The payment is 100 cents on top of 2500. The new wait is counted from the moment of the tap,
// which is also what is stored.
TEST_F(TimerGame, CollectingPaysOneDollarAndRestartsTheWait) {
  GoToLobby();
  WaitOutBonus();
  Tap("BonusButton");
  EXPECT_EQ(TextOf("coinsText"), "CASH: $26.00");
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2600);
  EXPECT_EQ(Stored(), std::to_string(Now()));
  EXPECT_EQ(Sounds().back(), "source 1 play tap");
  Frames(1);
  EXPECT_EQ(TextOf("rewardText"), "0:04:59s");
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
  // The credit line waits for the coin panel's next fill.
  EXPECT_EQ(TextOf("creditsText"), "CREDITS 25");

  // One frame has already passed, so just under a second is left: the text reads zero, yet the
  // button is locked until the next second is over.
  Seconds(299.0);
  EXPECT_EQ(TextOf("rewardText"), "0:00:00s");
  Seconds(1.0);
  EXPECT_EQ(TextOf("rewardText"), "Collect Now");
  EXPECT_TRUE(ButtonOf("BonusButton").interactable);
}

TEST_F(TimerGame, AStoredTimeIsReadBack) {
  world->settings().SetString(Timer::kLastButtonOpenKey, std::to_string(Now() - 100 * kSecond));
  GoToLobby();
  // 100 of the 300 seconds were over at launch, and getting to the lobby takes a little over two
  // more: 197 seconds are left.
  EXPECT_EQ(TextOf("rewardText"), "0:03:17s");
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
}

TEST_F(TimerGame, TwoTapsInOneFramePayOnce) {
  GoToLobby();
  WaitOutBonus();
  Tap("BonusButton");
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);  // locked by the collection itself
  // The collection itself writes the full wait and locks the button, without waiting for the next
  // frame; a second tap in the same frame would otherwise pay again.
  EXPECT_EQ(TextOf("rewardText"), "0:05:00s");
  Tap("BonusButton");
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2600);
  Frames(1);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2600);
  // Nor does a collection reach the wallet by any other way while the wait runs.
  Timer::Instance->ButtonClick();
  // ButtonClick was called past the button's lock, so this refusal comes from the timer's own
  // check.
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2600);
}

// A launch whose clock is earlier than the stored time (the clock went back while the game was
// away, or the driver's clock starts again at its fixed value), and a clock set back during a
// wait or right after a collection: the wait starts again from now, written back; nothing is
// paid for it, and the button is never locked for more than the five minutes.
TEST_F(TimerGame, AStoredTimeAheadOfTheClockRestartsTheWaitFromNowAtLaunch) {
  world->settings().SetString(Timer::kLastButtonOpenKey, std::to_string(Now() + 3600 * kSecond));
  GoToLobby();
  EXPECT_EQ(Stored(), std::to_string(Timer::Instance->lastChestOpen));
  EXPECT_LE(Timer::Instance->lastChestOpen, Now());
  EXPECT_TRUE(eng::Debug::Contains("is later than now; the wait starts again"));
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
  EXPECT_TRUE(Timer::Instance->canRunTimer);
  const std::string text = TextOf("rewardText");
  // The wait restarted at launch, and reaching the lobby used up between two and three seconds,
  // depending on the frames.
  EXPECT_TRUE(text == "0:04:57s" || text == "0:04:58s") << text;
  // With the seconds spent on the way this is just short of 300, so the button must still be
  // locked; three more pass the end.
  Seconds(297);
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
  Seconds(3);
  EXPECT_EQ(TextOf("rewardText"), "Collect Now");
  EXPECT_TRUE(ButtonOf("BonusButton").interactable);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2500);
}

TEST_F(TimerGame, AClockSetBackDuringALaunchRestartsTheWaitFromNow) {
  GoToLobby();
  WaitOutBonus();
  Tap("BonusButton");
  Frames(1);
  // Each step back must land before the stored time. One second is enough at first because the
  // collection was one frame ago; the later steps follow 100 seconds of waiting and need to be
  // longer than that.
  for (double back : {-1.0, -3600.0, -10.0 * 365 * 86400}) {
    Clock().AdvanceSeconds(back);
    Frames(1);
    EXPECT_EQ(Stored(), std::to_string(Timer::Instance->lastChestOpen)) << back;
    // The rewritten time may lag the clock by at most 1/30 second, two frames at 60 a second.
    EXPECT_GE(Timer::Instance->lastChestOpen + kSecond / 30, Now()) << back;
    EXPECT_FALSE(ButtonOf("BonusButton").interactable) << back;
    EXPECT_EQ(TextOf("rewardText"), "0:05:00s") << back;
    Seconds(100);
  }
  // With a minute of the wait left, back to before the collection: the whole wait again, no more.
  Seconds(140);
  Clock().AdvanceSeconds(-300);
  Seconds(299);
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
  Seconds(1.1);
  EXPECT_TRUE(ButtonOf("BonusButton").interactable);
  // Only the one collection at the start was paid; the restarts added nothing.
  EXPECT_EQ(GameStateManager::Instance->gameCents, 2600);
}

// Text that does not parse is treated like a missing time: the launch time replaces it and the
// countdown runs.
TEST_F(TimerGame, AStoredTimeThatIsNotANumberIsWrittenAnewAndLogged) {
  world->settings().SetString(Timer::kLastButtonOpenKey, "yesterday");
  Load("splash");
  EXPECT_EQ(Stored(), std::to_string(Timer::Instance->lastChestOpen));
  EXPECT_TRUE(eng::Debug::Contains("\"yesterday\" is not a tick count"));
  EXPECT_TRUE(Timer::Instance->canRunTimer);
}

TEST_F(TimerGame, TheCountdownRunsOnAtTheTableAndTheLobbyTakesItUpAgain) {
  GoToLobby();
  WaitOutBonus();
  Tap("BonusButton");
  Frames(1);
  GoToTable();
  // The timer outlives the lobby, so its link must be empty at the table while the count goes on.
  EXPECT_FALSE(Timer::Instance->lobby);
  Seconds(60);
  const int32_t atTable = Timer::Instance->timeLeftForBonus;
  // 300 - 60 seconds, less the frames spent collecting and changing scene, cut to whole seconds.
  EXPECT_GE(atTable, 238);
  EXPECT_LE(atTable, 239);
  Tap("LobbyButton");
  Frames(2);
  ASSERT_EQ(world->activeSceneName(), "Lobby");
  EXPECT_TRUE(Timer::Instance->lobby);
  // The label is compared with the timer's own count, because the exact second depends on how many
  // frames the way back took.
  EXPECT_EQ(TextOf("rewardText"), Timer::CountdownText(float(Timer::Instance->timeLeftForBonus)));
  EXPECT_LE(Timer::Instance->timeLeftForBonus, atTable);
  EXPECT_GE(Timer::Instance->timeLeftForBonus, atTable - 1);
  EXPECT_FALSE(ButtonOf("BonusButton").interactable);
  EXPECT_EQ(TextOf("coinsText"), "CASH: $26.00");
}

TEST_F(TimerGame, TheLobbyBringsNoSecondTimer) {
  GoToLobby();
  int timers = 0;
  // Roots already marked for destruction are skipped: a duplicate that is on its way out does not
  // count as a second timer.
  for (const auto& root : world->roots())
    if (!root->IsDestroying() && root->GetComponent<Timer>()) ++timers;
  EXPECT_EQ(timers, 1);
}

// ---- the button timer on a tiny scene ----

class ButtonTimerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    auto clock = std::make_unique<eng::ManualClock>(kT0);
    // The world takes ownership of the clock, so the raw pointer is kept first to move time later.
    clock_ = clock.get();
    world.SetClock(std::move(clock));
    world.SetSettings(std::make_unique<eng::MemorySettings>());
  }
  // Anything the script should find in the store has to be written before this call. The one frame
  // run here lets it set the button and label that the tests then read.
  void Build() {
    world.RegisterScene("b", [this](eng::World& w) {
      eng::GameObject& o = w.CreateObject("ChestButton");
      button = &o.AddComponent<eng::Button>();
      label = &o.CreateChild("Label").AddComponent<eng::Text>();
      script = &o.AddComponent<ButtonTimerScript>();
      script->chestTimer = label;
    });
    world.LoadSceneNow("b");
    world.RunFrames(1);
  }
  eng::World world;
  eng::ManualClock* clock_ = nullptr;
  // Null until Build has loaded the scene; the objects belong to the world.
  eng::Button* button = nullptr;
  eng::Text* label = nullptr;
  ButtonTimerScript* script = nullptr;
};

TEST_F(ButtonTimerScene, WaitsFourHoursFromTheStoredTimeThenReadsWatchAds) {
  world.settings().SetString(Timer::kLastButtonOpenKey, std::to_string(kT0 - 3600 * kSecond));
  Build();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(label->text, "3:00:00s");
  // One hour of the four was over at the start, so this reaches exactly zero, which is not yet
  // ready. One millisecond more unlocks the button.
  clock_->AdvanceSeconds(3 * 3600);
  world.RunFrames(1);
  EXPECT_FALSE(button->interactable);
  clock_->AdvanceSeconds(0.001);
  world.RunFrames(1);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(label->text, "WATCH ADS");
}

TEST_F(ButtonTimerScene, APressLocksTheButtonAndRestartsTheSharedWait) {
  world.settings().SetString(Timer::kLastButtonOpenKey, std::to_string(kT0 - 5 * 3600 * kSecond));
  Build();
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(label->text, "WATCH ADS");
  // Moves time on so that the newly stored value differs from the start time.
  clock_->AdvanceSeconds(10);
  // The press locks the button and stores the time at once; the label follows on the next frame.
  // The key is the one the bonus timer uses, so the two share one stored time.
  script->ButtonClick();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(world.settings().GetString(Timer::kLastButtonOpenKey), std::to_string(kT0 + 10 * kSecond));
  world.RunFrames(1);
  EXPECT_EQ(label->text, "4:00:00s");
}

TEST_F(ButtonTimerScene, AClockSetBackRestartsItsWaitFromNow) {
  // First a stored time ahead of the clock at launch, then a clock set back while waiting.
  world.settings().SetString(Timer::kLastButtonOpenKey, std::to_string(kT0 + 3600 * kSecond));
  Build();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(label->text, "4:00:00s");
  EXPECT_EQ(world.settings().GetString(Timer::kLastButtonOpenKey), std::to_string(kT0));
  clock_->AdvanceSeconds(3600);
  world.RunFrames(1);
  // One hour forward and two back is an hour before the start, earlier than the stored time, so
  // the wait restarts from there.
  clock_->AdvanceSeconds(-7200);
  world.RunFrames(1);
  EXPECT_EQ(label->text, "4:00:00s");
  EXPECT_EQ(world.settings().GetString(Timer::kLastButtonOpenKey), std::to_string(kT0 - 3600 * kSecond));
}

// A missing time counts as a press just now, so a first launch has the full four hours to wait.
TEST_F(ButtonTimerScene, WithoutAStoredTimeItWritesNowAndStartsLocked) {
  Build();
  EXPECT_EQ(world.settings().GetString(Timer::kLastButtonOpenKey), std::to_string(kT0));
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(label->text, "4:00:00s");
}

}  // namespace
