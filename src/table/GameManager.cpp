/*
 * Runs the table's money and game states through hub events. Start copies the wallet into the
 * credits and raises the ready event; a deal press then passes the checks, starts a game, and the
 * start handler charges the stake. A keno draw ends with direct calls that add the win and mark
 * the table ready, while a poker game moves on when the deal and payout animations report
 * completion. Credits and bet are static: Start reloads the credits, but the bet carries over from
 * the previous table.
 */
#include "table/GameManager.h"

#include "economy/Balance.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameScreen.h"
#include "economy/GameStateManager.h"
#include "keno/KenoGameManager.h"
#include "keno/TicketNumber.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "poker/Deck.h"
#include "poker/PokerPaytable.h"
#include "rules/Money.h"
#include "services/AudioController.h"
#include "table/EventManager.h"
#include "table/ObjectReferences.h"
#include "table/TableDisplay.h"

namespace {
constexpr char kTooFewMarks[] = "You must pick atleast 2 numbers to Start.";
constexpr int32_t kMaxBet = 10;
}  // namespace

// ---- statics ----

void GameManager::SetCredits(int64_t value) {
  // The new value is stored before anything is raised, so handlers that read Credits() see it.
  // Equal values count as a bet placed: 100 to 95 and 100 to 100 both raise OnBetPlaced, 95 to 120
  // does not.
  const int64_t old = credits_;
  credits_ = value;
  if (old >= value) EventManager::Credits::OnBetPlaced.Raise(old, value);
  if (GameStateManager::Instance) GameStateManager::Instance->updateCredits(value);
  Balance::OnChanged.Raise(value);
}

void GameManager::SetCurrentBet(int32_t value) {
  const int32_t old = currentBet_;
  currentBet_ = value;
  EventManager::Credits::OnCurrentBetValueChanged.Raise(int64_t(old), int64_t(value));
}

// ---- lifecycle ----

void GameManager::Awake() {
  // A duplicate controller stops here and leaves the wallet link as it is.
  if (!eng::ClaimInstance(Instance, *this)) return;
  // The wallet adds through the table from the moment start-up takes its money.
  WalletHolder::link = []() -> WalletHolder* {
    // Instance is looked up on each call instead of capturing this table. The link gives null
    // until Start has set holdsWallet_, so coins gained earlier are not added to credits that
    // Start is about to replace.
    GameManager* table = GameManager::Instance.get();
    return table && table->HoldsWalletCredits() ? table : nullptr;
  };
}

void GameManager::OnEnable() {
  using namespace EventManager;
  subscriptions_.Add(Game::OnGameReadyToStart, this, &GameManager::OnGameReadyToStart);
  subscriptions_.Add(Game::OnGameStart, this, &GameManager::OnGameStart);
  subscriptions_.Add(Game::OnGameWaitingForHold, this, &GameManager::OnGameWaitingForHold);
  subscriptions_.Add(Game::OnGameEnd, this, &GameManager::OnGameEnd);
  subscriptions_.Add(Game::OnGamePayout, this, &GameManager::OnGamePayout);
  subscriptions_.Add(Animation::OnDealAnimComplete, this, &GameManager::OnDealAnimComplete);
  subscriptions_.Add(Animation::OnPayoutAnimComplete, this, &GameManager::OnPayoutAnimComplete);
  subscriptions_.Add(Input::OnHoldButtonPressed, this, &GameManager::OnHoldButtonPressed);
  subscriptions_.Add(Input::OnAddBetOneButtonPressed, this, &GameManager::OnAddBetOneButtonPressed);
  subscriptions_.Add(Input::OnAddBetMaxButtonPressed, this, &GameManager::OnAddBetMaxButtonPressed);
  subscriptions_.Add(Input::OnDealButtonPressed, this, &GameManager::OnDealButtonPressed);
  subscriptions_.Add(Input::OnClearBet, this, &GameManager::onClearBetTapped);
}

void GameManager::OnDisable() { subscriptions_.Clear(); }

void GameManager::Start() {
  if (AudioController::Instance) AudioController::Instance->StopLobbyMusic();
  if (GameStateManager::Instance) startingCredits = GameStateManager::Instance->gameCents;
  AssignHandMultipliers();
  // Assigned directly so that SetCredits below compares equal values. Going from 0 to 500 through
  // SetCredits alone would count as growth and raise no OnBetPlaced.
  credits_ = startingCredits;
  holdsWallet_ = true;
  // Unchanged value: raises OnBetPlaced(start, start) so every credit line shows it.
  SetCredits(startingCredits);
  EventManager::Game::OnGameReadyToStart.Raise();
}

// ---- direct calls ----

void GameManager::AddWinAmount(int64_t value) { SetCredits(keno::Money::SaturatingAdd(credits_, value)); }

void GameManager::MarkGameReady() { isGameReadyToStart = true; }

void GameManager::AddWalletCredits(int64_t credits) { SetCredits(keno::Money::SaturatingAdd(credits_, credits)); }

void GameManager::AssignHandMultipliers() { PokerPaytable::AssignHandMultipliers(); }

int32_t GameManager::GetIndexForWiningHand(PokerHands::Hands hand) const {
  return PokerPaytable::GetIndexForWiningHand(hand);
}

int64_t GameManager::CoinCents(eng::World& world) {
  if (const TableDisplay* display = TableDisplay::Live()) return display->CurrentCoinCents();
  return keno::Money::CoinCents(CoinsDenominations::StoredIndex(world.settings()));
}

int32_t GameManager::FreeSpins() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  return keno ? keno->freeSpins : 0;
}

// ---- game flow ----

void GameManager::OnGameReadyToStart() {
  Deck::Instance().ShuffleDeck();
  StartCoroutine(DelayStartFlagUpdateOneFrame());
}

eng::Routine GameManager::DelayStartFlagUpdateOneFrame() {
  // The wait keeps the table closed for the rest of this frame, so a press handled in the same
  // frame as the ready event does not start the next game.
  co_await eng::WaitForEndOfFrame();
  isGameReadyToStart = true;
}

void GameManager::OnAddBetOneButtonPressed() {
  if (!isGameReadyToStart) return;
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->ResetCheckMark();
  // The bet climbs by one and wraps after the maximum: 9 becomes 10 and deals at once through the
  // check below, while 10 becomes 1 and waits for a deal press.
  if (currentBet_ == kMaxBet) {
    SetCurrentBet(1);
  } else if (currentBet_ < kMaxBet) {
    SetCurrentBet(currentBet_ + 1);
  }
  if (currentBet_ >= kMaxBet) OnDealButtonPressed();
}

void GameManager::OnAddBetMaxButtonPressed() {
  if (!isGameReadyToStart) return;
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->ResetCheckMark();
  SetCurrentBet(kMaxBet);
  OnDealButtonPressed();
}

void GameManager::onClearBetTapped() {
  if (isGameReadyToStart) SetCurrentBet(1);
}

void GameManager::OnDealButtonPressed() {
  // The refusals below come before any game flag or credit changes, so a refused press leaves the
  // table ready. The bet handlers also call this directly, so reaching the maximum bet passes the
  // same checks as the deal button.
  if (!isGameReadyToStart) return;
  KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (keno) {
    // A broken paytable would pay wrongly: no game and no stake, and the alert says why.
    if (const std::string problem = keno->PaytableAlertText(); !problem.empty()) {
      if (keno->isAutoSpin) keno->CancelAutoSpin();
      if (GameScreen* screen = GameScreen::Table()) screen->ShowAlert(problem);
      return;
    }
    if (keno->selectedNumbers.size() < 2) {
      // Automatic play would stay on with nothing to play: the refusal ends it.
      if (keno->isAutoSpin) keno->CancelAutoSpin();
      if (GameScreen* screen = GameScreen::Table()) screen->ShowAlert(kTooFewMarks);
      return;
    }
    // The reset covers the whole ticket, so the player's own numbers have to be marked again after
    // it, not before.
    for (auto& cell : keno->allTicketNumbers)
      if (cell) cell->ResetNumber();
    for (auto& cell : keno->selectedNumbers)
      if (cell) cell->MarkSelectedNumber();
    for (auto& row : keno->winBg)
      if (row) row->SetActive(false);
    keno->UpdateHitAndWinTexts(false);
  }

  // Affordability is judged on the wallet, not on credits_. Without a state manager the wallet
  // counts as 0, which is never strictly more than the stake, so the store opens instead of a
  // game.
  const int64_t wallet = GameStateManager::Instance ? GameStateManager::Instance->gameCents : 0;
  if (isGameReadyToStart && currentBet_ >= 1) {
    // Strictly more than the stake (more than nothing with free games pending).
    if (keno::Money::CanAfford(wallet, CoinCents(world()), currentBet_, FreeSpins())) {
      StartGame();
    } else {
      // Automatic play ends here, since it could not pay for its next game either. The return
      // skips DisableButtons below, which would undo the EnableButtons call.
      if (keno) {
        keno->EnableButtons();
        keno->CancelAutoSpin();
      }
      if (GameScreen* screen = GameScreen::Table()) screen->ShowStore();
      return;
    }
  } else if (isGameWaitingForHold) {
    Redeal();
  }
  if (keno) keno->DisableButtons();
}

void GameManager::StartGame() {
  // The flags change before the event is raised, so a deal press that arrives while its handlers
  // run is refused and cannot charge a second stake.
  isGameReadyToStart = false;
  isGameStarting = true;
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->ResetKenoBallPositions();
  EventManager::Game::OnGameStart.Raise();
}

void GameManager::OnGameStart() {
  // Pending free games make the stake 0; the unchanged credits still go through SetCredits and
  // raise OnBetPlaced.
  const int64_t stake = FreeSpins() <= 0 ? keno::Money::StakeCredits(CoinCents(world()), currentBet_) : 0;
  SetCredits(keno::Money::SaturatingSub(credits_, stake));
  // Credits never stay negative: 30 with a stake of 50 gives -20 and then 0. The step up to 0
  // counts as growth, so it raises no second OnBetPlaced.
  if (credits_ < 0) SetCredits(0);
}

void GameManager::Redeal() {
  isGameWaitingForHold = false;
  isGameRedealing = true;
  EventManager::Game::OnRedeal.Raise();
}

void GameManager::OnDealAnimComplete() {
  // The same animation event ends both the first deal and the redeal; the flags tell which phase
  // is finishing.
  if (isGameStarting) EventManager::Game::OnGameWaitingForHold.Raise();
  if (isGameRedealing) EventManager::Game::OnGameEnd.Raise();
}

void GameManager::OnGameWaitingForHold() { StartCoroutine(DelayHoldFlagUpdateOneFrame()); }

eng::Routine GameManager::DelayHoldFlagUpdateOneFrame() {
  // Until the end of the frame isGameStarting stays set and hold presses are ignored, so the hold
  // phase opens only once this frame's events are over.
  co_await eng::WaitForEndOfFrame();
  isGameStarting = false;
  isGameWaitingForHold = true;
}

void GameManager::OnHoldButtonPressed(int32_t index) {
  if (isGameWaitingForHold) EventManager::Card::OnCardHeld.Raise(index);
}

void GameManager::OnGameEnd() {
  // The coroutine only clears the redeal flag at the end of the frame, so the payout raised next
  // does not wait for it.
  StartCoroutine(DelayRedealFlagUpdateOneFrame());
  EventManager::Game::OnGamePayout.Raise();
}

eng::Routine GameManager::DelayRedealFlagUpdateOneFrame() {
  co_await eng::WaitForEndOfFrame();
  isGameRedealing = false;
  shouldResetCurrentBet = true;
}

void GameManager::OnGamePayout() {
  // Kept before the credits change because the payout animation needs both ends of the count.
  const int64_t old = credits_;
  const PokerHands::Hands hand =
      ObjectReferences::playerHand ? ObjectReferences::playerHand->handValue : PokerHands::Hands::NOTHING;
  const int32_t multiplier = PokerPaytable::MultiplierAt(GetIndexForWiningHand(hand));
  // The multiplier applies per coin bet: a multiplier of 3 with 5 coins makes 15 units, which
  // WinCredits turns into credits at the current coin value. A payout of 0 leaves the credits
  // equal, so SetCredits then raises OnBetPlaced with the same value twice.
  const int64_t units = int64_t(multiplier) * int64_t(currentBet_);
  const int64_t payout = keno::Money::WinCredits(CoinCents(world()), units);
  SetCredits(keno::Money::SaturatingAdd(credits_, payout));
  EventManager::Animation::OnStartAnimatePayout.Raise(old, credits_);
}

// Closes the poker loop: the ready event shuffles the deck and reopens the table at the end of the
// frame.
void GameManager::OnPayoutAnimComplete() { EventManager::Game::OnGameReadyToStart.Raise(); }
