/*
 * Runs a keno table from the game-start signal to the payout and on to whatever game follows.
 * Start loads the paytable, then either resumes stored free games or schedules a quick pick. Each
 * game start asks the rules what kind of game it is, fixes all its numbers at once and then shows
 * them ball by ball; hits are counted as the balls are released. The last ball coming to rest
 * triggers the payout, the storing and the records, and then schedules the next automatic or free
 * game. The inherited KenoState carries hits, free games and pot between these steps, so their
 * order matters.
 */
#include "keno/KenoGameManager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "economy/Balance.h"
#include "economy/CoinsDenominations.h"
#include "keno/Ball.h"
#include "keno/LifetimeStats.h"
#include "keno/SavedFreeGames.h"
#include "keno/TicketNumber.h"
#include "platform/DebugLog.h"
#include "platform/GameHistory.h"
#include "platform/Rng.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "rules/BallTiming.h"
#include "rules/KenoDraw.h"
#include "rules/KenoRules.h"
#include "rules/Money.h"
#include "services/AudioController.h"
#include "services/PlayerSettings.h"
#include "table/EventManager.h"
#include "table/GameManager.h"
#include "table_view/UIManager.h"
#include "table_view/Window_Confetti.h"

using keno::KenoRules;

namespace {

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The fastest draw speed: a ball a frame from the next one on, each straight to rest.
eng::Routine DropOnePerFrame(eng::Ref<KenoGameManager> self, std::vector<int32_t> balls) {
  // The coroutine outlives the call that started it, so it owns a copy of the numbers and tests
  // the controller reference after each wait, before using it.
  for (size_t p = 0; p < balls.size(); ++p) {
    co_await eng::NextFrame();
    if (!self) co_return;
    self->DropBall(int32_t(p), balls[p]);
  }
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void KenoGameManager::Awake() {
  // Invoke and CancelInvoke find these methods by string, so each name passed to them in this
  // class has to match one registered here.
  sharedInstance_ = this;
  RegisterInvokable("PerformQuickPick", [this] { PerformQuickPick(); });
  RegisterInvokable("DisableConfetti", [this] { DisableConfetti(); });
  RegisterInvokable("StartAutoSpin", [this] { StartAutoSpin(); });
  RegisterInvokable("StartFreeSpin", [this] { StartFreeSpin(); });
  RegisterInvokable("DisableVideo", [this] { DisableVideo(); });
  RegisterInvokable("EnableAutoSpin", [this] { EnableAutoSpin(); });
}

void KenoGameManager::OnEnable() {
  subscriptions_.Add(EventManager::Game::OnGameStart, this, &KenoGameManager::GenerateRandomBalls);
  subscriptions_.Add(EventManager::Credits::OnCurrentBetValueChanged, this, &KenoGameManager::OnCurrentBetValueChanged);
  subscriptions_.Add(EventManager::Credits::OnBetPlaced, this, &KenoGameManager::OnBetPlaced);
  subscriptions_.Add(Balance::OnChanged, this, &KenoGameManager::UpdateCreditText);
}

// A disabled controller hears no game start and so begins no draw; OnEnable adds the same handlers
// again.
void KenoGameManager::OnDisable() { subscriptions_.Clear(); }

void KenoGameManager::OnDestroy() {
  // If another controller has registered itself meanwhile, its registration must survive the
  // destruction of this one.
  if (sharedInstance_.get() == this) sharedInstance_ = nullptr;
}

void KenoGameManager::Start() {
  if (AudioController::Instance) AudioController::Instance->PlayLobbyMusic("BGM");
  selectedNumbers.clear();

  const auto text = world().resources().LoadText("paytable");
  // A controller without a paytable display (a table built from code) has no rows to overflow.
  const int rows = hitArray.empty() ? keno::Paytable::kNoRowLimit : int(hitArray.size());
  paytable = keno::Paytable::Parse(text ? std::string_view(*text) : std::string_view(), rows);
  paytableProblem_.clear();
  // A missing resource and an unusable one are told apart for the message, but both leave
  // paytableProblem_ filled, which is what blocks the table later on.
  if (!text) {
    paytableProblem_ = "the \"paytable\" resource is missing";
    eng::Debug::LogError("keno: " + paytableProblem_ + "; no game can start");
  } else if (!paytable.Ok()) {
    for (const auto& line : paytable.Errors()) eng::Debug::LogError(line);
    // The alert has room for one problem, so it names the first and counts the rest: three errors
    // give the first one followed by "(and 2 more)". The log gets them all.
    paytableProblem_ = paytable.Errors().front();
    if (paytable.Errors().size() > 1)
      paytableProblem_ += " (and " + std::to_string(paytable.Errors().size() - 1) + " more)";
    eng::Debug::LogError("keno: the paytable cannot be used; no game can start");
  }
  // A table that would pay from a broken paytable must not take a stake: say so at once.
  if (!paytableProblem_.empty()) ShowAlert(PaytableAlertText());

  GameManager::SetCurrentBet(1);
  ResetHitsAndWinTexts();
  KenoRules::StartVisit(*this, eng::Random::Shared());
  // The quick pick waits half a second and then passes the usual ticket check, so it leaves the
  // marks alone if a game has started by then.
  if (!ResumeFreeGames()) Invoke("PerformQuickPick", 0.5f);
}

bool KenoGameManager::ResumeFreeGames() {
  eng::Settings& settings = world().settings();
  std::string problem;
  const auto saved = SavedFreeGames::Load(settings, &problem);
  if (!saved) {
    // An empty problem means nothing was stored. A filled one means a record that cannot be read,
    // which is cleared so that it is not reported again at the next opening.
    if (!problem.empty()) {
      eng::Debug::LogError("keno: stored free games are not usable (" + problem + "); they are dropped");
      SavedFreeGames::Clear(settings);
    }
    return false;
  }
  // A table that cannot pay starts no game: the free games wait for one that can.
  if (!paytableProblem_.empty()) return false;

  // They play on as they were awarded: coin value, bet and ticket.
  if (CoinsDenominations::StoredIndex(settings) != saved->coinIndex)
    CoinsDenominations::StoreIndex(settings, saved->coinIndex);
  // Coin value and bet must be restored before the pot is converted and the rows are painted
  // below, as both calculations read them from the table.
  GameManager::SetCurrentBet(saved->bet);
  for (int32_t number : saved->marks) {
    // A mark of 0 becomes -1 and wraps to a huge index, so it is skipped by the same test as a
    // number beyond the last cell.
    const size_t at = size_t(number - 1);
    if (at >= allTicketNumbers.size() || !allTicketNumbers[at]) continue;
    allTicketNumbers[at]->MarkSelectedNumber();
    selectedNumbers.push_back(allTicketNumbers[at]);
  }
  UpdateHitAndWinTexts(false);

  // From this assignment on the ticket refuses changes, because AcceptsTicketChanges looks at the
  // free games left.
  freeSpins = saved->left;
  // The pot is kept in credits; in coins of its own coin value it divides exactly (rounded up
  // should a damaged value not, so nothing is lost).
  const int64_t coin = std::max<int64_t>(1, keno::Money::WinCredits(CoinCents(), 1));
  // With a coin worth 5 credits, a pot of 50 gives 10 coins, and a damaged 52 gives 10 + 1 = 11.
  // The lower limit of 1 on the coin keeps the division defined.
  winAmtInFreeSpins = saved->potCredits / coin + (saved->potCredits % coin != 0 ? 1 : 0);
  replayDraw_ = saved->draw;
  // The paid pot belongs to the stored draw: without a draw to replay there is no started game it
  // could be counted with.
  replayPotPaidCents_ = replayDraw_.empty() ? 0 : saved->potPaidCents;

  UpdateCreditText(GameManager::Credits());
  if (UIManager::Instance) UIManager::Instance->RefreshScores();
  // Controls are locked as they would be in the middle of the free games. The first one starts by
  // itself after the delay, so the player has time to read the alert.
  DisableButtons();
  if (startButton) startButton->SetEnabled(false);
  SetStatus(KenoRules::FreeSpinsText(freeSpins));
  ShowAlert(KenoRules::ResumeAlertText(freeSpins, winAmtInFreeSpins, !replayDraw_.empty() && freeSpins == 1));
  Invoke("StartFreeSpin", KenoRules::kCelebrationDelay);
  eng::Debug::Log("keno: resuming " + std::to_string(freeSpins) + " free games, pot " +
                  std::to_string(saved->potCredits) + " credits" + (replayDraw_.empty() ? "" : ", one in play"));
  return true;
}

int64_t KenoGameManager::PotCredits() const { return keno::Money::WinCredits(CoinCents(), winAmtInFreeSpins); }

void KenoGameManager::StoreFreeGames() {
  eng::Settings& settings = world().settings();
  // With no free games left this call removes the record, which is how the payout of the last one
  // ends the storage.
  if (freeSpins <= 0) {
    if (SavedFreeGames::Stored(settings)) SavedFreeGames::Clear(settings);
    return;
  }
  // The new record is given neither a draw nor a paid pot: it describes the games still to be
  // played, not the one that has just been settled.
  SavedFreeGames g;
  g.left = freeSpins;
  g.potCredits = PotCredits();
  for (const auto& cell : selectedNumbers)
    if (cell) g.marks.push_back(cell->ticketNumber);
  g.bet = GameManager::CurrentBet();
  g.coinIndex = CoinsDenominations::StoredIndex(settings);
  g.Store(settings);
}

std::string KenoGameManager::PaytableAlertText() const {
  return paytableProblem_.empty() ? std::string() : "Paytable error: " + paytableProblem_ + ". No game can start.";
}

// ---------------------------------------------------------------- ticket

bool KenoGameManager::IsMarked(int32_t number) const {
  for (const auto& cell : selectedNumbers)
    if (cell && cell->ticketNumber == number) return true;
  return false;
}

keno::MarkSet KenoGameManager::Marks() const {
  keno::MarkSet marks;
  for (const auto& cell : selectedNumbers)
    if (cell) marks.Add(cell->ticketNumber);
  return marks;
}

void KenoGameManager::PerformQuickPick() {
  if (!AcceptsTicketChanges()) return;
  // Old marks go first, so the new picks start from an empty ticket and cannot push it past
  // kMaxMarks.
  PerformErase();
  const auto picks = keno::KenoDraw::QuickPick(eng::Random::Shared(), kMaxMarks);
  for (int32_t number : picks) {
    const size_t at = size_t(number - 1);
    if (at < allTicketNumbers.size() && allTicketNumbers[at]) allTicketNumbers[at]->SetSelectedCell();
  }
}

void KenoGameManager::PerformErase() {
  if (!AcceptsTicketChanges()) return;
  const auto marked = selectedNumbers;  // ResetNumber does not touch the list, but be safe
  for (const auto& cell : marked)
    if (cell) cell->ResetNumber();
  ResetCheckMark();
  // The list has to be empty before the texts are refreshed: the refresh counts it, shows 0 marks
  // and leaves the paytable rows hidden.
  selectedNumbers.clear();
  UpdateHitAndWinTexts(false);
}

void KenoGameManager::ResetCheckMark() {
  for (const auto& cell : allTicketNumbers)
    if (cell) cell->ResetCheckMark();
}

// ---------------------------------------------------------------- draw

void KenoGameManager::GenerateRandomBalls() {
  SetShown(videoObject, false);
  eng::Settings& settings = world().settings();
  // Tells whether a record exists for this free game; the draw and the pot are written further
  // down into an existing record only.
  const bool stored = SavedFreeGames::Stored(settings);
  const keno::GameStart start = KenoRules::BeginGame(*this);
  // A resumed free game whose balls had not come to rest is played as it was drawn; its pot,
  // if it is the last one, was paid before.
  const bool replay = start.usedFreeGame && replayDraw_.size() == size_t(keno::KenoDraw::kBalls);
  if (start.usedFreeGame) {
    SetStatus(KenoRules::FreeSpinsText(freeSpins));
    if (startButton) startButton->SetEnabled(false);
  }
  // This comes after the block above on purpose: the last free game unlocks the start button that
  // block has just locked, and CancelAutoSpin replaces the free games status with the hold text.
  if (start.lastFreeGame) {
    if (startButton) startButton->SetEnabled(true);
    CancelAutoSpin();
    if (!replay) ShowAlert(KenoRules::PotAlertText(start.potCoins));
  }
  SetLabel(hitCount, "0");
  // The statistics record is built up over the game: the stake here, a pot paid at the start next,
  // and the win at the payout. A free game keeps a stake of zero.
  runningGame_ = {};
  runningGame_.free = start.usedFreeGame;
  if (!start.usedFreeGame) runningGame_.stakeCents = keno::Money::StakeCredits(CoinCents(), GameManager::CurrentBet());
  if (replay) runningGame_.wonCents = replayPotPaidCents_;
  // Used up by this game. Left in place, it would be counted again with a later replay.
  replayPotPaidCents_ = 0;

  // Locks the ticket until OnDrawFinished, so the marks given to the draw below are the marks that
  // get paid.
  drawRunning_ = true;
  gameWasFree_ = start.usedFreeGame;
  // Both flags are noted now for the history, which is written after the payout has worked on the
  // rules state.
  gameMustWin_ = mustWin;
  if (replay) {
    droppingBalls = replayDraw_;
  } else {
    // The whole result is settled here, before a ball moves; everything after this shows numbers
    // that are already fixed.
    const keno::DrawResult draw =
        keno::KenoDraw::Draw(Marks(), mustWin, start.freeSpinsPending, eng::Random::Shared());
    droppingBalls.assign(draw.droppingBalls.begin(), draw.droppingBalls.end());
  }
  // Emptied once used, so the next free game gets a draw of its own instead of repeating this one.
  replayDraw_.clear();
  // A replayed game settled its start before the relaunch.
  if (start.usedFreeGame && !replay) {
    // The free game stays stored, now with its draw, until its payout; the pot paid as the last
    // one starts leaves the store in the same change, and what it paid stays with the record
    // for the statistics, which count it when this game comes to rest.
    eng::SettingsBatch batch(settings);
    if (start.lastFreeGame) {
      runningGame_.wonCents = keno::Money::WinCredits(CoinCents(), start.potPaidCoins);
      AddWin(runningGame_.wonCents);
    }
    if (stored) {
      if (start.lastFreeGame) {
        SavedFreeGames::StorePot(settings, 0);
        SavedFreeGames::StorePotPaid(settings, runningGame_.wonCents);
      }
      SavedFreeGames::StoreDraw(settings, droppingBalls);
    }
  }
  // At the fastest speed one ball is dropped per frame by the coroutine. At the other speeds all
  // drops are scheduled at once, and each ball's own delay spreads them out.
  if (player::GetDrawSpeed(settings) == player::DrawSpeed::OnePerFrame) {
    StartCoroutine(DropOnePerFrame(eng::Ref<KenoGameManager>(this), droppingBalls));
    return;
  }
  for (int32_t p = 0; p < keno::KenoDraw::kBalls; ++p) DropBall(p, droppingBalls[size_t(p)]);
}

void KenoGameManager::DropBall(int32_t ballIndex, int32_t numberIndex) {
  // A ball without a view is skipped along with its hit marking, but the last one still has to
  // report the end of the draw.
  if (ballIndex < 0 || size_t(ballIndex) >= kenoBalls.size() || !kenoBalls[size_t(ballIndex)]) {
    // Without its view the draw still has to end, or the table never becomes ready.
    if (ballIndex == keno::KenoDraw::kBalls - 1) GetDelayed(0, [this] { OnDrawFinished(); });
    return;
  }
  Ball& ball = *kenoBalls[size_t(ballIndex)];
  const keno::BallTiming t = keno::BallTiming::For(ballIndex, keno::BallTiming::Pace(freeSpins, isAutoSpin),
                                                   player::TimeScale(player::GetDrawSpeed(world().settings())));
  ball.SetText(std::to_string(numberIndex));
  // The flag must be set before the ball is released, since OnBallReleased counts a hit by reading
  // it from the ball and does not compare the number with the ticket again.
  if (IsMarked(numberIndex)) ball.SetIsWinningBall(true);

  eng::Ref<KenoGameManager> self(this);
  world()
      .tweens()
      .MoveY(ball.gameObject(), t.restY, t.fall)
      .SetEase(eng::Ease::OutBounce)
      .SetDelay(t.delay)
      .OnStart([self, ballIndex, numberIndex] {
        if (self) self->OnBallReleased(ballIndex, numberIndex);
      })
      .OnComplete([self, ballIndex] {
        if (self && ballIndex == keno::KenoDraw::kBalls - 1) self->OnDrawFinished();
      });
  // The bounce easing touches the rest height before the tween is over, so the landing sound runs
  // on its own timer and not on the tween's completion.
  GetDelayed(t.landing, [this, ballIndex] { OnBallLanding(ballIndex); });
}

void KenoGameManager::OnBallReleased(int32_t ballIndex, int32_t numberIndex) {
  // Despite its name, numberIndex is the drawn number itself, counted from 1: number 80 belongs to
  // cell 79.
  const size_t cell = size_t(numberIndex - 1);
  TicketNumber* ticket = cell < allTicketNumbers.size() ? allTicketNumbers[cell].get() : nullptr;
  Ball* ball = size_t(ballIndex) < kenoBalls.size() ? kenoBalls[size_t(ballIndex)].get() : nullptr;
  if (ball && ball->IsWinningBall()) {
    hits += 1;
    SetLabel(hitCount, std::to_string(hits));
    const bool last = ballIndex == keno::KenoDraw::kBalls - 1;
    // Set on release, thus before the same ball's completion runs the payout, which works on this
    // state.
    if (last) lastBallBonus = true;
    if (ticket) ticket->SelectMarkedBall(last);
  } else if (ticket) {
    ticket->SelectDroppedBall(false);
  }
}

void KenoGameManager::OnBallLanding(int32_t ballIndex) {
  SetLabel(hitCount, std::to_string(hits));
  Ball* ball = size_t(ballIndex) < kenoBalls.size() ? kenoBalls[size_t(ballIndex)].get() : nullptr;
  PlaySfx(ball && ball->IsWinningBall() ? "Selected_Number" : "ballHit");
}

void KenoGameManager::ResetKenoBallPositions() {
  for (const auto& ball : kenoBalls)
    if (ball) ball->Reset();
}

void KenoGameManager::GetDelayed(float delay, Callback callback) {
  StartCoroutine(DelayExecution(delay, std::move(callback)));
}

eng::Routine KenoGameManager::DelayExecution(float delay, Callback callback) {
  // The scene is remembered before the wait. If another one is active afterwards the callback is
  // dropped, so a delay begun at this table does not act on the next scene.
  const std::string scene = world().activeSceneName();
  co_await eng::WaitForSeconds(delay);
  if (world().activeSceneName() == scene && callback) callback();
}

// ---------------------------------------------------------------- paytable display

const keno::PaytableEntry& KenoGameManager::EntryInUse() const {
  // The function returns a reference, so the empty fallback needs static lifetime. It serves an
  // index of -1 and one beyond the entries of a paytable that failed to load.
  static const keno::PaytableEntry kNone;
  if (entryInUse_ < 0 || size_t(entryInUse_) >= paytable.Entries().size()) return kNone;
  return paytable.Entries()[size_t(entryInUse_)];
}

void KenoGameManager::UpdateHitAndWinTexts(bool /*is4X*/) {
  const int32_t n = int32_t(selectedNumbers.size());
  SetLabel(winCount, "0");
  SetLabel(markedCount, std::to_string(n));
  ResetHitsAndWinTexts();
  // No rows are shown for fewer than two marks; the reset above has already hidden the previous
  // ones.
  if (n < 2) return;

  entryInUse_ = keno::Paytable::EntryIndexFor(n);
  const keno::PaytableEntry& entry = EntryInUse();
  hitArrayStr = entry.hits;
  winArrayStr = entry.win;
  const int32_t bet = GameManager::CurrentBet();
  for (size_t i = 0; i < hitArrayStr.size(); ++i) {
    // Rows are filled from the top and stop at the first missing label, so an entry longer than
    // the display is cut short instead of running past the arrays.
    if (i >= hitArray.size() || i >= winArray.size() || !hitArray[i] || !winArray[i]) break;
    hitArray[i]->SetText(hitArrayStr[i]);
    winArray[i]->SetText(std::to_string(entry.WinAtBet(int(i), bet)));
    hitArray[i]->gameObject().SetActive(true);
    winArray[i]->gameObject().SetActive(true);
  }
}

void KenoGameManager::ResetHitsAndWinTexts() {
  for (size_t i = 0; i < hitArray.size(); ++i) {
    if (!hitArray[i]) return;  // the 4X marker keeps its state
    hitArray[i]->gameObject().SetActive(false);
    if (i < winArray.size() && winArray[i]) winArray[i]->gameObject().SetActive(false);
  }
  // Each full reset hides the marker, so whoever wants it visible has to show it after refreshing
  // the texts.
  SetShown(fourXObj, false);
}

void KenoGameManager::OnCurrentBetValueChanged(int64_t /*oldVal*/, int64_t newVal) {
  SetLabel(betCount, std::to_string(newVal));
  // The win column is scaled by the bet, so its rows must be repainted whenever the bet changes.
  UpdateHitAndWinTexts(false);
}

void KenoGameManager::OnBetPlaced(int64_t oldVal, int64_t newVal) {
  // Handles a balance that fell or stayed the same; a rise reaches the labels through the balance
  // signal.
  if (newVal <= oldVal) UpdateCreditText(newVal);
}

void KenoGameManager::UpdateCreditText(int64_t newVal) {
  if (newVal < 0) return;
  // The balance is in cents and is shown both ways: 1250 with a 25-cent coin reads as 50 coins and
  // $12.50.
  SetLabel(creditsCount, std::to_string(keno::Money::CoinsIn(newVal, CoinCents())));
  SetLabel(cashCount, "$" + keno::Money::TwoDecimals(newVal));
}

int64_t KenoGameManager::CoinCents() const { return GameManager::CoinCents(world()); }

// ---------------------------------------------------------------- buttons and effects

void KenoGameManager::DisableButtons() {
  // The list holds pointers to the references, so that unset buttons can be skipped. The start
  // button is not among them; the free game code switches it separately.
  for (auto* b : {&homeButton, &quickPickButton, &Bet1Button, &cashButton, &BetMaxButton, &eraseButton})
    if (*b) (*b)->interactable = false;
}

void KenoGameManager::EnableButtons() {
  for (auto* b : {&homeButton, &quickPickButton, &Bet1Button, &cashButton, &BetMaxButton, &eraseButton})
    if (*b) (*b)->interactable = true;
}

void KenoGameManager::DisableConfetti() {
  if (confettiObject) confettiObject->DisableConfetti();
}

// ---------------------------------------------------------------- payout

void KenoGameManager::OnDrawFinished() {
  // Cleared before the follow-up is chosen. If the payout awards free games, their count keeps the
  // ticket locked in its place.
  drawRunning_ = false;
  // What the game paid and the free games it leaves are stored as one change.
  eng::SettingsBatch batch(world().settings());
  // Must run before anything is stored or recorded: the free games left, the pot and the win are
  // read from its result and from the state it updates.
  const keno::PayoutResult pay = KenoRules::Payout(*this, EntryInUse(), GameManager::CurrentBet(), CoinCents());
  if (pay.pays) {
    // A negative row turns into a huge index in the cast and highlights nothing.
    if (size_t(pay.row) < winBg.size()) SetShown(winBg[size_t(pay.row)], true);
    if (pay.awardedFreeGames) {
      // Refreshing the texts hides the 4X marker and sets the win label to 0, so the marker is
      // shown and the win written after it.
      UpdateHitAndWinTexts(false);
      SetShown(fourXObj, true);
    }
    // A win that is not credited now is still displayed below, but leaves the wallet untouched.
    if (pay.creditNow) AddWin(pay.winCredits);
    SetLabel(winCount, std::to_string(pay.winCoins));
    PlaySfx("win3");
    if (confettiObject) confettiObject->canSpawn = true;
    Invoke("DisableConfetti", KenoRules::kDisableConfettiDelay);
  }
  // The second condition covers the last free game: none are left, yet its record is still stored,
  // and this call clears it.
  if (freeSpins > 0 || SavedFreeGames::Stored(world().settings())) StoreFreeGames();
  RecordFinishedGame(pay);
  RecordGame(pay);

  // The table is declared ready before the follow-up, so a scheduled game finds it able to start.
  if (GameManager::Instance) GameManager::Instance->MarkGameReady();

  // Follow-up games are scheduled with a delay and not started from here, so the settings batch of
  // this game closes before the next one begins.
  switch (KenoRules::ChooseFollowUp(*this)) {
    case keno::FollowUp::kStartAutoSpin:
      Invoke("StartAutoSpin", KenoRules::kAutoSpinDelay);
      break;
    case keno::FollowUp::kEnableButtons:
      EnableButtons();
      SetLabel(titleText, KenoRules::kTitleNormal);
      break;
    case keno::FollowUp::kCelebrateFreeGames:
      SetLabel(titleText, KenoRules::kTitleBonus);
      SetShown(videoObject, true);
      Invoke("StartFreeSpin", KenoRules::kCelebrationDelay);
      Invoke("DisableVideo", KenoRules::kDisableVideoDelay);
      break;
    case keno::FollowUp::kNextFreeGame:
      Invoke("StartFreeSpin", KenoRules::kNextFreeGameDelay);
      break;
  }
}

void KenoGameManager::RecordFinishedGame(const keno::PayoutResult& pay) {
  keno::FinishedGame game = runningGame_;
  // The win is added to what the start already paid: a last free game whose pot brought 500 and
  // which now pays 120 counts as 620. The sum saturates instead of overflowing.
  if (pay.creditNow) game.wonCents = keno::Money::SaturatingAdd(game.wonCents, pay.winCredits);
  runningGame_ = {};
  visitTotals.Add(game);
  LifetimeStats::Add(world().settings(), game);
}

void KenoGameManager::RecordGame(const keno::PayoutResult& pay) {
  eng::GameHistory* history = world().Get<eng::GameHistory>();
  if (!history) return;
  eng::GameRecord r;
  r.timeTicks = world().clock().NowTicks();
  for (const auto& cell : selectedNumbers)
    if (cell) r.marks.push_back(cell->ticketNumber);
  r.bet = GameManager::CurrentBet();
  r.coinCents = CoinCents();
  r.draw = droppingBalls;
  r.hits = hits;
  // Based on the coins won, not on what was credited, so a free game's win appears in the history
  // even when nothing goes to the wallet yet.
  r.winCents = pay.pays ? keno::Money::WinCredits(CoinCents(), pay.winCoins) : 0;
  r.freeGame = gameWasFree_;
  r.mustWin = gameMustWin_;
  // The crash test pairs this line with the wallet write before it when the game paid it.
  eng::Debug::Log(std::string("history: recording a game") + (pay.creditNow ? ", wallet paid" : ""));
  history->Record(r);
}

// ---------------------------------------------------------------- free games and automatic play

void KenoGameManager::StartFreeSpin() {
  SetStatus(KenoRules::FreeSpinsText(freeSpins));
  // The rules state is prepared before the signal is raised, because the game start it leads to
  // reads that state. Free and automatic games use the same signal as a press of the deal button.
  KenoRules::StartFreeSpin(*this);
  EventManager::Input::OnDealButtonPressed.Raise();
}

void KenoGameManager::StartAutoSpin() {
  // The rules can refuse, and then neither the status nor the table changes.
  if (!KenoRules::StartAutoSpin(*this)) return;
  SetStatus(KenoRules::kStatusAuto);
  EventManager::Input::OnDealButtonPressed.Raise();
}

void KenoGameManager::UpdateAutoSpin() {
  if (isAutoSpin) Invoke("EnableAutoSpin", KenoRules::kEnableAutoSpinDelay);
}

void KenoGameManager::EnableAutoSpin() { KenoRules::EnableAutoSpin(*this); }

void KenoGameManager::CancelAutoSpin() {
  KenoRules::CancelAutoSpin(*this);
  CancelInvoke("StartAutoSpin");
  SetStatus(KenoRules::kStatusHold);
}

void KenoGameManager::DisableVideo() { SetShown(videoObject, false); }

// ---------------------------------------------------------------- helpers

void KenoGameManager::PlaySfx(const std::string& name) {
  // A scene without an audio controller plays silently; no step of the game waits for a sound.
  if (AudioController::Instance) AudioController::Instance->playSfx(name, 1);
}

void KenoGameManager::ShowAlert(const std::string& text) {
  if (UIManager::Instance) UIManager::Instance->ShowAlert(text);
}

void KenoGameManager::AddWin(int64_t credits) {
  if (GameManager::Instance) GameManager::Instance->AddWinAmount(credits);
}

void KenoGameManager::SetStatus(const std::string& text) { SetLabel(spinActivetext, text); }

void KenoGameManager::SetShown(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
