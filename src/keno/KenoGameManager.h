#pragma once
// The keno controller: one per keno scene, reachable through SharedInstance(). Holds the
// ticket's marks, runs the draw and its ball drops, the paytable display, the payout, free games
// and automatic play. Every rule decision (draw, must-win, last-ball guard, payout, pot,
// follow-up, money) is made by the rules library on the KenoState this class inherits, so the
// simulator plays exactly the table's game; this class does the showing and the timing.
//
// Handlers are added on activation, in this order: GenerateRandomBalls (Game.OnGameStart),
// OnCurrentBetValueChanged, OnBetPlaced; the scene activates the table controller first, so the
// stake is charged before a draw uses a free game up. Its credit and cash labels also follow the
// balance signal (every win, pot and wallet credit reaches them that way).
//
// The ticket refuses changes (taps, quick pick, erase) while a draw runs, from the game start
// until the last ball has come to rest: the payout pays the marks that were played. It also
// refuses them while free games are pending: they belong to the ticket they were awarded on.
//
// Free games pending are kept in the settings store (SavedFreeGames) from the award to the
// payout of the last one; a table that opens on a stored record resumes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Subscriptions.h"
#include "platform/Widgets.h"
#include "rules/KenoState.h"
#include "rules/MarkSet.h"
#include "rules/Paytable.h"
#include "rules/PlayTotals.h"

namespace keno {
struct PayoutResult;
}
class Ball;
class TicketNumber;
class Window_Confetti;

class KenoGameManager : public eng::Component, public keno::KenoState {
 public:
  using Callback = std::function<void()>;
  using Sprite = std::shared_ptr<const eng::Picture>;

  static constexpr int32_t kMaxMarks = 10;
  static constexpr const char* kMaxMarksAlert = "You can pick max 10 numbers only.";

  // The live controller, or nullptr.
  static KenoGameManager* SharedInstance() { return sharedInstance_.get(); }

  // ---- ticket ----
  std::vector<eng::Ref<TicketNumber>> allTicketNumbers;  // element k: number k + 1
  std::vector<eng::Ref<TicketNumber>> selectedNumbers;   // in marking order
  Sprite checkMark;
  Sprite redStar;

  // ---- draw ----
  std::vector<eng::Ref<Ball>> kenoBalls;  // draw order
  eng::Ref<eng::Text> hitCount;
  std::vector<int32_t> droppingBalls;     // the running draw's numbers, draw order

  // ---- paytable and payouts ----
  keno::Paytable paytable;
  std::vector<eng::Ref<eng::Text>> hitArray;
  std::vector<eng::Ref<eng::Text>> winArray;
  std::vector<eng::Ref<eng::GameObject>> winBg;
  eng::Ref<eng::Text> markedCount;
  eng::Ref<eng::Text> winCount;
  eng::Ref<eng::Text> betCount;
  eng::Ref<eng::Text> creditsCount;
  eng::Ref<eng::Text> cashCount;
  eng::Ref<eng::GameObject> fourXObj;
  eng::Ref<Window_Confetti> confettiObject;
  eng::Ref<eng::Button> homeButton;
  eng::Ref<eng::Button> quickPickButton;
  eng::Ref<eng::Button> Bet1Button;
  eng::Ref<eng::Button> cashButton;
  eng::Ref<eng::Button> BetMaxButton;
  eng::Ref<eng::Button> eraseButton;
  eng::Ref<eng::Text> titleText;

  // ---- free games and automatic play ----
  eng::Ref<eng::GameObject> videoObject;
  eng::Ref<eng::Text> spinActivetext;
  eng::Ref<eng::Button> startButton;

  // ---- ticket operations ----
  void PerformQuickPick();
  void PerformErase();
  void ResetCheckMark();
  // False while a draw runs or free games are pending: the ticket must not change under them.
  bool AcceptsTicketChanges() const { return !drawRunning_ && freeSpins <= 0; }
  bool IsDrawRunning() const { return drawRunning_; }
  bool IsMarked(int32_t number) const;
  keno::MarkSet Marks() const;

  // ---- draw ----
  void GenerateRandomBalls();
  void DropBall(int32_t ballIndex, int32_t numberIndex);
  void ResetKenoBallPositions();
  void GetDelayed(float delay, Callback callback);
  eng::Routine DelayExecution(float delay, Callback callback);

  // ---- paytable display and payout ----
  void UpdateHitAndWinTexts(bool is4X);
  void ResetHitsAndWinTexts();
  void OnCurrentBetValueChanged(int64_t oldVal, int64_t newVal);
  void OnBetPlaced(int64_t oldVal, int64_t newVal);
  // Credit and cash labels; the balance signal's handler. Negative balances are not shown.
  void UpdateCreditText(int64_t newVal);
  void DisableButtons();
  void EnableButtons();
  void DisableConfetti();
  void OnDrawFinished();

  // ---- free games and automatic play ----
  void StartFreeSpin();
  void StartAutoSpin();
  void UpdateAutoSpin();
  void EnableAutoSpin();
  // Also withdraws a scheduled StartAutoSpin, so a cancel in the pause between two automatic
  // games sticks.
  void CancelAutoSpin();
  void DisableVideo();

  // The coin value every keno amount is counted in, in cents: the table's (GameManager::CoinCents).
  int64_t CoinCents() const;
  // Empty while the paytable is usable; otherwise the alert naming what is wrong with it (the
  // table controller shows it and starts no game).
  std::string PaytableAlertText() const;
  // The paytable entry the display shows for the current marks.
  const keno::PaytableEntry& EntryInUse() const;

  // ---- statistics ----
  // No draw running, no free games pending, no automatic play: the info panels may open.
  bool IsIdle() const { return !drawRunning_ && freeSpins <= 0 && !isAutoSpin; }
  // Games finished since the table opened; the all-time totals are in LifetimeStats.
  keno::PlayTotals visitTotals;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "KenoGameManager"; }

 private:
  eng::Subscriptions subscriptions_;  // what OnEnable adds, in its order
  void OnBallReleased(int32_t ballIndex, int32_t numberIndex);
  void OnBallLanding(int32_t ballIndex);
  void PlaySfx(const std::string& name);
  void ShowAlert(const std::string& text);
  void AddWin(int64_t credits);
  void SetStatus(const std::string& text);
  static void SetShown(const eng::Ref<eng::GameObject>& obj, bool on);
  // Writes the free games pending (or clears them once none are), inside the caller's batch.
  void StoreFreeGames();
  // Adds the finished game to the game history, inside the caller's batch (the one that pays it).
  void RecordGame(const keno::PayoutResult& pay);
  int64_t PotCredits() const;
  // Adds the finished game to the visit's and the stored totals (inside the payout's batch).
  void RecordFinishedGame(const keno::PayoutResult& pay);
  // At start-up: takes up free games a stored record holds. False when there are none.
  bool ResumeFreeGames();

  static inline eng::Ref<KenoGameManager> sharedInstance_;

  std::vector<std::string> hitArrayStr;
  std::vector<std::string> winArrayStr;
  std::string paytableProblem_;  // why the paytable cannot be used; empty when it can
  int entryInUse_ = -1;  // paytable entry behind hitArrayStr, -1 before the first refresh
  bool drawRunning_ = false;
  std::vector<int32_t> replayDraw_;  // a resumed free game's draw, played as it was drawn
  int64_t replayPotPaidCents_ = 0;   // the pot its start paid before the relaunch, for the statistics
  // The running game's stake and the pot its start paid, for the statistics.
  keno::FinishedGame runningGame_;
  bool gameWasFree_ = false;  // the running game is a free game
  bool gameMustWin_ = false;  // the must-win rule was in force for its draw
};
