/*
 * Checks how Card prints itself and the two orders it offers. The natural order, used by a plain
 * std::sort, puts high suits first and high ranks first within a suit; the ascending comparer goes
 * by rank and uses the suit only to break ties. Single comparisons test the sign, then a whole
 * deck with a joker is sorted to see that the order holds throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "poker/Card.h"

namespace {

using Rank = Card::Rank;
using Suit = Card::Suit;

// Builds 53 cards from the enum numbers, so it relies on the four suits being 0 to 3 and the
// thirteen ranks 0 to 12.
std::vector<Card> AllCardsWithJoker() {
  std::vector<Card> cards;
  for (int s = 0; s < 4; ++s) {
    for (int r = 0; r < 13; ++r) cards.emplace_back(Suit(s), Rank(r));
  }
  cards.emplace_back(Suit::NONE, Rank::JOKER);
  return cards;
}

TEST(CardTest, ToStringPluralisesTheSuitName) {
  EXPECT_EQ(Card(Suit::DIAMOND, Rank::SEVEN).ToString(), "SEVEN of DIAMONDS");
  EXPECT_EQ(Card(Suit::SPADE, Rank::ACE).ToString(), "ACE of SPADES");
  EXPECT_EQ(Card(Suit::HEART, Rank::TEN).ToString(), "TEN of HEARTS");
  // The S is added without exception, even to NONE.
  EXPECT_EQ(Card(Suit::NONE, Rank::JOKER).ToString(), "JOKER of NONES");
  EXPECT_EQ(Card(Suit::WILD, Rank::TWO).ToString(), "TWO of WILDS");
}

TEST(CardTest, ConstructorTakesSuitThenRank) {
  const Card card(Suit::HEART, Rank::QUEEN);
  EXPECT_EQ(card.suit(), Suit::HEART);
  EXPECT_EQ(card.rank(), Rank::QUEEN);
}

TEST(CardTest, CompareToPutsHigherSuitsThenHigherRanksFirst) {
  const Card twoSpades(Suit::SPADE, Rank::TWO);
  const Card kingHearts(Suit::HEART, Rank::KING);
  // -1 means that the left card comes first. Suit outweighs rank, so a two of spades goes before a
  // king of hearts.
  EXPECT_EQ(twoSpades.CompareTo(kingHearts), -1);
  EXPECT_EQ(kingHearts.CompareTo(twoSpades), 1);
  EXPECT_EQ(Card(Suit::CLUB, Rank::KING).CompareTo(Card(Suit::CLUB, Rank::ACE)), -1);
  EXPECT_EQ(Card(Suit::CLUB, Rank::ACE).CompareTo(Card(Suit::CLUB, Rank::KING)), 1);
  EXPECT_EQ(kingHearts.CompareTo(Card(Suit::HEART, Rank::KING)), 0);

  auto cards = AllCardsWithJoker();
  std::sort(cards.begin(), cards.end());
  // The joker's suit NONE is the highest, so it leads; then spades king to ace, and so on.
  EXPECT_EQ(cards.front(), Card(Suit::NONE, Rank::JOKER));
  EXPECT_EQ(cards[1], Card(Suit::SPADE, Rank::KING));
  // The ace is the lowest rank here, so it closes the spades, which fill places 1 to 13.
  EXPECT_EQ(cards[13], Card(Suit::SPADE, Rank::ACE));
  EXPECT_EQ(cards[14], Card(Suit::HEART, Rank::KING));
  EXPECT_EQ(cards.back(), Card(Suit::CLUB, Rank::ACE));
}

TEST(CardTest, AscendingRankComparerOrdersRankThenSuit) {
  const auto comparer = Card::GetAscendingRankComparer();
  EXPECT_EQ(comparer.Compare(Card(Suit::SPADE, Rank::ACE), Card(Suit::CLUB, Rank::TWO)), -1);
  EXPECT_EQ(comparer.Compare(Card(Suit::CLUB, Rank::TWO), Card(Suit::SPADE, Rank::ACE)), 1);
  EXPECT_EQ(comparer.Compare(Card(Suit::CLUB, Rank::NINE), Card(Suit::DIAMOND, Rank::NINE)), -1);
  EXPECT_EQ(comparer.Compare(Card(Suit::SPADE, Rank::NINE), Card(Suit::HEART, Rank::NINE)), 1);
  EXPECT_EQ(comparer.Compare(Card(Suit::HEART, Rank::NINE), Card(Suit::HEART, Rank::NINE)), 0);

  auto cards = AllCardsWithJoker();
  // Reversed first, so that the result does not depend on the order in which the deck was built.
  std::reverse(cards.begin(), cards.end());
  std::sort(cards.begin(), cards.end(), comparer);
  // Every ace before every two, clubs first among equal ranks, the joker last.
  for (size_t i = 0; i < 52; ++i) {
    // Each rank fills four places in suit order: i = 5 gives Suit(1) and Rank(1), the second
    // suit's two.
    EXPECT_EQ(cards[i], Card(Suit(i % 4), Rank(i / 4))) << i;
  }
  EXPECT_EQ(cards.back().rank(), Rank::JOKER);
}

}  // namespace
