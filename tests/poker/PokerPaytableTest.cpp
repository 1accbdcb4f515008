/*
 * Checks how a hand category becomes a payout: the category gives a position, and the position
 * gives a multiplier from the assigned list. AssignHandMultipliers fills the shared
 * PokerHands::handMultipliers, while GetIndexForWiningHand follows the current variant on each
 * call, so a change of variant calls for a new assignment. The tables give the expected lists,
 * positions, paths and titles, and the remaining tests cover unknown variants, positions off the
 * list and the names shown for a hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PokerTestSupport.h"
#include "poker/PokerHands.h"
#include "poker/PokerPaytable.h"

namespace {

using poker_test::PokerFixture;
using Hands = PokerHands::Hands;
using V = CurrentGameType;

// The multiplier must equal the entry of the variant's list at this position. In joker poker four
// of a kind has position 4, and the list holds 17 there.
struct Row {
  Hands hand;
  int32_t position;
  int32_t multiplier;
};

// The last list entry is the 0 for NOTHING, so the length follows the number of categories: 10, 11
// or 12. Positions follow the categories and not the amounts; in double deuces position 1 pays 400
// and position 0 only 250.
struct VariantTable {
  V variant;
  std::vector<int32_t> list;
  // Every category the variant's evaluation can produce; the plain variants also share the one
  // or-better position between jacks and tens.
  std::vector<Row> rows;
  // Compared exactly, including the space and the mixed case in the deuces wild path.
  const char* path;
  const char* title;  // nullptr: the title label is left alone
};

const std::vector<VariantTable> kTables = {
    {V::kJacksOrBetter,
     {250, 50, 25, 8, 6, 4, 3, 2, 1, 0},
     {{Hands::ROYALFLUSH, 0, 250}, {Hands::STRAIGHTFLUSH, 1, 50}, {Hands::FOUROFAKIND, 2, 25},
      {Hands::FULLHOUSE, 3, 8}, {Hands::FLUSH, 4, 6}, {Hands::STRAIGHT, 5, 4},
      {Hands::THREEOFAKIND, 6, 3}, {Hands::TWOPAIR, 7, 2}, {Hands::JACKSORBETTER, 8, 1},
      {Hands::TENSORBETTER, 8, 1}, {Hands::NOTHING, 9, 0}},
     "Paytable/jacksorbetter_pt", "JACKS OR BETTER"},
    {V::kTensOrBetter,
     {250, 50, 20, 6, 5, 4, 3, 2, 1, 0},
     {{Hands::ROYALFLUSH, 0, 250}, {Hands::STRAIGHTFLUSH, 1, 50}, {Hands::FOUROFAKIND, 2, 20},
      {Hands::FULLHOUSE, 3, 6}, {Hands::FLUSH, 4, 5}, {Hands::STRAIGHT, 5, 4},
      {Hands::THREEOFAKIND, 6, 3}, {Hands::TWOPAIR, 7, 2}, {Hands::TENSORBETTER, 8, 1},
      {Hands::JACKSORBETTER, 8, 1}, {Hands::NOTHING, 9, 0}},
     "Paytable/tensorbetter_pt", "TENS OR BETTER"},
    {V::kJokerPoker,
     {250, 200, 100, 50, 17, 7, 5, 3, 2, 1, 1, 0},
     {{Hands::ROYALFLUSH, 0, 250}, {Hands::FIVEOFAKIND, 1, 200},
      {Hands::ROYALFLUSHJOKER, 2, 100}, {Hands::STRAIGHTFLUSH, 3, 50},
      {Hands::FOUROFAKIND, 4, 17}, {Hands::FULLHOUSE, 5, 7}, {Hands::FLUSH, 6, 5},
      {Hands::STRAIGHT, 7, 3}, {Hands::THREEOFAKIND, 8, 2}, {Hands::TWOPAIR, 9, 1},
      {Hands::KINGSORBETTER, 10, 1}, {Hands::NOTHING, 11, 0}},
     "Paytable/jokerpoker_pt", "JOKER POKER"},
    {V::kDeucesWild,
     {250, 200, 20, 12, 10, 4, 4, 3, 2, 1, 0},
     {{Hands::ROYALFLUSH, 0, 250}, {Hands::FOURDEUCES, 1, 200},
      {Hands::ROYALFLUSHWITHWILDS, 2, 20}, {Hands::FIVEOFAKIND, 3, 12},
      {Hands::STRAIGHTFLUSH, 4, 10}, {Hands::FOUROFAKIND, 5, 4}, {Hands::FULLHOUSE, 6, 4},
      {Hands::FLUSH, 7, 3}, {Hands::STRAIGHT, 8, 2}, {Hands::THREEOFAKIND, 9, 1},
      {Hands::NOTHING, 10, 0}},
     "Paytable/Deuces wild_pt", "DEUCES WILD"},
    {V::kDoubleDeucesWild,
     {250, 400, 25, 15, 9, 4, 3, 2, 2, 1, 0},
     {{Hands::ROYALFLUSH, 0, 250}, {Hands::FOURDEUCES, 1, 400},
      {Hands::ROYALFLUSHWITHWILDS, 2, 25}, {Hands::FIVEOFAKIND, 3, 15},
      {Hands::STRAIGHTFLUSH, 4, 9}, {Hands::FOUROFAKIND, 5, 4}, {Hands::FULLHOUSE, 6, 3},
      {Hands::FLUSH, 7, 2}, {Hands::STRAIGHT, 8, 2}, {Hands::THREEOFAKIND, 9, 1},
      {Hands::NOTHING, 10, 0}},
     "Paytable/DoubleDeuces_pt", "DOUBLE DEUCES WILD"},
    {V::kAllAmerican,
     {250, 200, 25, 8, 8, 8, 3, 1, 1, 0},
     {{Hands::ROYALFLUSH, 0, 250}, {Hands::STRAIGHTFLUSH, 1, 200}, {Hands::FOUROFAKIND, 2, 25},
      {Hands::FULLHOUSE, 3, 8}, {Hands::FLUSH, 4, 8}, {Hands::STRAIGHT, 5, 8},
      {Hands::THREEOFAKIND, 6, 3}, {Hands::TWOPAIR, 7, 1}, {Hands::JACKSORBETTER, 8, 1},
      {Hands::TENSORBETTER, 8, 1}, {Hands::NOTHING, 9, 0}},
     "Paytable/allamerican_pt", "ALL AMERICAN"},
};

class PokerPaytableTest : public PokerFixture {};

TEST_F(PokerPaytableTest, EachVariantPaysItsCategoriesFromItsList) {
  for (const auto& table : kTables) {
    // Adds the variant's number to each failure, which the loop would otherwise hide.
    SCOPED_TRACE(int(table.variant));
    UseVariant(table.variant);
    // Without an argument the list of the current variant is assigned, so this has to come after
    // UseVariant.
    PokerPaytable::AssignHandMultipliers();
    EXPECT_EQ(PokerHands::handMultipliers, table.list);

    // One flag per category, values 0 to 15, with NOTHING as the last.
    std::vector<bool> listed(16, false);
    for (const Row& row : table.rows) {
      listed[size_t(row.hand)] = true;
      // The two lookups are chained as in a payout: under double deuces FOURDEUCES gives position
      // 1, and position 1 gives 400.
      const int32_t index = PokerPaytable::GetIndexForWiningHand(row.hand);
      EXPECT_EQ(index, row.position) << PokerHands::HandsName(row.hand);
      EXPECT_EQ(PokerPaytable::MultiplierAt(index), row.multiplier);
    }
    // A category the variant never produces maps to the first position.
    for (int h = 0; h < 16; ++h) {
      // Position 0 is also that of the royal flush, so the position alone does not tell whether
      // the variant knows the category.
      if (!listed[size_t(h)]) {
        EXPECT_EQ(PokerPaytable::GetIndexForWiningHand(Hands(h)), 0) << h;
      }
    }
    EXPECT_EQ(PokerPaytable::GetPathForPaytable(table.variant), table.path);
    // The title is optional, so this also fails when none is returned. Building the string needs a
    // title that is not nullptr, which holds for each table above.
    EXPECT_EQ(PokerPaytable::GetTitleForPaytable(table.variant), std::string(table.title));
  }
}

TEST_F(PokerPaytableTest, NoneAndUnknownVariantsPayEveryWinTheFirstMultiplier) {
  // V(7) and V(-1) have no enumerator; they must behave like kNone.
  for (V variant : {V::kNone, V(7), V(-1)}) {
    UseVariant(variant);
    PokerPaytable::AssignHandMultipliers();
    // This is a list of its own and not the one for jacks or better: position 3 holds 9 instead of
    // 8.
    EXPECT_EQ(PokerHands::handMultipliers,
              (std::vector<int32_t>{250, 50, 25, 9, 6, 4, 3, 2, 1, 0}));
    // Values 0 to 14 are the winning categories and all give position 0, so each of them pays 250.
    // NOTHING, value 15, still reaches the closing 0 at position 9.
    for (int h = 0; h < 15; ++h) EXPECT_EQ(PokerPaytable::GetIndexForWiningHand(Hands(h)), 0);
    EXPECT_EQ(PokerPaytable::GetIndexForWiningHand(Hands::NOTHING), 9);
    EXPECT_EQ(PokerPaytable::GetPathForPaytable(variant), "Paytable/jokerpoker_pt");
    EXPECT_FALSE(PokerPaytable::GetTitleForPaytable(variant).has_value());
  }
  // Values outside the categories fall outside every position table.
  EXPECT_EQ(PokerPaytable::GetIndexForWiningHand(V::kJokerPoker, Hands(40)), 0);
  // This overload takes the variant as an argument, so the one left installed by the loop plays no
  // part.
  EXPECT_EQ(PokerPaytable::GetIndexForWiningHand(V::kDeucesWild, Hands(-3)), 0);
}

TEST_F(PokerPaytableTest, AssignedListStaysUntilTheNextAssignment) {
  UseVariant(V::kJokerPoker);
  PokerPaytable::AssignHandMultipliers();
  UseVariant(V::kJacksOrBetter);
  // Still the joker poker list, although jacks or better is now current. Position 9 would pay 1
  // from this list instead of 0, which is why position and list must come from the same variant.
  EXPECT_EQ(PokerHands::handMultipliers.size(), 12u);
  // The position follows the current variant; outside the assigned list it pays nothing.
  EXPECT_EQ(PokerPaytable::GetIndexForWiningHand(Hands::NOTHING), 9);
  // The list has twelve entries, so 12 is the first position past its end.
  EXPECT_EQ(PokerPaytable::MultiplierAt(12), 0);
  EXPECT_EQ(PokerPaytable::MultiplierAt(-1), 0);
  // The argument selects the list, while the current variant stays jacks or better.
  PokerPaytable::AssignHandMultipliers(V::kDeucesWild);
  EXPECT_EQ(PokerHands::handMultipliers.size(), 11u);
}

TEST(PokerPaytableNames, HandNamesShowForEveryCategoryButNothing) {
  const std::pair<Hands, const char*> names[] = {
      {Hands::ROYALFLUSH, "ROYAL FLUSH"},
      {Hands::STRAIGHTFLUSH, "STRAIGHT FLUSH"},
      {Hands::FOUROFAKIND, "FOUR OF A KIND"},
      {Hands::FULLHOUSE, "FULL HOUSE"},
      {Hands::FLUSH, "FLUSH"},
      {Hands::STRAIGHT, "STRAIGHT"},
      {Hands::THREEOFAKIND, "THREE OF A KIND"},
      {Hands::TWOPAIR, "TWO PAIR"},
      {Hands::JACKSORBETTER, "JACKS OR BETTER"},
      {Hands::TENSORBETTER, "TENS OR BETTER"},
      {Hands::KINGSORBETTER, "KINGS OR BETTER"},
      {Hands::ROYALFLUSHJOKER, "ROYAL FLUSH WITH JOKER"},
      {Hands::FIVEOFAKIND, "FIVE OF A KIND"},
      {Hands::FOURDEUCES, "FOUR DEUCES"},
      {Hands::ROYALFLUSHWITHWILDS, "ROYAL FLUSH WITH WILDS"},
  };
  for (const auto& [hand, name] : names) {
    EXPECT_EQ(PokerPaytable::HandName(hand), name);
    EXPECT_TRUE(PokerPaytable::IsHandNameShown(hand));
  }
  // An empty name and a hidden label go together, both for NOTHING and for values just outside the
  // categories.
  for (Hands hidden : {Hands::NOTHING, Hands(16), Hands(-1)}) {
    EXPECT_EQ(PokerPaytable::HandName(hidden), "");
    EXPECT_FALSE(PokerPaytable::IsHandNameShown(hidden));
  }
}

}  // namespace
