#pragma once
// The keno table's rule steps over KenoState, free of the engine: what happens at the start of
// a game, what the last ball pays and what comes after it. Each step changes the state and
// returns what the controller must show, credit or schedule; the controller does the showing
// (labels, sounds, events) in the order the step lists, and the simulator ignores it.
//
// One game, as the controller runs it:
//   start = KenoRules::BeginGame(state);              // on the game-start event
//   draw  = KenoDraw::Draw(marks, state.mustWin, start.freeSpinsPending, rng);
//   ... balls fall; each winning ball adds 1 to state.hits, the last one sets lastBallBonus ...
//   pay   = KenoRules::Payout(state, paytable.EntryFor(marks), currentBet, coinCents);
//   MarkGameReady(); then act on KenoRules::ChooseFollowUp(state).
#include <cstdint>
#include <string>

#include "platform/Rng.h"
#include "rules/KenoState.h"
#include "rules/Money.h"
#include "rules/Paytable.h"

namespace keno {

struct GameStart {
  bool usedFreeGame = false;      // a free game was used: show FreeSpinsText(freeSpins), start
                                  // button component off
  bool lastFreeGame = false;      // it was the last: start button on, automatic play cancelled
                                  // (already cleared in the state; refresh the status label),
                                  // show PotAlertText(potCoins), credit potPaidCoins
  int64_t potCoins = 0;           // the pot before doubling
  int64_t potPaidCoins = 0;       // twice the pot; credit Money::WinCredits(coinCents, it)
  bool freeSpinsPending = false;  // free games still pending: last-ball guard, fast pace
};

struct PayoutResult {
  bool pays = false;              // a row paid: show its highlight, the win, play "win3", confetti
  int row = -1;                   // the row that paid
  int64_t winCoins = 0;           // the win in coins at the bet
  bool awardedFreeGames = false;  // last-ball hit: 12 free games added; refresh the columns
                                  // and show the 4X marker
  bool toPot = false;             // free games are pending: the win went into the pot
  bool creditNow = false;         // credit winCredits now (AddWinAmount), even when it is 0
  int64_t winCredits = 0;         // Money::WinCredits(coinCents, winCoins)
};

enum class FollowUp {
  kStartAutoSpin,       // automatic play on, no free games: StartAutoSpin after kAutoSpinDelay
  kEnableButtons,       // unlock the buttons, title kTitleNormal
  kCelebrateFreeGames,  // fresh award: title kTitleBonus, show the video, DisableVideo after
                        // kDisableVideoDelay, StartFreeSpin after kCelebrationDelay
  kNextFreeGame,        // free games go on: StartFreeSpin after kNextFreeGameDelay
};

class KenoRules {
 public:
  static constexpr int32_t kFreeGamesAwarded = 12;
  static constexpr float kAutoSpinDelay = 1.5f;
  static constexpr float kCelebrationDelay = 5.5f;
  static constexpr float kDisableVideoDelay = 5.0f;
  static constexpr float kNextFreeGameDelay = 0.7f;
  static constexpr float kDisableConfettiDelay = 1.5f;
  static constexpr float kEnableAutoSpinDelay = 0.5f;
  static constexpr const char* kTitleNormal = "Last Ball HIT, gives 12 Free Bonus Spins";
  static constexpr const char* kTitleBonus = "2X Rewards";
  static constexpr const char* kStatusAuto = "AUTO ACTIVE";
  static constexpr const char* kStatusHold = "HOLD FOR AUTO";

  // A fresh visit of the table: default state, mustWinCounter drawn uniformly from [5, 9).
  static void StartVisit(KenoState& s, eng::Rng& rng);

  // Start of a game, before its draw: clears gotBonusSpins and lastBallBonus; counts the game
  // toward must-win (switching it on when the counter is reached, or off when free games are
  // pending); uses up a pending free game and, for the last one, empties the pot into
  // potPaidCoins (doubled) and cancels automatic play; sets hits to 0.
  static GameStart BeginGame(KenoState& s);

  // The payout when the last ball has come to rest, from s.hits and s.lastBallBonus. A paying
  // row awards 12 free games on a last-ball hit, sends the win to the pot while free games are
  // pending (else credits it), and switches must-win off. Nothing changes when no row pays.
  static PayoutResult Payout(KenoState& s, const PaytableEntry& entry, int32_t currentBet,
                             int64_t coinCents);

  // What follows the payout (after the table has been marked ready).
  static FollowUp ChooseFollowUp(const KenoState& s);

  // Automatic play. StartAutoSpin returns false (and changes nothing) while free games are
  // pending; otherwise it sets isAutoSpin and the caller shows kStatusAuto and raises a deal.
  static bool StartAutoSpin(KenoState& s);
  static void StartFreeSpin(KenoState& s) { s.isAutoSpin = true; }
  static void EnableAutoSpin(KenoState& s) {
    if (s.isAutoSpin) s.autoSpinBegin = true;
  }
  static void CancelAutoSpin(KenoState& s) {
    s.isAutoSpin = false;
    s.autoSpinBegin = false;
  }

  static std::string FreeSpinsText(int32_t freeSpins);  // "Free Spins: 11"
  static std::string PotAlertText(int64_t potCoins);    // "Congratulations! You Won 2 * ..."
  // Free games taken up again when the table opens: what is left and the pot so far (or, for a
  // last one interrupted after its pot was paid, that it was).
  static std::string ResumeAlertText(int32_t freeSpins, int64_t potCoins, bool potPaid);
};

// The two steps of every game are inline: the simulator runs them hundreds of millions of times.

inline GameStart KenoRules::BeginGame(KenoState& s) {
  GameStart g;
  s.gotBonusSpins = false;

  s.matchesPlayed += 1;
  s.lastBallBonus = false;
  if (s.matchesPlayed >= s.mustWinCounter) {
    s.mustWin = !(s.freeSpins > 0);  // free games already give the player a run
    s.matchesPlayed = 0;
  }

  if (s.freeSpins > 0) {
    s.freeSpins -= 1;
    g.usedFreeGame = true;
    if (s.freeSpins == 0) {
      // The pot is paid before the last free game is drawn; that game pays at single value.
      g.lastFreeGame = true;
      CancelAutoSpin(s);
      g.potCoins = s.winAmtInFreeSpins;
      g.potPaidCoins = s.winAmtInFreeSpins * 2;
      s.winAmtInFreeSpins = 0;
    }
  }

  s.hits = 0;
  g.freeSpinsPending = s.freeSpins > 0;
  return g;
}

inline PayoutResult KenoRules::Payout(KenoState& s, const PaytableEntry& entry, int32_t currentBet,
                                      int64_t coinCents) {
  PayoutResult p;
  if (s.hits < 1) return p;  // a 0 in the table is shown, never paid
  const int row = entry.RowFor(s.hits);
  if (row < 0) return p;

  p.pays = true;
  p.row = row;
  p.winCoins = entry.WinAtBet(row, currentBet);
  if (s.lastBallBonus) {
    p.awardedFreeGames = true;
    if (s.freeSpins == 0) s.gotBonusSpins = true;
    s.freeSpins += kFreeGamesAwarded;
  }
  if (s.freeSpins > 0) {
    p.toPot = true;
    s.winAmtInFreeSpins += p.winCoins;
  } else {
    p.creditNow = true;
    p.winCredits = Money::WinCredits(coinCents, p.winCoins);
  }
  s.mustWin = false;
  s.matchesPlayed = 0;
  return p;
}

}  // namespace keno
