#pragma once
// The keno table's game bookkeeping: must-win counter, hits of the running draw, free games
// and their pot, automatic play. The keno controller holds it (it may simply inherit it, so the
// fields keep their names); KenoRules changes it; the simulator runs the same steps on its own
// copy per table visit. Default values are the ones a fresh visit of the table starts with,
// except mustWinCounter, which KenoRules::StartVisit draws.
#include <cstdint>

namespace keno {

struct KenoState {
  int32_t mustWinCounter = 5;     // games without a win before must-win switches on, in [5, 9)
  int32_t matchesPlayed = 0;      // games since the last paying game or the last switch-on
  bool mustWin = false;           // the next draws force at least 4 hits
  int32_t hits = 0;               // hits counted in the running draw
  bool lastBallBonus = false;     // the running draw's last ball is a hit
  int32_t freeSpins = 0;          // free games pending
  int64_t winAmtInFreeSpins = 0;  // the pot, in coins, before doubling
  bool gotBonusSpins = false;     // this game awarded free games to a player who had none
  bool isAutoSpin = false;        // automatic play (also set while free games run)
  bool autoSpinBegin = false;     // automatic play armed: the next deal press cancels it
};

}  // namespace keno
