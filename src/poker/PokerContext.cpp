#include "poker/PokerContext.h"

#include <utility>

void PokerContext::Install(PokerContext context) { current_ = std::move(context); }

void PokerContext::Reset() { current_ = PokerContext{}; }

std::span<const Card::Rank> PokerContext::DebugCardRanks() {
  return current_.debugCardRanks ? current_.debugCardRanks() : std::span<const Card::Rank>{};
}

std::span<const Card::Suit> PokerContext::DebugCardSuits() {
  return current_.debugCardSuits ? current_.debugCardSuits() : std::span<const Card::Suit>{};
}
