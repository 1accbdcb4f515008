#include "poker/PokerContext.h"

#include <utility>

PokerContext& PokerContext::Current() {
  static PokerContext context;
  return context;
}

void PokerContext::Install(PokerContext context) { Current() = std::move(context); }

void PokerContext::Reset() { Current() = PokerContext{}; }

CurrentGameType PokerContext::GameType() {
  const auto& source = Current().gameType;
  return source ? source() : CurrentGameType::kNone;
}

bool PokerContext::DebugMode() {
  const auto& source = Current().debugMode;
  return source ? source() : false;
}

std::span<const Card::Rank> PokerContext::DebugCardRanks() {
  const auto& source = Current().debugCardRanks;
  return source ? source() : std::span<const Card::Rank>{};
}

std::span<const Card::Suit> PokerContext::DebugCardSuits() {
  const auto& source = Current().debugCardSuits;
  return source ? source() : std::span<const Card::Suit>{};
}
