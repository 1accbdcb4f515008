#pragma once
// Platform services the engine itself relies on: the wall clock and the screen. The game's other
// services (ads, purchases, notifications) are interfaces of their own, registered with the World.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Math.h"

namespace eng {

// Local wall-clock time in 100-nanosecond ticks since 0001-01-01 00:00.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowTicks() const = 0;
  static constexpr uint64_t kTicksPerSecond = 10'000'000ULL;
  static uint64_t AddSeconds(uint64_t ticks, double seconds) {
    return ticks + uint64_t(int64_t(seconds * double(kTicksPerSecond)));
  }
};

// The machine's local time.
class SystemClock : public Clock {
 public:
  uint64_t NowTicks() const override;
};

// A clock the test or the driver sets and moves.
class ManualClock : public Clock {
 public:
  explicit ManualClock(uint64_t ticks = 638'000'000'000'000'000ULL) : ticks_(ticks) {}
  uint64_t NowTicks() const override { return ticks_; }
  void Set(uint64_t ticks) { ticks_ = ticks; }
  void AdvanceSeconds(double s) { ticks_ = AddSeconds(ticks_, s); }

 private:
  uint64_t ticks_;
};

// A wall clock that runs with game time from a fixed start (headless runs), and can be moved on.
class GameTimeClock : public Clock {
 public:
  GameTimeClock(std::function<int64_t()> gameMicros, uint64_t startTicks = 638'000'000'000'000'000ULL)
      : gameMicros_(std::move(gameMicros)), start_(startTicks) {}
  uint64_t NowTicks() const override { return start_ + uint64_t(gameMicros_() * 10) + uint64_t(offset_); }
  void AdvanceSeconds(double s) { offset_ += int64_t(s * double(kTicksPerSecond)); }
  void Set(uint64_t ticks) { offset_ = int64_t(ticks - start_ - uint64_t(gameMicros_() * 10)); }

 private:
  std::function<int64_t()> gameMicros_;
  uint64_t start_;
  int64_t offset_ = 0;
};

// Screen size and safe area in pixels, and the platform's name ("Linux", "Android", "IPhonePlayer"...).
class Screen {
 public:
  virtual ~Screen() = default;
  virtual Vec2 Size() const = 0;
  virtual Rect SafeArea() const = 0;
  virtual std::string Platform() const = 0;
};

// A screen whose values are set by hand: the headless default (1920x1080, full safe area).
class FixedScreen : public Screen {
 public:
  Vec2 size{1920, 1080};
  Rect safeArea{0, 0, 1920, 1080};
  std::string platform = "Linux";
  Vec2 Size() const override { return size; }
  Rect SafeArea() const override { return safeArea; }
  std::string Platform() const override { return platform; }
};

}  // namespace eng
