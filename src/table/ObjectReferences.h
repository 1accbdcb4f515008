#pragma once
// Where the table finds the poker hand: the hand most recently created sets it; nothing clears it.
#include "platform/Object.h"
#include "table/PlayerHand.h"

struct ObjectReferences {
  static inline eng::Ref<PlayerHand> playerHand;
};
