#pragma once
// When and where each of the 20 balls falls. Ball p starts falling after `delay` seconds from
// the start of the game, falls for `fall` seconds with out-bounce easing to anchored y `restY`;
// its landing sound is due at `landing`. Free games and automatic play run at the fast pace.
// The player's draw speed scales the delay and the fall (0.5: twice as quick; 0: straight to
// rest at once); which balls fall is never its business.
#include <cstdint>

namespace keno {

struct BallTiming {
  float delay = 0;    // seconds from the game start until the fall starts
  float fall = 0;     // seconds the fall lasts
  float landing = 0;  // seconds from the game start until the landing step
  float restY = 0;    // anchored y where the ball comes to rest

  static constexpr float kNormalPace = 0.6f;
  static constexpr float kFastPace = 0.4f;

  // Fast pace while free games are pending (after the free-game step) or automatic play is on.
  static float Pace(int32_t freeSpins, bool isAutoSpin) {
    return freeSpins > 0 || isAutoSpin ? kFastPace : kNormalPace;
  }
  // p in 0..19.
  static BallTiming For(int p, float pace, float scale = 1.0f);
};

}  // namespace keno
