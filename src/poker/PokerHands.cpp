/*
 * Names a five-card hand by running the variant's list of tests over a copy sorted by rank. The
 * first test to pass decides, so a stronger hand has to stand before the weaker ones its cards
 * also satisfy. The tests share two pieces of state, the joker flag here and the deuce count in
 * the Deck, and several of them spend wilds as they pass. CalculateHandValue counts the wilds
 * first and, in the wild variants, again between tests. A test called alone therefore needs a
 * sorted hand and a ResetWilds before it.
 */
#include "poker/PokerHands.h"

#include <algorithm>
#include <array>

#include "platform/DebugLog.h"
#include "poker/CurrentGameType.h"
#include "poker/Deck.h"
#include "poker/PokerContext.h"

namespace {

using Cards = PokerHands::Cards;
using Hands = PokerHands::Hands;

constexpr int32_t kAce = int32_t(Card::Rank::ACE);
constexpr int32_t kTwo = int32_t(Card::Rank::TWO);
constexpr int32_t kTen = int32_t(Card::Rank::TEN);
constexpr int32_t kJack = int32_t(Card::Rank::JACK);
constexpr int32_t kKing = int32_t(Card::Rank::KING);
// Outside the rank values, so a position past the end never equals a real rank.
constexpr int32_t kNoCard = -1;

int32_t R(const Card& c) { return int32_t(c.rank()); }

int32_t RankAt(Cards h, size_t i) { return i < h.size() ? R(h[i]) : kNoCard; }

bool IsDeuce(const Card& c) { return R(c) == kTwo; }

bool IsDeuceVariant(CurrentGameType variant) {
  return variant == CurrentGameType::kDeucesWild || variant == CurrentGameType::kDoubleDeucesWild;
}

// The variant is read afresh by every test that depends on it.
bool IsDeuceVariant() { return IsDeuceVariant(PokerContext::GameType()); }

// A reference to the deck's own counter, so decrementing or assigning the result changes the
// shared state. Asking for it builds the deck if there is none.
int32_t& DeucesCount() { return Deck::Instance().deucesCount; }

bool AnyWild() { return PokerHands::jokerAvailable || DeucesCount() >= 1; }

// A test's local count of wilds it may spend without using them up.
int32_t WildBudget() {
  // A deuce count replaces the joker's 1 and is not added to it: three deuces give 3. The result
  // is a copy, so the flush and straight tests can count it down and leave the shared wilds as
  // they were.
  int32_t budget = PokerHands::jokerAvailable ? 1 : 0;
  if (DeucesCount() >= 1) budget = DeucesCount();
  return budget;
}

// The joker goes first when it is there, otherwise one deuce.
void UseWild() {
  // The flag is read before it is cleared, or a deuce would be lost along with the joker. Callers
  // check first that a wild is there; otherwise the count would fall below zero.
  if (!PokerHands::jokerAvailable) --DeucesCount();
  PokerHands::jokerAvailable = false;
}

// Runs of a rank start at the first card; in the deuce variants at the first non-deuce.
int32_t RunStartRank(Cards h, bool deuces) {
  if (h.empty()) return kNoCard;
  if (deuces) {
    for (const Card& c : h) {
      if (!IsDeuce(c)) return R(c);
    }
  }
  // In a deuce variant this is reached when every card is a deuce, as in a triple cut from the
  // hand.
  return R(h[0]);
}

// The ace has the lowest number, 0, so a plain comparison with the limit would leave it out.
bool Qualifies(int32_t rank, int32_t lowest) { return rank == kAce || rank >= lowest; }

// The or-better family: a pair at or above the limit, or the joker beside a card that qualifies.
bool IsHandOrBetter(Cards h, int32_t lowest) {
  // Sorting puts equal ranks side by side, so comparing neighbours finds a pair. Writing the bound
  // as i + 1 keeps an empty hand from wrapping size() - 1 around.
  for (size_t i = 0; i + 1 < h.size(); ++i) {
    if (R(h[i]) == R(h[i + 1]) && Qualifies(R(h[i]), lowest)) return true;
  }
  // The last card, where the joker sorts, is not looked at.
  for (size_t i = 0; i + 1 < h.size(); ++i) {
    // With kings as the limit, 3 5 9 K Joker passes at the king, and the joker is spent.
    if (Qualifies(R(h[i]), lowest) && PokerHands::jokerAvailable) {
      PokerHands::jokerAvailable = false;
      return true;
    }
  }
  return false;
}

// Gives the two-argument test the one-argument shape that a Step holds.
bool ThreeOfAKind(Cards h) { return PokerHands::IsHandThreeOfAKind(h, 0); }

struct Step {
  bool (*test)(Cards);
  Hands result;
};

// Order matters: 4 4 K K K would also pass as three of a kind, so the full house is tried before
// it.
constexpr Step kColumnJ[] = {
    {PokerHands::IsHandRoyalFlush, Hands::ROYALFLUSH},
    {PokerHands::IsHandStraightFlush, Hands::STRAIGHTFLUSH},
    {PokerHands::IsHandFourOfAKind, Hands::FOUROFAKIND},
    {PokerHands::IsHandFullHouse, Hands::FULLHOUSE},
    {PokerHands::IsHandFlush, Hands::FLUSH},
    {PokerHands::IsHandStraight, Hands::STRAIGHT},
    {ThreeOfAKind, Hands::THREEOFAKIND},
    {PokerHands::IsHandTwoPair, Hands::TWOPAIR},
    {PokerHands::IsHandJacksOrBetter, Hands::JACKSORBETTER},
};

// Differs from the jacks list in its last step alone, where a pair of tens is enough.
constexpr Step kColumnT[] = {
    {PokerHands::IsHandRoyalFlush, Hands::ROYALFLUSH},
    {PokerHands::IsHandStraightFlush, Hands::STRAIGHTFLUSH},
    {PokerHands::IsHandFourOfAKind, Hands::FOUROFAKIND},
    {PokerHands::IsHandFullHouse, Hands::FULLHOUSE},
    {PokerHands::IsHandFlush, Hands::FLUSH},
    {PokerHands::IsHandStraight, Hands::STRAIGHT},
    {ThreeOfAKind, Hands::THREEOFAKIND},
    {PokerHands::IsHandTwoPair, Hands::TWOPAIR},
    {PokerHands::IsHandTensOrBetter, Hands::TENSORBETTER},
};

// Five of a kind stands before four of a kind, whose test also accepts 7 7 7 7 Joker.
constexpr Step kColumnK[] = {
    {PokerHands::IsHandRoyalFlush, Hands::ROYALFLUSH},
    {PokerHands::IsHandFiveOfAKind, Hands::FIVEOFAKIND},
    {PokerHands::IsHandRoyalFlushWithJoker, Hands::ROYALFLUSHJOKER},
    {PokerHands::IsHandStraightFlush, Hands::STRAIGHTFLUSH},
    {PokerHands::IsHandFourOfAKind, Hands::FOUROFAKIND},
    {PokerHands::IsHandFullHouse, Hands::FULLHOUSE},
    {PokerHands::IsHandFlush, Hands::FLUSH},
    {PokerHands::IsHandStraight, Hands::STRAIGHT},
    {ThreeOfAKind, Hands::THREEOFAKIND},
    {PokerHands::IsHandTwoPair, Hands::TWOPAIR},
    {PokerHands::IsHandKingsOrBetter, Hands::KINGSORBETTER},
};

// Four deuces must come before five of a kind: in 2 2 2 2 K the fourth deuce would pass that test
// as well. The list ends at three of a kind, so two pair or a lone high pair is worth nothing
// here.
constexpr Step kColumnD[] = {
    {PokerHands::IsHandRoyalFlush, Hands::ROYALFLUSH},
    {PokerHands::IsHandFourDeuce, Hands::FOURDEUCES},
    {PokerHands::IsHandRoyalFlushWithWilds, Hands::ROYALFLUSHWITHWILDS},
    {PokerHands::IsHandFiveOfAKind, Hands::FIVEOFAKIND},
    {PokerHands::IsHandStraightFlush, Hands::STRAIGHTFLUSH},
    {PokerHands::IsHandFourOfAKind, Hands::FOUROFAKIND},
    {PokerHands::IsHandFullHouse, Hands::FULLHOUSE},
    {PokerHands::IsHandFlush, Hands::FLUSH},
    {PokerHands::IsHandStraightWithWilds, Hands::STRAIGHT},
    {ThreeOfAKind, Hands::THREEOFAKIND},
};

// The wild variants give every test after the first the full wild budget again.
Hands RunSequence(std::span<const Step> steps, Cards sorted, bool resetBetween) {
  for (size_t i = 0; i < steps.size(); ++i) {
    // A failed test may already have spent a wild. In 3 9 9 K Joker the full house test gives the
    // joker to the nines, then finds no pair in K Joker; without the refill, three of a kind would
    // miss the joker. The first test needs none, as CalculateHandValue has just counted.
    if (resetBetween && i > 0) PokerHands::ResetWilds(sorted);
    if (steps[i].test(sorted)) return steps[i].result;
  }
  return Hands::NOTHING;
}

// Indexed by the value of Hands, so the order has to follow that enumeration.
constexpr std::array<const char*, 16> kHandsNames = {
    "ROYALFLUSH", "STRAIGHTFLUSH", "FOUROFAKIND", "FULLHOUSE", "FLUSH", "STRAIGHT",
    "THREEOFAKIND", "TWOPAIR", "JACKSORBETTER", "TENSORBETTER", "KINGSORBETTER",
    "ROYALFLUSHJOKER", "FIVEOFAKIND", "FOURDEUCES", "ROYALFLUSHWITHWILDS", "NOTHING"};

}  // namespace

void PokerHands::ResetWilds(Cards hand) {
  Deck& deck = Deck::Instance();
  deck.hasJoker = false;
  deck.deucesCount = 0;
  const bool deuces = IsDeuceVariant();
  jokerAvailable = false;
  for (const Card& c : hand) {
    if (c.rank() == Card::Rank::JOKER) {
      deck.hasJoker = true;
      jokerAvailable = true;
    }
    // Deuces are counted in the deuce variants alone. Elsewhere the count stays 0, so the tests
    // treat a two as a plain card.
    if (deuces && IsDeuce(c)) ++deck.deucesCount;
  }
}

PokerHands::Hands PokerHands::CalculateHandValue(Cards hand) {
  // Comes before the size check, so a hand of another size still replaces the wild state left by
  // the last one.
  ResetWilds(hand);

  // The tests read fixed positions of a five-card hand; any other size is worth nothing.
  if (hand.size() != 5) return Hands::NOTHING;
  // Sorting a copy leaves the caller's cards in their dealt order.
  std::array<Card, 5> sorted;
  std::copy(hand.begin(), hand.end(), sorted.begin());
  // Aces come first, deuces right after them and the joker last; the tests rely on these places.
  std::sort(sorted.begin(), sorted.end(), Card::GetAscendingRankComparer());

  switch (PokerContext::GameType()) {
    case CurrentGameType::kTensOrBetter:
      return RunSequence(kColumnT, sorted, false);
    case CurrentGameType::kJokerPoker:
      return RunSequence(kColumnK, sorted, true);
    case CurrentGameType::kDeucesWild:
    case CurrentGameType::kDoubleDeucesWild:
      return RunSequence(kColumnD, sorted, true);
    // Jacks or Better, All American, kNone and any unknown number share this list.
    default:
      return RunSequence(kColumnJ, sorted, false);
  }
}

bool PokerHands::IsHandRoyalFlush(Cards h) {
  // Sorted, a royal flush reads A 10 J Q K, so its first two cards tell it from other straight
  // flushes: A 2 3 4 5 has a two in second place.
  return IsHandStraightFlush(h) && RankAt(h, 0) == kAce && RankAt(h, 1) == kTen;
}

// The ranks are not looked at: any straight flush holding the joker that step one did not take.
bool PokerHands::IsHandRoyalFlushWithJoker(Cards h) {
  if (!IsHandStraightFlush(h)) return false;
  if (!jokerAvailable) return false;
  jokerAvailable = false;
  return true;
}

bool PokerHands::IsHandRoyalFlushWithWilds(Cards h) {
  if (!IsHandStraightFlush(h)) return false;
  const int32_t r0 = RankAt(h, 0), r1 = RankAt(h, 1), r4 = RankAt(h, 4);
  // The deuce sorts to the front, so 2 10 J Q K has a two first, a ten second and a king last.
  if ((r0 == kAce || r0 == kTwo) && (r1 == kTwo || r1 == kTen) && (r4 == kKing || r4 == kTwo)) {
    --DeucesCount();
    return true;
  }
  return false;
}

bool PokerHands::IsHandStraightFlush(Cards h) {
  if (IsDeuceVariant()) return IsHandFlush(h) && IsHandStraightWithWilds(h);
  return IsHandFlush(h) && IsHandStraight(h);
}

// Counts the current run of equal ranks and asks, as a card joins it, whether the wilds bring it
// to five. 7 7 7 7 Joker passes at the fourth seven, when three were counted before it; in a deuce
// variant 2 2 7 7 7 passes at the third.
bool PokerHands::IsHandFiveOfAKind(Cards h) {
  int32_t run = RunStartRank(h, IsDeuceVariant());
  int32_t count = 0;
  for (const Card& c : h) {
    if (R(c) == run) {
      const int32_t next = count + 1;
      if (next > 4) return true;
      // Third card of the run with two deuces: the deuces are left unspent.
      if (count == 2 && DeucesCount() == 2) return true;
      if (count == 3 && AnyWild()) {
        UseWild();
        return true;
      }
      count = next;
    } else {
      if (count == 3 && DeucesCount() == 2) {
        DeucesCount() = 0;
        return true;
      }
      if (count == 4 && AnyWild()) {
        UseWild();
        return true;
      }
      run = R(c);
      count = 1;
    }
  }
  return false;
}

bool PokerHands::IsHandFourDeuce(Cards h) {
  int32_t deuces = 0;
  for (const Card& c : h) {
    // Counts real deuces and reads no wild state, so neither the order of the cards nor an earlier
    // test changes the answer.
    if (IsDeuce(c) && ++deuces > 3) return true;
  }
  return false;
}

bool PokerHands::IsHandFourOfAKind(Cards h) {
  const bool deuces = IsDeuceVariant();
  int32_t run = RunStartRank(h, deuces);
  int32_t count = 0;
  for (const Card& c : h) {
    if (R(c) == run) {
      // A deuce that started a run counted once; the deuces after it are skipped.
      if (deuces && IsDeuce(c)) continue;
      if (++count > 3) return true;
    } else {
      // The pair has just ended and both deuces complete it: in 2 2 9 9 K the king brings this
      // about.
      if (count == 2 && DeucesCount() == 2) {
        DeucesCount() = 0;
        return true;
      }
      if (count == 3 && AnyWild()) {
        UseWild();
        return true;
      }
      run = R(c);
      count = 1;
    }
  }
  // The last run has no change of rank after it, so it is settled here: 2 2 5 9 9 leaves the loop
  // with a count of 2.
  if (count == 2) {
    if (DeucesCount() != 2) return false;
    DeucesCount() = 0;
    return true;
  }
  if (count == 3 && AnyWild()) {
    UseWild();
    return true;
  }
  return false;
}

bool PokerHands::IsHandFullHouse(Cards h) {
  const size_t n = h.size();
  // Both bounds are clamped, so a short hand gives a short or empty part and is not read past its
  // end.
  auto part = [&](size_t from, size_t length) {
    from = std::min(from, n);
    return h.subspan(from, std::min(length, n - from));
  };
  // In a sorted full house the middle card belongs to the triple. If it equals the card before it
  // the triple is cards 0 to 2, else 2 to 4: 4 4 9 9 Joker splits into 9 9 Joker, which takes the
  // joker, and the pair 4 4.
  const bool tripleFirst = n > 2 && R(h[1]) == R(h[2]);
  const Cards triple = tripleFirst ? part(0, 3) : part(2, 3);
  const Cards pair = tripleFirst ? part(3, 2) : part(0, 2);
  // The triple may spend a wild before the pair reads the budget.
  return IsHandThreeOfAKind(triple, 0) && DoesPairExist(pair);
}

bool PokerHands::IsHandFlush(Cards h) {
  // Also keeps the read of h[0] below off an empty hand.
  if (h.empty()) return true;
  const bool deuces = IsDeuceVariant();
  int32_t budget = WildBudget();
  Card::Suit target = h[0].suit();
  // The suit to match comes from the first natural card, since a deuce's own suit should not
  // decide it.
  if (deuces) {
    for (const Card& c : h) {
      if (!IsDeuce(c)) {
        target = c.suit();
        break;
      }
    }
  }
  for (const Card& c : h) {
    if (c.suit() != target) {
      // The joker's suit is NONE, so it differs from the target and pays for itself out of the
      // budget.
      if (--budget < 0) return false;
    } else if (deuces && IsDeuce(c) && budget >= 1) {
      // A deuce uses up its wild even when its suit matches, so it cannot also cover another card.
      // With one deuce, a natural card of a second suit takes the budget from 0 to -1 and fails.
      --budget;
    }
  }
  return true;
}

bool PokerHands::IsHandStraight(Cards h) {
  // The ace sorts first, so in A 10 J Q K the step from ace to ten would look like a gap; the walk
  // then starts at the ten. A 2 3 4 5 is walked from the ace.
  const bool aceHigh = RankAt(h, 0) == kAce && RankAt(h, 1) == kTen;
  int32_t budget = WildBudget();
  // A gap of any width, or a repeated rank, costs one wild.
  for (size_t i = aceHigh ? 1 : 0; i + 1 < h.size(); ++i) {
    if (R(h[i + 1]) != R(h[i]) + 1 && --budget < 0) return false;
  }
  return true;
}

bool PokerHands::IsHandStraightWithWilds(Cards h) {
  const int32_t d = DeucesCount();
  if (d == 0) return IsHandStraight(h);
  int32_t start = kAce;
  for (const Card& c : h) {
    if (!IsDeuce(c)) {
      start = R(c);
      break;
    }
  }
  size_t k = 0;
  while (k < h.size() && R(h[k]) != start) ++k;
  // One point for each deuce, plus one for each neighbouring pair of naturals a rank apart. With
  // one deuce, 2 5 6 7 8 scores 1 + 3 = 4 and passes.
  int32_t score = d;
  for (size_t j = k; j + 1 < h.size(); ++j) {
    if (R(h[j + 1]) == R(h[j]) + 1 && !IsDeuce(h[j]) && !IsDeuce(h[j + 1])) ++score;
  }
  return (score >= 4 && d == 1) || (score >= 5 && d == 2);
}

bool PokerHands::IsHandThreeOfAKind(Cards h, int32_t availableSkips) {
  (void)availableSkips;
  int32_t run = RunStartRank(h, IsDeuceVariant());
  int32_t count = 0;
  for (const Card& c : h) {
    if (R(c) == run) {
      // Three deuces pass here as a plain run of three, without spending any.
      if (++count > 2) return true;
      // A single wild is used as soon as a rank is seen twice: 3 9 9 K Joker passes at the second
      // nine.
      if (count == 2 && (jokerAvailable || DeucesCount() == 1)) {
        UseWild();
        return true;
      }
    } else {
      if (count == 2 && (jokerAvailable || DeucesCount() == 1)) {
        UseWild();
        return true;
      }
      // Two deuces make three of a kind with any card: the first change of rank settles it.
      if (DeucesCount() == 2) {
        DeucesCount() = 0;
        return true;
      }
      run = R(c);
      count = 1;
    }
  }
  return false;
}

bool PokerHands::DoesPairExist(Cards h) {
  const bool deuces = IsDeuceVariant();
  for (size_t i = 0; i + 1 < h.size(); ++i) {
    // Deuces are left to the count below, so two of them make a pair only while one is still
    // unspent.
    if (deuces && IsDeuce(h[i])) continue;
    if (R(h[i]) == R(h[i + 1])) return true;
  }
  // Reached without a natural pair, so a wild is spent only when it is needed.
  if (jokerAvailable) {
    jokerAvailable = false;
    return true;
  }
  if (DeucesCount() >= 1) {
    --DeucesCount();
    return true;
  }
  return false;
}

bool PokerHands::IsHandTwoPair(Cards h) {
  const size_t n = h.size();
  if (n < 2) return false;
  int32_t p = R(h[0]);
  int32_t q = kNoCard;
  bool found = false;
  for (size_t i = 1; i < n; ++i) {
    if (!found) {
      if (R(h[i]) != p) {
        p = R(h[i]);
      } else {
        found = true;
        // Takes the card after the first pair as the start of the second and steps over it. In 5 5
        // 9 9 K, q becomes 9 and the next card matches it. The check keeps the step inside the
        // hand when the pair ends it.
        if (i < n - 1) q = R(h[++i]);
      }
    } else if (q != p) {  // a pair that runs on into three of its rank ends the search
      if (R(h[i]) == q) return true;
      if (jokerAvailable) {
        jokerAvailable = false;
        return true;
      }
      q = R(h[i]);
    }
  }
  return false;
}

bool PokerHands::IsHandJacksOrBetter(Cards h) { return IsHandOrBetter(h, kJack); }

bool PokerHands::IsHandTensOrBetter(Cards h) { return IsHandOrBetter(h, kTen); }

bool PokerHands::IsHandKingsOrBetter(Cards h) { return IsHandOrBetter(h, kKing); }

void PokerHands::CheckCombination(Cards cards) {
  // Neither sorts the cards nor counts their wilds: the answer is for the order given and the wild
  // state as it stands.
  eng::Debug::Log(IsHandRoyalFlush(cards) ? "Passed" : "Failed");
}

std::string PokerHands::HandsName(Hands hand) {
  const auto value = int32_t(hand);
  // A value past the table prints as its number, so 16 gives "16".
  if (value >= 0 && size_t(value) < kHandsNames.size()) return kHandsNames[size_t(value)];
  return std::to_string(value);
}
