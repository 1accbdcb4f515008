/*
 * Turns a hand category into a payout in two steps. A per-variant position table gives the
 * category's index, and that index then selects an entry of the multiplier list shared through
 * PokerHands. AssignHandMultipliers has to run for the variant before MultiplierAt can pay by it,
 * because the index comes from the variant while the amount comes from whichever list was last
 * assigned. Names, titles and picture paths are separate lookups that don't touch that shared
 * list.
 */
#include "poker/PokerPaytable.h"

#include <array>

#include "poker/PokerContext.h"

namespace {

using Hands = PokerHands::Hands;

// Each list must keep its closing 0, since a losing hand is given the last position. Adding or
// removing an entry also shifts the positions below that point into the list.
constexpr int32_t kNoneList[] = {250, 50, 25, 9, 6, 4, 3, 2, 1, 0};
constexpr int32_t kJacksList[] = {250, 50, 25, 8, 6, 4, 3, 2, 1, 0};
constexpr int32_t kTensList[] = {250, 50, 20, 6, 5, 4, 3, 2, 1, 0};
constexpr int32_t kJokerList[] = {250, 200, 100, 50, 17, 7, 5, 3, 2, 1, 1, 0};
constexpr int32_t kDeucesList[] = {250, 200, 20, 12, 10, 4, 4, 3, 2, 1, 0};
constexpr int32_t kDoubleDeucesList[] = {250, 400, 25, 15, 9, 4, 3, 2, 2, 1, 0};
constexpr int32_t kAllAmericanList[] = {250, 200, 25, 8, 8, 8, 3, 1, 1, 0};

// Positions by category value - 1 (ROYALFLUSH, value 0, falls outside and gets 0).
constexpr int32_t kPlainPositions[] = {1, 2, 3, 4, 5, 6, 7, 8, 8};
// Five of a kind has value 12, so slot 11 gives position 3, which pays 12 in kDeucesList and 15 in
// kDoubleDeucesList.
constexpr int32_t kDeucesPositions[] = {4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 3, 1, 2};
// Kings or better has value 10, so slot 9 gives position 10, which pays 1 in kJokerList.
constexpr int32_t kJokerPositions[] = {3, 4, 5, 6, 7, 8, 9, 0, 0, 10, 2, 1};

// A result of 0 is also the royal flush's position, so callers can't tell an unlisted category
// from a royal flush.
int32_t Lookup(std::span<const int32_t> positions, Hands hand) {
  const int32_t at = int32_t(hand) - 1;
  if (at < 0 || size_t(at) >= positions.size()) return 0;
  return positions[size_t(at)];
}

// Indexed by category value, so the order must follow the Hands enumeration. NOTHING (15) falls
// just past the end.
constexpr std::array<const char*, 15> kHandNames = {
    "ROYAL FLUSH", "STRAIGHT FLUSH", "FOUR OF A KIND", "FULL HOUSE", "FLUSH",
    "STRAIGHT", "THREE OF A KIND", "TWO PAIR", "JACKS OR BETTER", "TENS OR BETTER",
    "KINGS OR BETTER", "ROYAL FLUSH WITH JOKER", "FIVE OF A KIND", "FOUR DEUCES",
    "ROYAL FLUSH WITH WILDS"};

}  // namespace

// The span views constant arrays with static lifetime, so it stays valid after the call.
std::span<const int32_t> PokerPaytable::MultipliersFor(CurrentGameType variant) {
  switch (variant) {
    case CurrentGameType::kJacksOrBetter: return kJacksList;
    case CurrentGameType::kTensOrBetter: return kTensList;
    case CurrentGameType::kJokerPoker: return kJokerList;
    case CurrentGameType::kDeucesWild: return kDeucesList;
    case CurrentGameType::kDoubleDeucesWild: return kDoubleDeucesList;
    case CurrentGameType::kAllAmerican: return kAllAmericanList;
    default: return kNoneList;
  }
}

void PokerPaytable::AssignHandMultipliers() { AssignHandMultipliers(PokerContext::GameType()); }

void PokerPaytable::AssignHandMultipliers(CurrentGameType variant) {
  const auto list = MultipliersFor(variant);
  PokerHands::handMultipliers.assign(list.begin(), list.end());
}

int32_t PokerPaytable::GetIndexForWiningHand(Hands hand) {
  return GetIndexForWiningHand(PokerContext::GameType(), hand);
}

int32_t PokerPaytable::GetIndexForWiningHand(CurrentGameType variant, Hands hand) {
  // Must precede the table lookups, which would turn NOTHING into 0, the top position. Joker
  // Poker's 12 entries give 11 here.
  if (hand == Hands::NOTHING) return int32_t(MultipliersFor(variant).size()) - 1;
  switch (variant) {
    case CurrentGameType::kJacksOrBetter:
    case CurrentGameType::kTensOrBetter:
    case CurrentGameType::kAllAmerican:
      return Lookup(kPlainPositions, hand);
    case CurrentGameType::kDeucesWild:
    case CurrentGameType::kDoubleDeucesWild:
      return Lookup(kDeucesPositions, hand);
    case CurrentGameType::kJokerPoker:
      return Lookup(kJokerPositions, hand);
    default:
      return 0;
  }
}

int32_t PokerPaytable::MultiplierAt(int32_t index) {
  const auto& list = PokerHands::handMultipliers;
  if (index < 0 || size_t(index) >= list.size()) return 0;
  return list[size_t(index)];
}

bool PokerPaytable::IsHandNameShown(Hands hand) {
  // The sign is tested first because a negative value would become a huge size_t.
  return int32_t(hand) >= 0 && size_t(hand) < kHandNames.size();
}

std::string PokerPaytable::HandName(Hands hand) {
  return IsHandNameShown(hand) ? kHandNames[size_t(hand)] : "";
}

std::string PokerPaytable::GetPathForPaytable(CurrentGameType variant) {
  switch (variant) {
    case CurrentGameType::kJacksOrBetter: return "Paytable/jacksorbetter_pt";
    case CurrentGameType::kTensOrBetter: return "Paytable/tensorbetter_pt";
    case CurrentGameType::kJokerPoker: return "Paytable/jokerpoker_pt";
    case CurrentGameType::kDeucesWild: return "Paytable/Deuces wild_pt";
    case CurrentGameType::kDoubleDeucesWild: return "Paytable/DoubleDeuces_pt";
    case CurrentGameType::kAllAmerican: return "Paytable/allamerican_pt";
    default: return "Paytable/jokerpoker_pt";
  }
}

std::optional<std::string> PokerPaytable::GetTitleForPaytable(CurrentGameType variant) {
  switch (variant) {
    case CurrentGameType::kJacksOrBetter: return "JACKS OR BETTER";
    case CurrentGameType::kTensOrBetter: return "TENS OR BETTER";
    case CurrentGameType::kJokerPoker: return "JOKER POKER";
    case CurrentGameType::kDeucesWild: return "DEUCES WILD";
    case CurrentGameType::kDoubleDeucesWild: return "DOUBLE DEUCES WILD";
    case CurrentGameType::kAllAmerican: return "ALL AMERICAN";
    default: return std::nullopt;
  }
}
