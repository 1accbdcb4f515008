#pragma once
// The video poker hand evaluator: static operations and static state only. CalculateHandValue
// values five cards for the variant being played by running that variant's fixed sequence of
// category tests over a rank-sorted copy. Each test is one scan that reads a small wild budget
// (the joker, or the deuces in the deuce variants) and, when it succeeds with a wild's help,
// uses a wild up. The wild state lives in jokerAvailable and on the deck (hasJoker,
// deucesCount); after an evaluation it is whatever the last test left. Not re-entrant: call it
// from one thread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "poker/Card.h"

class PokerHands {
 public:
  enum class Hands : int32_t {
    ROYALFLUSH = 0,
    STRAIGHTFLUSH = 1,
    FOUROFAKIND = 2,
    FULLHOUSE = 3,
    FLUSH = 4,
    STRAIGHT = 5,
    THREEOFAKIND = 6,
    TWOPAIR = 7,
    JACKSORBETTER = 8,
    TENSORBETTER = 9,
    KINGSORBETTER = 10,
    ROYALFLUSHJOKER = 11,
    FIVEOFAKIND = 12,
    FOURDEUCES = 13,
    ROYALFLUSHWITHWILDS = 14,
    NOTHING = 15,
  };
  using Cards = std::span<const Card>;

  // The active paytable's multipliers (assigned when a table starts); the evaluator never reads it.
  static inline std::vector<int32_t> handMultipliers = {250, 50, 25, 9, 6, 4, 3, 2, 1, 0};
  // True while the hand being valued holds a joker that no test has used up yet.
  static inline bool jokerAvailable = false;

  // The category of a five-card hand in any order; the caller's cards keep their order. A hand
  // of any other size is NOTHING (after resetting the wild state from it).
  static Hands CalculateHandValue(Cards hand);
  // Resets the wild state from the given cards for the current variant.
  static void ResetWilds(Cards hand);

  // The tests take the hand sorted by Card::GetAscendingRankComparer(). They expect five cards
  // (the full house test four of them); a position past the end reads as no card at all.
  static bool IsHandRoyalFlush(Cards rankSortedHand);
  static bool IsHandRoyalFlushWithJoker(Cards rankSortedHand);
  static bool IsHandRoyalFlushWithWilds(Cards rankSortedHand);
  static bool IsHandStraightFlush(Cards rankSortedHand);
  static bool IsHandFiveOfAKind(Cards rankSortedHand);
  static bool IsHandFourDeuce(Cards rankSortedHand);
  static bool IsHandFourOfAKind(Cards rankSortedHand);
  static bool IsHandFullHouse(Cards rankSortedHand);
  static bool IsHandFlush(Cards rankSortedHand);
  static bool IsHandStraight(Cards rankSortedHand);
  static bool IsHandStraightWithWilds(Cards rankSortedHand);
  static bool IsHandThreeOfAKind(Cards rankSortedHand, int32_t availableSkips);  // skips unused
  static bool DoesPairExist(Cards rankSortedHand);
  static bool IsHandTwoPair(Cards rankSortedHand);
  static bool IsHandJacksOrBetter(Cards rankSortedHand);
  static bool IsHandTensOrBetter(Cards rankSortedHand);
  static bool IsHandKingsOrBetter(Cards rankSortedHand);

  // Diagnostic: logs "Passed" when the sorted cards are a royal flush, else "Failed".
  static void CheckCombination(Cards cards);

  // The enumeration name ("TWOPAIR"); a value outside it prints as its number.
  static std::string HandsName(Hands hand);
};
