#pragma once
// The table's event hub: five static channels of events through which the table's components
// talk. Lists start empty, live for the whole process and survive scene loads. Each listening
// component adds its handlers when it becomes active and removes the same ones when it becomes
// inactive (through an eng::Subscriptions list). Events are declared in their channel's order.
#include <cstdint>

#include "platform/Event.h"

namespace EventManager {

struct Game {
  static inline eng::Event<> OnAddBetMax;  // never raised
  static inline eng::Event<> OnAddBetOne;  // never raised
  static inline eng::Event<> OnGameReadyToStart;
  static inline eng::Event<> OnGameStart;
  static inline eng::Event<> OnGameWaitingForHold;
  static inline eng::Event<> OnRedeal;
  static inline eng::Event<> OnGameEnd;
  static inline eng::Event<> OnGamePayout;
};

struct Card {
  static inline eng::Event<int32_t> OnCardHeld;  // index 0..4
};

struct Animation {
  static inline eng::Event<int64_t, int64_t> OnStartAnimatePayout;  // oldCredits, newCredits
  static inline eng::Event<> OnDealAnimComplete;
  static inline eng::Event<> OnPayoutAnimComplete;
  static inline eng::Event<> OnOneCardDrawAnimated;
  static inline eng::Event<> OnOneCreditPayoutAnimated;  // never raised
};

struct Credits {
  static inline eng::Event<int64_t, int64_t> OnBetPlaced;               // oldCredits, newCredits
  static inline eng::Event<int64_t, int64_t> OnCurrentBetValueChanged;  // oldBet, newBet
};

struct Input {
  static inline eng::Event<int32_t> OnHoldButtonPressed;  // index 0..4
  static inline eng::Event<> OnAddBetOneButtonPressed;
  static inline eng::Event<> OnAddBetMaxButtonPressed;
  static inline eng::Event<> OnDealButtonPressed;
  static inline eng::Event<> OnClearBet;
};

// Drops every handler of every event (test fixtures start from a clean hub).
void ClearAll();
// Total handlers across the hub (tests check that scenes leave none behind).
size_t HandlerCount();

}  // namespace EventManager
