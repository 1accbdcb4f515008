#pragma once
// The video poker variant chosen in the lobby and kept in the wallet's gameType. Any number
// outside 1 to 6 plays like kNone.
#include <cstdint>

enum class CurrentGameType : int32_t {
  kNone = 0,
  kJacksOrBetter = 1,
  kTensOrBetter = 2,
  kJokerPoker = 3,
  kDeucesWild = 4,
  kDoubleDeucesWild = 5,
  kAllAmerican = 6,
};
