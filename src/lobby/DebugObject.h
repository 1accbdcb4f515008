#pragma once
// Scene switch for the poker deck: while DEBUG_MODE is on the deck is not shuffled and starts with
// the listed cards (the shorter list decides how many). One live instance; not kept across loads.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "poker/Card.h"

class DebugObject : public eng::Component {
 public:
  static inline eng::Ref<DebugObject> Instance;

  bool DEBUG_MODE = true;
  std::vector<Card::Rank> debugCardRanks;
  std::vector<Card::Suit> debugCardSuits;

  void Awake() override;
  const char* TypeName() const override { return "DebugObject"; }
};
