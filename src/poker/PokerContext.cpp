/*
 * Replaces and reads the process-wide sources the poker model asks; installing an empty function
 * puts that value back to its default.
 */
#include "poker/PokerContext.h"

#include <utility>

void PokerContext::Install(PokerContext context) { current_ = std::move(context); }

void PokerContext::InstallGameType(std::function<CurrentGameType()> source) { current_.gameType = std::move(source); }

void PokerContext::InstallDebugDeck(std::function<bool()> mode, std::function<std::span<const Card::Rank>()> ranks,
                                    std::function<std::span<const Card::Suit>()> suits) {
  current_.debugMode = std::move(mode);
  current_.debugCardRanks = std::move(ranks);
  current_.debugCardSuits = std::move(suits);
}

void PokerContext::Reset() { current_ = PokerContext{}; }

// The span only points at the source's cards, so they must outlive its use. An empty one leaves
// Deck with no cards to fix.
std::span<const Card::Rank> PokerContext::DebugCardRanks() {
  return current_.debugCardRanks ? current_.debugCardRanks() : std::span<const Card::Rank>{};
}

std::span<const Card::Suit> PokerContext::DebugCardSuits() {
  return current_.debugCardSuits ? current_.debugCardSuits() : std::span<const Card::Suit>{};
}
