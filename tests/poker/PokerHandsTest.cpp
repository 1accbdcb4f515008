/*
 * Pins the value PokerHands gives to chosen hands under each variant, and the wild-card state the
 * evaluation leaves in PokerHands::jokerAvailable and in the deck's hasJoker and deucesCount. The
 * worked hands sit in one table that is expanded into one test per variant and hand. The variant
 * must be installed before a hand is valued, because the evaluation takes it from the context. A
 * category test called on its own needs ResetWilds first, because such tests can spend the wild
 * cards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PokerTestSupport.h"
#include "platform/DebugLog.h"
#include "poker/Deck.h"
#include "poker/PokerHands.h"

namespace {

using poker_test::ParseHand;
using poker_test::PokerFixture;
using Hands = PokerHands::Hands;
using V = CurrentGameType;

// One expected result shared by several variants. The hand is written as rank and suit, with Jk
// for the joker, and is parsed when the test runs.
struct WorkedHand {
  std::vector<V> variants;
  const char* hand;
  Hands expected;
};

// These lists must stay above the table: objects in one source file are initialized in the order
// of their definitions, and the table copies them.
const std::vector<V> kJacks = {V::kJacksOrBetter};
const std::vector<V> kJoker = {V::kJokerPoker};
const std::vector<V> kDeuces = {V::kDeucesWild, V::kDoubleDeucesWild};
// V(42) has no enumerator. It stands in this list to show that an unknown variant treats deuces as
// ordinary cards.
const std::vector<V> kNotDeuces = {V::kNone,       V::kJacksOrBetter, V::kTensOrBetter,
                                   V::kJokerPoker, V::kAllAmerican,   V(42)};

// The table's required results, several of which differ from card-room ranking.
const std::vector<WorkedHand> kWorkedHands = {
    {kJacks, "Ah Th Jh Qh Kh", Hands::ROYALFLUSH},
    {kJacks, "Ac 2d 3h 4s 5c", Hands::STRAIGHT},
    {kJacks, "Jc Qd Kh As 2c", Hands::NOTHING},  // no run from KING over ACE to TWO
    {kJacks, "Ac Ad 3h 8s 9c", Hands::JACKSORBETTER},
    {{V::kJacksOrBetter, V::kAllAmerican}, "Tc Td 3h 8s 9c", Hands::NOTHING},
    {{V::kTensOrBetter}, "Tc Td 3h 8s 9c", Hands::TENSORBETTER},
    {{V::kNone}, "Jc Jd 3h 8s 9c", Hands::JACKSORBETTER},
    {kJoker, "Ah Th Jh Qh Jk", Hands::ROYALFLUSH},  // the royal shape test comes first
    {kJoker, "Ah Jh Qh Kh Jk", Hands::ROYALFLUSHJOKER},
    {kJoker, "5h 6h 7h 8h Jk", Hands::ROYALFLUSHJOKER},
    {kJoker, "5h 6h 8h 9h Jk", Hands::FLUSH},  // the joker cannot fill an inside gap
    {kJoker, "5c 6d 8h 9s Jk", Hands::NOTHING},
    {kJoker, "Ac 2d 3h Ks Jk", Hands::STRAIGHT},  // one gap of any width; K to joker is a step
    {kJoker, "Jc Jd Qh Ks Jk", Hands::STRAIGHT},
    {kJoker, "5c 5d 5h 5s Jk", Hands::FIVEOFAKIND},
    {kJoker, "5c 5d 9h 9s Jk", Hands::FULLHOUSE},
    {kJoker, "5c 5d 8h 9s Jk", Hands::THREEOFAKIND},
    {kJoker, "Kc 3d 5h 8s Jk", Hands::KINGSORBETTER},
    {kJoker, "Ac 3d 5h 8s Jk", Hands::KINGSORBETTER},
    {kJoker, "Qc 3d 5h 8s Jk", Hands::NOTHING},
    {kJoker, "Qc Qd 5h 8s 9c", Hands::NOTHING},
    {kDeuces, "2c 2d 2h 2s 9c", Hands::FOURDEUCES},
    {kDeuces, "2c Th Jh Qh Kh", Hands::ROYALFLUSHWITHWILDS},  // the deuce's suit does not matter
    {kDeuces, "Ah 2h Jh Qh Kh", Hands::FLUSH},
    {kDeuces, "2c 2d Th Jh Qh", Hands::FLUSH},
    {kDeuces, "2c 5d 5h 5s 5c", Hands::FIVEOFAKIND},
    {kDeuces, "2c 2d 5h 5s 5c", Hands::FIVEOFAKIND},
    {kDeuces, "2c 2d 2h 5s 5c", Hands::FULLHOUSE},
    {kDeuces, "2c 2d 2h 5s 9c", Hands::FULLHOUSE},
    {kDeuces, "2c 2d 5h 5s 9c", Hands::FOUROFAKIND},
    {kDeuces, "2c 5d 5h 9s 9c", Hands::FULLHOUSE},
    {kDeuces, "2c 2d 5h 9s Kc", Hands::THREEOFAKIND},
    {kDeuces, "2c 3d 4h 5s 6c", Hands::STRAIGHT},
    {kDeuces, "Ac 2d 3h 4s 5c", Hands::NOTHING},
    {kDeuces, "2c 5d 6h 8s 9c", Hands::NOTHING},
    {kDeuces, "2c 2d 6h 7s 8c", Hands::THREEOFAKIND},
    {kDeuces, "2c 6c 7c 8c 9c", Hands::STRAIGHTFLUSH},
    {kDeuces, "2c 2d 6c 7c 8c", Hands::FLUSH},
    {kDeuces, "Ac Ad 2c 5c 6c", Hands::FLUSH},  // the clubs deuce comes after the spent diamond
    {kDeuces, "Ac Ad 2d 5c 6c", Hands::THREEOFAKIND},
    {kDeuces, "5c 5d 9h 9s Kc", Hands::NOTHING},
    {kDeuces, "2h 5h 7h 9h Ks", Hands::NOTHING},
    // The failed full house test spends the joker on T T; the reset before the next test
    // gives it back for the three of a kind.
    {kJoker, "9c Tc Td Jd Jk", Hands::THREEOFAKIND},
    // The table buttons' diagnostic hand.
    {kNotDeuces, "2d 6h 9h 9s 2s", Hands::TWOPAIR},
    {kDeuces, "2d 6h 9h 9s 2s", Hands::FOUROFAKIND},
};

struct Case {
  V variant;
  std::string hand;
  Hands expected;
};

// GoogleTest finds this through the namespace of Case, so it has to stay in the same namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << "variant " << int(c.variant) << ", " << c.hand << " -> "
       << PokerHands::HandsName(c.expected);
}

// A row for the deuce variants becomes two cases and the diagnostic hand for the other variants
// six, so a failure points at one variant.
std::vector<Case> ExpandPerVariant() {
  std::vector<Case> cases;
  for (const auto& row : kWorkedHands) {
    for (V variant : row.variants) cases.push_back({variant, row.hand, row.expected});
  }
  return cases;
}

// GoogleTest does not allow spaces in test names and wants each name once. V(42) with the
// diagnostic hand becomes v42_2d_6h_9h_9s_2s, so a hand may appear only once per variant in the
// table.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = "v" + std::to_string(int(info.param.variant)) + "_";
  for (char c : info.param.hand) name += c == ' ' ? '_' : c;
  return name;
}

class WorkedHandTest : public PokerFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(WorkedHandTest, ValuesTheHandAndLeavesTheCallersOrder) {
  const Case& c = GetParam();
  UseVariant(c.variant);
  const auto hand = ParseHand(c.hand);
  // The opposite order must give the same value, and the comparison with reversedBefore shows that
  // valuing a hand does not rearrange the caller's vector.
  auto reversed = std::vector<Card>(hand.rbegin(), hand.rend());
  const auto reversedBefore = reversed;

  EXPECT_EQ(PokerHands::CalculateHandValue(hand), c.expected)
      << PokerHands::HandsName(PokerHands::CalculateHandValue(hand));
  EXPECT_EQ(PokerHands::CalculateHandValue(reversed), c.expected);
  EXPECT_EQ(reversed, reversedBefore);
  // hasJoker records that the hand contains the joker and stays true after a category has spent
  // it; jokerAvailable is the one that goes false.
  if (c.hand.find("Jk") != std::string::npos) {
    EXPECT_TRUE(Deck::Instance().hasJoker);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, WorkedHandTest, ::testing::ValuesIn(ExpandPerVariant()),
                         CaseName);

class PokerHandsTest : public PokerFixture {};

// What the last test of the sequence leaves behind is observable and stays.
TEST_F(PokerHandsTest, WildStateIsWhatTheLastTestLeft) {
  // The expected state after a complete evaluation. A single deuce that helps no category stays
  // counted, as in 2c 5d 6h 8s 9c, while two deuces that complete a triple leave 0.
  struct After {
    V variant;
    const char* hand;
    bool jokerAvailable;
    int32_t deucesCount;
  };
  const After cases[] = {
      {V::kJokerPoker, "Ac 3d 5h 8s Jk", false, 0},  // the or-better test spent the joker
      {V::kJokerPoker, "5c 6d 8h 9s Jk", true, 0},   // nothing spent it
      {V::kJokerPoker, "5c 5d 8h 9s Jk", false, 0},
      {V::kDeucesWild, "2c 2d 5h 9s Kc", false, 0},  // two deuces made the triple
      {V::kDeucesWild, "2c 5d 6h 8s 9c", false, 1},
      {V::kDoubleDeucesWild, "2c 5d 5h 5s 5c", false, 0},
      {V::kDeucesWild, "2c Th Jh Qh Kh", false, 0},
  };
  for (const auto& c : cases) {
    // Also clears the deck, so the deuce count read below cannot be left over from the case
    // before.
    UseVariant(c.variant);
    PokerHands::CalculateHandValue(ParseHand(c.hand));
    EXPECT_EQ(PokerHands::jokerAvailable, c.jokerAvailable) << c.hand;
    EXPECT_EQ(Deck::Instance().deucesCount, c.deucesCount) << c.hand;
  }
}

TEST_F(PokerHandsTest, ResetWildsCountsDeucesOnlyInTheDeuceVariants) {
  // The two deuces are there to be ignored: in joker poker they are ordinary cards and the count
  // must stay 0.
  const auto hand = ParseHand("2c 2d 5h Jk 9c");
  UseVariant(V::kJokerPoker);
  PokerHands::ResetWilds(hand);
  EXPECT_TRUE(PokerHands::jokerAvailable);
  EXPECT_TRUE(Deck::Instance().hasJoker);
  EXPECT_EQ(Deck::Instance().deucesCount, 0);

  UseVariant(V::kDoubleDeucesWild);
  // The third deuce stands apart from the others, and the cards are not sorted, so the count
  // cannot depend on neighbouring positions.
  PokerHands::ResetWilds(ParseHand("2c 2d 5h 2s 9c"));
  EXPECT_FALSE(PokerHands::jokerAvailable);
  EXPECT_FALSE(Deck::Instance().hasJoker);
  EXPECT_EQ(Deck::Instance().deucesCount, 3);
}

// Takes the result and the remaining wild cards of a call with 0 skips as the reference, then
// requires the same from other values, including a negative one and one as large as the hand.
TEST_F(PokerHandsTest, ThreeOfAKindIgnoresAvailableSkips) {
  const std::pair<V, const char*> hands[] = {
      {V::kJokerPoker, "5c 5d 8h 9s Jk"}, {V::kJokerPoker, "5c 6d 8h 9s Jk"},
      {V::kDeucesWild, "2c 2d 5h 9s Kc"}, {V::kDeucesWild, "2c 5d 5h 9s Kc"},
      {V::kDeucesWild, "2c 5d 6h 8s 9c"}, {V::kJacksOrBetter, "5c 5d 5h 9s Kc"},
      {V::kJacksOrBetter, "5c 5d 6h 9s Kc"},
  };
  for (const auto& [variant, text] : hands) {
    UseVariant(variant);
    auto sorted = ParseHand(text);
    // The category test is called directly here, without the sorting that a full evaluation does,
    // so the cards are put in ascending order first.
    std::sort(sorted.begin(), sorted.end(), Card::GetAscendingRankComparer());
    PokerHands::ResetWilds(sorted);
    const bool expected = PokerHands::IsHandThreeOfAKind(sorted, 0);
    const bool jokerAfter = PokerHands::jokerAvailable;
    const int32_t deucesAfter = Deck::Instance().deucesCount;
    for (int32_t skips : {-1, 1, 2, 5}) {
      // The call before may have spent the wild cards. For 5c 5d 8h 9s Jk the joker would already
      // be gone, and the pair could no longer become a triple.
      PokerHands::ResetWilds(sorted);
      EXPECT_EQ(PokerHands::IsHandThreeOfAKind(sorted, skips), expected) << text << " " << skips;
      EXPECT_EQ(PokerHands::jokerAvailable, jokerAfter);
      EXPECT_EQ(Deck::Instance().deucesCount, deucesAfter);
    }
  }
}

// Outside the five-card contract nothing is read past the end (the sanitizer build checks).
TEST_F(PokerHandsTest, HandsOtherThanFiveCardsAreWorthNothing) {
  for (V variant : {V::kJacksOrBetter, V::kJokerPoker, V::kDeucesWild}) {
    UseVariant(variant);
    // Two aces would be a paying pair and the six cards begin with a royal flush, so these texts
    // show that the number of cards is decisive and not only the cards present.
    for (const char* text : {"", "Ah", "Ah Ad", "Ah Th Jh Qh", "Ah Th Jh Qh Kh 9h"}) {
      EXPECT_EQ(PokerHands::CalculateHandValue(ParseHand(text)), Hands::NOTHING) << text;
    }
  }
  UseVariant(V::kDeucesWild);
  // With a ten of hearts added this would be a royal flush with wilds. The category tests are
  // called directly here, so each must handle a short hand itself.
  const auto four = ParseHand("2c Jh Qh Kh");
  PokerHands::ResetWilds(four);
  EXPECT_FALSE(PokerHands::IsHandRoyalFlushWithWilds(four));
  EXPECT_FALSE(PokerHands::IsHandFullHouse(ParseHand("5c 5d 5h 9s")));
  EXPECT_FALSE(PokerHands::IsHandRoyalFlush(ParseHand("Ac")));
}

TEST_F(PokerHandsTest, CheckCombinationLogsWhetherTheSortedCardsAreARoyalFlush) {
  // The log is shared and keeps its lines, so older ones have to go before the exact comparison.
  // The second hand is a straight flush up to the king and must still fail.
  eng::Debug::Clear();
  PokerHands::CheckCombination(ParseHand("Ah Th Jh Qh Kh"));
  PokerHands::CheckCombination(ParseHand("9h Th Jh Qh Kh"));
  EXPECT_EQ(eng::Debug::Lines(), (std::vector<std::string>{"Passed", "Failed"}));
}

TEST(PokerHandsNames, HandsNamePrintsTheEnumerationName) {
  EXPECT_EQ(PokerHands::HandsName(Hands::TWOPAIR), "TWOPAIR");
  EXPECT_EQ(PokerHands::HandsName(Hands::ROYALFLUSHWITHWILDS), "ROYALFLUSHWITHWILDS");
  // A value without an enumerator is printed as its number.
  EXPECT_EQ(PokerHands::HandsName(Hands(16)), "16");
}

}  // namespace
