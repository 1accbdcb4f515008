#pragma once
// The free bonus timer: one dollar that can be collected again a set wait after the last
// collection. Keeps the collection time under "LastButtonOpen", counts down on the lobby's bonus
// button and pays into the wallet. Kept across scene loads (a second live timer destroys its own
// object); its `lobby` link, set by the lobby when it starts, tells the app whether a lobby is on
// screen (GameScreen::Lobby() reads it). The countdown keeps running while no lobby is shown.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class LobbyManager;

namespace eng {
class World;
}

class Timer : public eng::Component {
 public:
  static inline eng::Ref<Timer> Instance;

  static constexpr const char* kLastButtonOpenKey = "LastButtonOpen";
  static constexpr const char* kCollectNow = "Collect Now";

  uint64_t lastChestOpen = 0;
  float msToWait = 300000.0f;
  bool canRunTimer = true;
  eng::Ref<LobbyManager> lobby;
  int32_t timeLeftForBonus = 0;

  bool IsChestReady();
  void TimerScript();
  void ButtonClick();

  void Awake() override;
  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "Timer"; }

  // ---- shared with ButtonTimerScript ----
  // Seconds left of a wait of `msToWait` since `last`, both in clock ticks. A `now` before `last`
  // counts as no time gone (the whole wait left), never as a wrapped, huge one.
  static float SecondsLeft(uint64_t now, uint64_t last, float msToWait);
  // The wait is over only below zero; exactly zero still counts down.
  static bool IsReady(float secondsLeft) { return secondsLeft < 0.0f; }
  // "H:MM:SSs" for a number of seconds left (299.7 gives "0:04:59s").
  static std::string CountdownText(float secondsLeft);
  // The stored collection time: the key's decimal digits, or now (written back at once) when
  // the key is absent, holds anything but a decimal tick count, or lies ahead of the clock.
  static uint64_t LoadLastOpen(eng::World& world, const char* owner);
  // A `last` ahead of the clock means the clock went back: the wait starts again from now, and
  // that time is written back. Returns now.
  static uint64_t RestartIfClockWentBack(eng::World& world, uint64_t& last, const char* owner);
  // Seconds left of the wait from `last` at the clock's now, after the check above.
  static float SecondsLeftNow(eng::World& world, uint64_t& last, float msToWait, const char* owner);
  static void StoreLastOpen(eng::World& world, uint64_t ticks);
  static std::optional<uint64_t> ParseTicks(const std::string& text);
};
