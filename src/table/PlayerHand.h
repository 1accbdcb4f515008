#pragma once
// The poker table's five-card hand: the card at each position, the holds, and the hand's value.
// Driven only by the hub: a redeal replaces the cards that are not held and values the hand at
// once; the display sees the cards at the end of that frame. Starting a game deals nothing.
// Holds carry over from game to game and are cleared only when the hand is activated again.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Subscriptions.h"
#include "poker/Card.h"
#include "poker/PokerHands.h"

class PlayerHand : public eng::Component {
 public:
  static constexpr int32_t HAND_SIZE = 5;

  PokerHands::Hands handValue = PokerHands::Hands::NOTHING;
  // A position stays empty until a card is dealt to it.
  std::array<std::optional<Card>, HAND_SIZE> currentHand{};
  std::array<bool, HAND_SIZE> isHeld{};

  // ---- hub handlers, in the order they are added ----
  void OnRedeal();
  // Toggles the hold of a position; an index outside 0..4 is ignored.
  void OnCardHeld(int32_t index);
  // Shows the name of the hand's value on the display.
  void OnDealAnimComplete();

  // Values the hand now and hands the cards to the display at the end of the frame: every
  // position on a first deal, otherwise the positions not held.
  void CalculateHandAndUpdateUI(bool isFirstDeal);
  bool IsCardHeld(int32_t index) const { return index >= 0 && index < HAND_SIZE && isHeld[size_t(index)]; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "PlayerHand"; }

 private:
  eng::Subscriptions subscriptions_;  // what OnEnable adds, in its order
  eng::Routine UpdateCardsAtEndOfFrame(bool isFirstDeal);
};
