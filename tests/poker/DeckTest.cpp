/*
 * Checks how the one shared poker deck is built, shuffled, dealt from and discarded. The tests
 * work on Deck::Instance() and its public fields, so what one step leaves there is seen by the
 * next, and clearDeck() is what makes a new variant reach the cards. Shuffling is checked with a
 * supplied draw function, whose result can be worked out by hand, and against a second generator
 * started from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "PokerTestSupport.h"
#include "platform/Rng.h"
#include "poker/Deck.h"
#include "poker/PokerContext.h"

namespace {

using poker_test::PokerFixture;
using Rank = Card::Rank;
using Suit = Card::Suit;

class DeckTest : public PokerFixture {};

// Equal cards collapse into one entry, so a result as large as the deck proves that no card occurs
// twice.
std::set<std::pair<int, int>> Distinct(const std::vector<Card>& cards) {
  std::set<std::pair<int, int>> seen;
  for (const Card& c : cards) seen.emplace(int(c.suit()), int(c.rank()));
  return seen;
}

TEST_F(DeckTest, ShuffledDeckHoldsEveryCardOnceAndDealsFromTheTop) {
  Deck& deck = Deck::Instance();
  for (int round = 0; round < 20; ++round) {
    // Two deals and a set flag put the deck in a used state, so the checks below show that the
    // shuffle itself resets currentIndex and hasJoker.
    deck.DealCard();
    deck.DealCard();
    deck.hasJoker = true;
    deck.ShuffleDeck();
    EXPECT_EQ(deck.currentIndex, 0);
    EXPECT_FALSE(deck.hasJoker);
    ASSERT_EQ(deck.cards.size(), 52u);
    EXPECT_EQ(Distinct(deck.cards).size(), 52u);
    EXPECT_EQ(std::count_if(deck.cards.begin(), deck.cards.end(),
                            [](const Card& c) { return c.rank() == Rank::JOKER; }),
              0);
  }
  const Card first = deck.cards[0];
  const Card second = deck.cards[1];
  EXPECT_EQ(deck.DealCard(), first);
  EXPECT_EQ(deck.DealCard(), second);
  EXPECT_EQ(deck.currentIndex, 2);
  EXPECT_EQ(deck.cards.size(), 52u);  // dealt cards stay in the array
}

TEST_F(DeckTest, JokerVariantAtFirstUseBuildsFiftyThreeCardsUntilCleared) {
  UseVariant(CurrentGameType::kJokerPoker);
  const auto& cards = Deck::Instance().cards;
  ASSERT_EQ(cards.size(), 53u);
  EXPECT_EQ(Distinct(cards).size(), 53u);
  EXPECT_EQ(std::count(cards.begin(), cards.end(), Card(Suit::NONE, Rank::JOKER)), 1);
  EXPECT_EQ(std::count_if(cards.begin(), cards.end(),
                          [](const Card& c) { return c.rank() == Rank::JOKER; }),
            1);

  // The deck is built once: a later change of variant keeps the joker until clearDeck().
  variant_ = CurrentGameType::kDeucesWild;
  // Assigning variant_ directly changes what the installed context reports without the clearDeck()
  // that UseVariant would also do.
  Deck::Instance().ShuffleDeck();
  EXPECT_EQ(Deck::Instance().cards.size(), 53u);
  Deck::clearDeck();
  EXPECT_EQ(Deck::Instance().cards.size(), 52u);
}

// A draw of 0 swaps the first card with the current last position, which moves down by one each
// time. With A B C D the steps give D B C A, C B D A and B C D A, so the first card ends up last
// and the others move up by one.
TEST_F(DeckTest, ZeroGeneratorRotatesTheFirstCardToTheEndIn51Draws) {
  for (auto variant : {CurrentGameType::kJacksOrBetter, CurrentGameType::kJokerPoker}) {
    UseVariant(variant);
    Deck& deck = Deck::Instance();
    // This has to be a copy, because the shuffle rearranges deck.cards in place.
    const auto before = deck.cards;
    std::vector<int32_t> upperBounds;
    deck.ShuffleDeck([&](int32_t a, int32_t b) {
      EXPECT_EQ(a, 0);
      upperBounds.push_back(b);
      return 0;
    });
    const size_t n = before.size();
    ASSERT_EQ(upperBounds.size(), n - 1);  // 51 draws, 52 with the joker
    // The bounds are exclusive and shrink by one per draw, from 52 down to 2 in a plain deck.
    // Position 0 needs no draw.
    for (size_t k = 0; k < upperBounds.size(); ++k) EXPECT_EQ(upperBounds[k], int32_t(n - k));
    EXPECT_EQ(deck.cards.back(), before.front());
    for (size_t i = 0; i + 1 < n; ++i) EXPECT_EQ(deck.cards[i], before[i + 1]) << i;
  }
}

TEST_F(DeckTest, ShuffleDrawsFromTheSharedGenerator) {
  Deck& deck = Deck::Instance();
  // The deck is built before the seeding, so building it cannot use up draws from the sequence
  // being compared.
  auto expected = deck.cards;
  eng::Random::Seed(77);
  eng::Rng reference(77);
  // Stopping at 1 also keeps the unsigned index from wrapping. The + 1 in the range lets a card
  // stay where it is.
  for (size_t i = expected.size() - 1; i >= 1; --i) {
    std::swap(expected[i], expected[size_t(reference.Range(0, int32_t(i) + 1))]);
  }
  deck.ShuffleDeck();
  EXPECT_EQ(deck.cards, expected);
  // Exactly one draw per card but the first: both generators are at the same point.
  EXPECT_EQ(eng::Random::Range(0, 1000000), reference.Range(0, 1000000));
}

TEST_F(DeckTest, DebugCardsLeadTheDeckAfterEveryShuffle) {
  // Only positions with both a rank and a suit become debug cards. Five ranks against three suits
  // give three cards, so TEN and NINE go unused.
  static const std::vector<Rank> ranks = {Rank::ACE, Rank::KING, Rank::TWO, Rank::TEN, Rank::NINE};
  static const std::vector<Suit> suits = {Suit::SPADE, Suit::HEART, Suit::DIAMOND};
  // Captured by reference below, so changing it later reaches the context without a new Install.
  bool debug = true;
  PokerContext::Install({.gameType = [] { return CurrentGameType::kJacksOrBetter; },
                         .debugMode = [&] { return debug; },
                         .debugCardRanks = [] { return std::span<const Rank>(ranks); },
                         .debugCardSuits = [] { return std::span<const Suit>(suits); }});
  Deck::clearDeck();
  Deck& deck = Deck::Instance();
  for (int round = 0; round < 3; ++round) {
    deck.ShuffleDeck();
    EXPECT_EQ(deck.DealCard(), Card(Suit::SPADE, Rank::ACE));
    EXPECT_EQ(deck.DealCard(), Card(Suit::HEART, Rank::KING));
    EXPECT_EQ(deck.DealCard(), Card(Suit::DIAMOND, Rank::TWO));
    // Only three cards were replaced; the rest keep the unshuffled order.
    EXPECT_EQ(deck.DealCard(), Card(Suit::CLUB, Rank::FOUR));
    EXPECT_EQ(deck.cards.back(), Card(Suit::SPADE, Rank::KING));
  }
  // Turning the switch off lets the next shuffle mix the deck again.
  debug = false;
  deck.ShuffleDeck();
  // Four cards are compared as a group, since a single one could land on its old place by chance.
  EXPECT_NE(std::vector<Card>(deck.cards.begin(), deck.cards.begin() + 4),
            std::vector<Card>({Card(Suit::SPADE, Rank::ACE), Card(Suit::HEART, Rank::KING),
                               Card(Suit::DIAMOND, Rank::TWO), Card(Suit::CLUB, Rank::FOUR)}));
}

TEST_F(DeckTest, DealingPastTheLastCardIsRefused) {
  Deck& deck = Deck::Instance();
  for (int i = 0; i < 52; ++i) deck.DealCard();
  // The refused deal must not advance the index, which stays one past the last card.
  EXPECT_THROW(deck.DealCard(), std::out_of_range);
  EXPECT_EQ(deck.currentIndex, 52);
}

}  // namespace
