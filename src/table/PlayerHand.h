#pragma once
// The poker table's five-card hand. Only the part the table controller and the display read is
// here (its value and its holds); dealing, redealing and valuing land with the poker hand's own
// work, which completes this class.
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "poker/PokerHands.h"

class PlayerHand : public eng::Component {
 public:
  static constexpr int32_t HAND_SIZE = 5;

  PokerHands::Hands handValue = PokerHands::Hands::NOTHING;
  std::array<bool, HAND_SIZE> isHeld{};

  bool IsCardHeld(int32_t index) const { return index >= 0 && index < HAND_SIZE && isHeld[size_t(index)]; }

  void Awake() override;
  const char* TypeName() const override { return "PlayerHand"; }
};
