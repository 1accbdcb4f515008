#pragma once
// The one process-wide deck the poker hand deals from. Built on first use for the variant then
// selected (53 cards with the joker for Joker Poker, 52 otherwise) and kept until clearDeck(),
// so a later change of variant does not change its size. It also carries the hand evaluator's
// per-hand wild scratch state (hasJoker, deucesCount).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "poker/Card.h"

class Deck {
 public:
  // Draw in [a, b), the shape of the engine's shared generator.
  using RangeSource = std::function<int32_t(int32_t, int32_t)>;

  static Deck& Instance() { return instance_ ? *instance_ : Build(); }
  // Drops the deck; the next Instance() builds a new one. References to the old deck dangle.
  static void clearDeck();

  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;

  // Restarts dealing from the top and, unless the debug deck is on, shuffles with the engine's
  // shared generator (Fisher-Yates: one draw per card but the first).
  void ShuffleDeck();
  // The same shuffle drawing from another source (tests, tools).
  void ShuffleDeck(const RangeSource& range);

  // The card at currentIndex, then advances. Dealing past the last card is a caller's fault
  // (a table deals at most ten cards between shuffles) and throws std::out_of_range.
  Card DealCard();

  std::vector<Card> cards;
  int32_t currentIndex = 0;
  // Written and read by the hand evaluator only; the shuffle clears hasJoker.
  bool hasJoker = false;
  int32_t deucesCount = 0;

 private:
  Deck();
  static Deck& Build();

  static inline std::unique_ptr<Deck> instance_;
};
