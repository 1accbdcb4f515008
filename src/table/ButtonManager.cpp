/*
 * Turns button presses into hub events or direct calls on the keno controller and keeps no game
 * state of its own. The bet, clear and deal buttons and the card holds go through the hub, while
 * quick pick and erase need a live keno controller and otherwise only make the tap sound. The
 * holds and the deal play no tap here.
 */
#include "table/ButtonManager.h"

#include "keno/KenoGameManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "poker/Card.h"
#include "poker/PokerHands.h"
#include "services/AdRequests.h"
#include "services/AudioController.h"
#include "table/EventManager.h"

namespace {
void Tap() {
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
}
}  // namespace

// The hub counts card positions from 0, so card 1 raises index 0 and card 5 raises index 4.
void ButtonManager::OnCard1HoldPressed() { EventManager::Input::OnHoldButtonPressed.Raise(0); }
void ButtonManager::OnCard2HoldPressed() { EventManager::Input::OnHoldButtonPressed.Raise(1); }
void ButtonManager::OnCard3HoldPressed() { EventManager::Input::OnHoldButtonPressed.Raise(2); }
void ButtonManager::OnCard4HoldPressed() { EventManager::Input::OnHoldButtonPressed.Raise(3); }
void ButtonManager::OnCard5HoldPressed() { EventManager::Input::OnHoldButtonPressed.Raise(4); }

void ButtonManager::OnBetOnePressed() {
  Tap();
  EventManager::Input::OnAddBetOneButtonPressed.Raise();
}

void ButtonManager::OnQuickPickPressed() {
  Tap();
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->PerformQuickPick();
}

void ButtonManager::OnErasePressed() {
  Tap();
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->PerformErase();
}

void ButtonManager::OnBetMaxPressed() {
  Tap();
  EventManager::Input::OnAddBetMaxButtonPressed.Raise();
}

void ButtonManager::OnBetCleared() {
  Tap();
  EventManager::Input::OnClearBet.Raise();
}

void ButtonManager::OnDealPressed(bool /*forceSkip*/) {
  KenoGameManager* keno = KenoGameManager::SharedInstance();
  // Armed automatic play is cancelled before the deal is announced, so the deal's handlers find it
  // already withdrawn.
  if (keno && keno->autoSpinBegin) keno->CancelAutoSpin();
  EventManager::Input::OnDealButtonPressed.Raise();
}

void ButtonManager::onLobbyPressed() {
  Tap();
  world().LoadScene("Lobby");
  // The hook may be unset; the press then just changes the scene.
  if (AdRequests::showAdInterstial) AdRequests::showAdInterstial();
}

void(ButtonManager::TEST)() {
  eng::Debug::Log("###CHECKING COMBINATION###");
  PokerHands::jokerAvailable = true;  // the evaluation resets it at once
  // Two nines, two twos and a six: two pairs when no card is wild.
  const Card hand[] = {Card(Card::Suit::DIAMOND, Card::Rank::TWO), Card(Card::Suit::HEART, Card::Rank::SIX),
                       Card(Card::Suit::HEART, Card::Rank::NINE), Card(Card::Suit::SPADE, Card::Rank::NINE),
                       Card(Card::Suit::SPADE, Card::Rank::TWO)};
  eng::Debug::Log("Result: " + PokerHands::HandsName(PokerHands::CalculateHandValue(hand)));
}
