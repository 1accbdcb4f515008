#include "table/PlayerHand.h"

#include <vector>

#include "poker/Deck.h"
#include "table/EventManager.h"
#include "table/ObjectReferences.h"
#include "table/TableDisplay.h"

void PlayerHand::Awake() { ObjectReferences::playerHand = this; }

void PlayerHand::OnEnable() {
  subscriptions_.Add(EventManager::Game::OnRedeal, this, &PlayerHand::OnRedeal);
  subscriptions_.Add(EventManager::Card::OnCardHeld, this, &PlayerHand::OnCardHeld);
  subscriptions_.Add(EventManager::Animation::OnDealAnimComplete, this, &PlayerHand::OnDealAnimComplete);
  currentHand = {};
  isHeld = {};
}

void PlayerHand::OnDisable() { subscriptions_.Clear(); }

void PlayerHand::OnRedeal() {
  // Held cards stay; the deck's next cards fill the free positions from left to right.
  for (size_t i = 0; i < HAND_SIZE; ++i)
    if (!isHeld[i]) currentHand[i] = Deck::Instance().DealCard();
  CalculateHandAndUpdateUI(false);
}

void PlayerHand::CalculateHandAndUpdateUI(bool isFirstDeal) {
  // A held position that was never dealt has no card: the evaluator sees fewer than five cards
  // and values the hand NOTHING.
  std::vector<Card> cards;
  cards.reserve(HAND_SIZE);
  for (const auto& card : currentHand)
    if (card) cards.push_back(*card);
  handValue = PokerHands::CalculateHandValue(cards);
  StartCoroutine(UpdateCardsAtEndOfFrame(isFirstDeal));
}

eng::Routine PlayerHand::UpdateCardsAtEndOfFrame(bool isFirstDeal) {
  co_await eng::WaitForEndOfFrame();
  std::array<Card, HAND_SIZE> cards{};
  std::array<bool, HAND_SIZE> willUpdatePosition{};
  for (size_t i = 0; i < HAND_SIZE; ++i) {
    // An empty position has no face to turn.
    if (currentHand[i]) cards[i] = *currentHand[i];
    willUpdatePosition[i] = currentHand[i].has_value() && (isFirstDeal || !isHeld[i]);
  }
  if (TableDisplay* display = TableDisplay::Live()) display->UpdateCards(cards, willUpdatePosition);
}

void PlayerHand::OnCardHeld(int32_t index) {
  if (index >= 0 && index < HAND_SIZE) isHeld[size_t(index)] = !isHeld[size_t(index)];
}

void PlayerHand::OnDealAnimComplete() {
  if (TableDisplay* display = TableDisplay::Live()) display->UpdateHandText(handValue);
}
