/*
 * Runs a repeating wait that is measured on the world's clock and stored as a decimal tick string.
 * Start loads the stored time, then Update tests the wait and rewrites the countdown until it runs
 * out, when canRunTimer goes false and the frame work stops. ButtonClick pays and begins the next
 * wait. The static helpers hold no state: the caller passes in its own last time, and
 * SecondsLeftNow checks that against the clock before computing.
 */
#include "economy/Timer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "economy/GameScreen.h"
#include "economy/GameStateManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Singleton.h"
#include "platform/World.h"

namespace {

// Converting a float outside the int32_t range is undefined in C++, so both ends are clamped. NaN
// fails the first comparison and gives 0.
int32_t TruncToInt(float x) {
  // Saturate: a scene may set a wait far beyond 32-bit seconds.
  if (!(x > float(std::numeric_limits<int32_t>::min()))) return x != x ? 0 : std::numeric_limits<int32_t>::min();
  // 2^31 is exact as a float, while the largest int32_t would round up to it.
  if (x >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(x);
}

}  // namespace

float Timer::SecondsLeft(uint64_t now, uint64_t last, float msToWait) {
  // 10000 ticks make a millisecond: with a wait of 300000 ms, 3,000,000 ticks gone are 300 ms and
  // leave 299.7 seconds.
  const uint64_t elapsedMs = now > last ? (now - last) / 10000u : 0u;
  const float elapsed = float(double(elapsedMs));
  return (msToWait - elapsed) / 1000.0f;
}

std::string Timer::CountdownText(float secondsLeft) {
  const int32_t whole = TruncToInt(secondsLeft);
  const int32_t hours = whole / 3600;
  // 3725.5 seconds give 1 hour and a rest of 125.5, so the text is "1:02:05s".
  const float rest = secondsLeft - float(hours * 3600);
  const int32_t restWhole = TruncToInt(rest);
  const int32_t minutes = restWhole / 60;
  const int32_t seconds = restWhole % 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02ds", hours, minutes, seconds);
  return buf;
}

std::optional<uint64_t> Timer::ParseTicks(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value);
  // The end check refuses text such as "12x", where parsing stops early; a number too large for 64
  // bits fails through the error code.
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return value;
}

uint64_t Timer::LoadLastOpen(eng::World& world, const char* owner) {
  eng::Settings& s = world.settings();
  if (s.HasKey(kLastButtonOpenKey)) {
    const std::string stored = s.GetString(kLastButtonOpenKey);
    if (auto ticks = ParseTicks(stored)) {
      uint64_t last = *ticks;
      RestartIfClockWentBack(world, last, owner);
      return last;
    }
    // Only another program writes anything else here: start the wait again from now.
    eng::Debug::LogWarning(std::string(owner) + ": stored " + kLastButtonOpenKey + " \"" + stored +
                           "\" is not a tick count; starting the wait from now");
  }
  const uint64_t now = world.clock().NowTicks();
  StoreLastOpen(world, now);
  return now;
}

uint64_t Timer::RestartIfClockWentBack(eng::World& world, uint64_t& last, const char* owner) {
  const uint64_t now = world.clock().NowTicks();
  if (last <= now) return now;
  // A clock set back (or a relaunch whose clock starts earlier) must not pay the bonus again.
  eng::Debug::LogWarning(std::string(owner) + ": stored " + kLastButtonOpenKey + " " + std::to_string(last) +
                         " is later than now; the wait starts again");
  // Changes the caller's copy as well as the stored key, so the next frame's check passes and the
  // warning isn't repeated.
  last = now;
  StoreLastOpen(world, now);
  return now;
}

float Timer::SecondsLeftNow(eng::World& world, uint64_t& last, float msToWait, const char* owner) {
  const uint64_t now = RestartIfClockWentBack(world, last, owner);
  return SecondsLeft(now, last, msToWait);
}

void Timer::StoreLastOpen(eng::World& world, uint64_t ticks) {
  world.settings().SetString(kLastButtonOpenKey, std::to_string(ticks));
}

void Timer::Awake() {
  world().DontDestroyOnLoad(gameObject());
  eng::ClaimInstance(Instance, *this);
}

void Timer::Start() {
  lastChestOpen = LoadLastOpen(world(), "Timer");
  // A wait that ran out while the app was closed is found here, before the first Update.
  IsChestReady();
}

void Timer::Update() {
  if (!canRunTimer) return;
  if (!IsChestReady()) TimerScript();
}

bool Timer::IsChestReady() {
  if (!IsReady(SecondsLeftNow(world(), lastChestOpen, msToWait, "Timer"))) return false;
  canRunTimer = false;
  if (GameScreen* l = GameScreen::Lobby()) l->ShowBonus(kCollectNow, true);
  return true;
}

void Timer::TimerScript() {
  const float left = SecondsLeftNow(world(), lastChestOpen, msToWait, "Timer");
  const std::string text = CountdownText(left);
  timeLeftForBonus = TruncToInt(left);
  if (GameScreen* l = GameScreen::Lobby()) l->ShowBonus(text, false);
}

// IsChestReady clears canRunTimer once the wait is over, so a click in that state pays without
// another check. Otherwise the clock decides, which also covers a wait that ended after the last
// Update.
void Timer::ButtonClick() {
  // A collection while the wait runs pays nothing (a second tap in the frame of the first).
  if (canRunTimer && !IsChestReady()) return;
  lastChestOpen = world().clock().NowTicks();
  StoreLastOpen(world(), lastChestOpen);
  canRunTimer = true;
  if (GameStateManager::Instance) GameStateManager::Instance->AddCents(100);  // $1
  // Locked in this call, not on the next frame: taps later in this frame find it locked.
  TimerScript();
}
