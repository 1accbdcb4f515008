#include "poker/Deck.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Rng.h"
#include "poker/PokerContext.h"

Deck& Deck::Build() {
  instance_.reset(new Deck());
  return *instance_;
}

void Deck::clearDeck() { instance_.reset(); }

Deck::Deck() {
  const bool withJoker = PokerContext::GameType() == CurrentGameType::kJokerPoker;
  cards.resize(withJoker ? 53 : 52);
  for (int32_t s = 0; s < 4; ++s) {
    for (int32_t r = 0; r < 13; ++r) cards[size_t(s * 13 + r)] = Card(Card::Suit(s), Card::Rank(r));
  }
  if (withJoker) cards[52] = Card(Card::Suit::NONE, Card::Rank::JOKER);

  if (PokerContext::DebugMode()) {
    const auto ranks = PokerContext::DebugCardRanks();
    const auto suits = PokerContext::DebugCardSuits();
    // A debug list longer than the deck only fills the deck.
    const size_t count = std::min({ranks.size(), suits.size(), cards.size()});
    for (size_t i = 0; i < count; ++i) cards[i] = Card(suits[i], ranks[i]);
  }
  ShuffleDeck();
}

void Deck::ShuffleDeck() {
  ShuffleDeck([](int32_t a, int32_t b) { return eng::Random::Range(a, b); });
}

void Deck::ShuffleDeck(const RangeSource& range) {
  currentIndex = 0;
  hasJoker = false;
  // The debug deck keeps its order so its fixed cards are dealt first.
  if (PokerContext::DebugMode()) return;
  for (size_t i = cards.size() - 1; i >= 1; --i) {
    const auto j = size_t(range(0, int32_t(i) + 1));
    std::swap(cards[i], cards.at(j));  // at(): a foreign source may step outside [0, i]
  }
}

Card Deck::DealCard() {
  if (currentIndex < 0 || size_t(currentIndex) >= cards.size()) {
    throw std::out_of_range("Deck::DealCard past the last card");
  }
  return cards[size_t(currentIndex++)];
}
