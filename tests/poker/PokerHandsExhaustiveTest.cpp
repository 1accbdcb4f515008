/*
 * Runs every five-card hand of a 52-card deck through PokerHands::CalculateHandValue under the two
 * variants listed at the end and compares each result with a separate, simpler classifier. The
 * evaluator's results are also tallied and compared with the known frequencies, so a mistake
 * shared by both classifiers would still show. The loops, the hand order and the tally are
 * deterministic, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "PokerTestSupport.h"
#include "poker/PokerHands.h"

namespace {

using poker_test::PokerFixture;
using Hands = PokerHands::Hands;

// Plain five-card poker, written from the rules rather than from the evaluator: rank counts,
// a suit test and a bit mask of ranks (ace both low and high).
Hands PlainPoker(const std::array<Card, 5>& hand, int lowestPair) {
  // There are slots for rank 0 (ace) to 12 (king) only, so the hand must not contain a joker.
  std::array<int, 13> counts{};
  unsigned mask = 0;  // bit v for value v, 1 = ace low ... 14 = ace high
  bool flush = true;
  for (const Card& c : hand) {
    const int r = int(c.rank());
    ++counts[size_t(r)];
    // Rank r goes to bit r + 1, so a TWO (rank 1) sets bit 2 and a KING (rank 12) bit 13. An ace
    // sets bits 14 and 1.
    mask |= 1u << (r == 0 ? 14 : r + 1);
    if (r == 0) mask |= 1u << 1;
    flush = flush && c.suit() == hand[0].suit();
  }
  int quads = 0, trips = 0, pairs = 0, highPairs = 0;
  for (int r = 0; r < 13; ++r) {
    if (counts[size_t(r)] == 4) ++quads;
    if (counts[size_t(r)] == 3) ++trips;
    if (counts[size_t(r)] == 2) {
      ++pairs;
      // The ace needs its own test because its rank number 0 lies below lowestPair although it is
      // the highest pair.
      if (r == 0 || r >= lowestPair) ++highPairs;
    }
  }
  int straightTop = 0;
  if (quads + trips + pairs == 0) {
    for (int top = 5; top <= 14; ++top) {
      // Looks at five neighbouring bits ending at top: bits 1 to 5 for A 2 3 4 5, bits 10 to 14
      // for T J Q K A. J Q K A 2 fills no such window, so a run cannot wrap around.
      if (((mask >> (top - 4)) & 0x1f) == 0x1f) straightTop = top;
    }
  }
  // From here the order of the returns is the ranking: each test relies on the better hands having
  // already returned, such as a full house before three of a kind.
  if (straightTop && flush) return straightTop == 14 ? Hands::ROYALFLUSH : Hands::STRAIGHTFLUSH;
  if (quads) return Hands::FOUROFAKIND;
  if (trips && pairs) return Hands::FULLHOUSE;
  if (flush) return Hands::FLUSH;
  if (straightTop) return Hands::STRAIGHT;
  if (trips) return Hands::THREEOFAKIND;
  if (pairs == 2) return Hands::TWOPAIR;
  if (highPairs) {
    return lowestPair == int(Card::Rank::JACK) ? Hands::JACKSORBETTER : Hands::TENSORBETTER;
  }
  return Hands::NOTHING;
}

// Anything but tens-or-better gets the second name, so another variant in the list below needs its
// own name here; GoogleTest requires the names to be unique.
std::string VariantName(const ::testing::TestParamInfo<CurrentGameType>& param) {
  return param.param == CurrentGameType::kTensOrBetter ? "TensOrBetter" : "JacksOrBetter";
}

class ExhaustiveTest : public PokerFixture,
                       public ::testing::WithParamInterface<CurrentGameType> {};

TEST_P(ExhaustiveTest, EveryHandValuesAsPlainPoker) {
  const CurrentGameType variant = GetParam();
  UseVariant(variant);
  const int lowestPair =
      int(variant == CurrentGameType::kTensOrBetter ? Card::Rank::TEN : Card::Rank::JACK);

  std::array<Card, 52> deck;
  // Index 27 gives suit 2 and rank 1, the two of hearts.
  for (int i = 0; i < 52; ++i) deck[size_t(i)] = Card(Card::Suit(i / 13), Card::Rank(i % 13));

  std::map<Hands, uint64_t> tally;
  uint64_t index = 0, mismatches = 0;
  std::array<Card, 5> hand;
  // Strictly rising indexes visit each set of five cards once. The upper limits leave room for the
  // cards still to be picked.
  for (int a = 0; a < 48; ++a)
    for (int b = a + 1; b < 49; ++b)
      for (int c = b + 1; c < 50; ++c)
        for (int d = c + 1; d < 51; ++d)
          for (int e = d + 1; e < 52; ++e) {
            ++index;
            // Rotate the dealing order so the evaluator's sort sees every arrangement kind.
            const int picked[5] = {a, b, c, d, e};
            // The first hand has index 1, so it is dealt as b, c, d, e, a.
            const size_t shift = size_t(index % 5);
            for (size_t k = 0; k < 5; ++k) hand[k] = deck[size_t(picked[(k + shift) % 5])];
            const Hands expected = PlainPoker(hand, lowestPair);
            const Hands actual = PokerHands::CalculateHandValue(hand);
            ++tally[actual];
            // The counter moves only on a mismatch and keeps counting after the tenth, but only
            // ten hands are printed.
            if (actual != expected && ++mismatches <= 10) {
              ADD_FAILURE() << hand[0].ToString() << ", " << hand[1].ToString() << ", "
                            << hand[2].ToString() << ", " << hand[3].ToString() << ", "
                            << hand[4].ToString() << ": " << PokerHands::HandsName(actual)
                            << " instead of " << PokerHands::HandsName(expected);
            }
          }
  EXPECT_EQ(index, 2598960u);
  EXPECT_EQ(mismatches, 0u);

  // The textbook frequencies, which also pin down the plain classifier itself.
  const uint64_t pairHands = 84480;  // hands holding exactly one pair, per rank
  // Tens to aces are five ranks, jacks to aces four. Pairs of the remaining ranks are added to
  // NOTHING below, 8 or 9 times 84480.
  const uint64_t highPairRanks = variant == CurrentGameType::kTensOrBetter ? 5 : 4;
  const Hands high = variant == CurrentGameType::kTensOrBetter ? Hands::TENSORBETTER
                                                               : Hands::JACKSORBETTER;
  const std::map<Hands, uint64_t> textbook = {
      {Hands::ROYALFLUSH, 4},       {Hands::STRAIGHTFLUSH, 36},
      {Hands::FOUROFAKIND, 624},    {Hands::FULLHOUSE, 3744},
      {Hands::FLUSH, 5108},         {Hands::STRAIGHT, 10200},
      {Hands::THREEOFAKIND, 54912}, {Hands::TWOPAIR, 123552},
      {high, highPairRanks * pairHands},
      {Hands::NOTHING, 1302540 + (13 - highPairRanks) * pairHands},
  };
  // Comparing whole maps also fails on a category that should never occur, since its key would be
  // extra.
  EXPECT_EQ(tally, textbook);
}

INSTANTIATE_TEST_SUITE_P(PlainVariants, ExhaustiveTest,
                         ::testing::Values(CurrentGameType::kJacksOrBetter,
                                           CurrentGameType::kTensOrBetter),
                         VariantName);

}  // namespace
