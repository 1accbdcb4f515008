#pragma once
// Platform services the engine itself relies on: the wall clock and the screen. The game's other
// services (ads, purchases, notifications) are interfaces of their own, registered with the World.
#include <cstdint>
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
