#pragma once
// The variants' paytables as plain data: each variant's multiplier list, the position of a hand
// category in that list, the hand names the table shows, and each variant's title and paytable
// picture. The table controller and the table display call these; no engine is needed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "poker/CurrentGameType.h"
#include "poker/PokerHands.h"

class PokerPaytable {
 public:
  // The variant's multipliers, best hand first, ending with 0 (10, 11 or 12 entries).
  static std::span<const int32_t> MultipliersFor(CurrentGameType variant);

  // Replaces PokerHands::handMultipliers with a fresh copy of the variant's list. The overload
  // without a variant reads it from PokerContext.
  static void AssignHandMultipliers();
  static void AssignHandMultipliers(CurrentGameType variant);

  // Position of the hand's category in the variant's list; categories a variant never produces
  // map to 0, and NOTHING to the last position. Without a variant, reads PokerContext.
  static int32_t GetIndexForWiningHand(PokerHands::Hands hand);
  static int32_t GetIndexForWiningHand(CurrentGameType variant, PokerHands::Hands hand);

  // The entry of PokerHands::handMultipliers at index, or 0 outside it (the assigned list can be
  // shorter than the current variant's positions if gameType changed after the table started).
  static int32_t MultiplierAt(int32_t index);

  // The hand name label's text; empty for NOTHING and any value outside the categories, where
  // the label is hidden (IsHandNameShown false).
  static std::string HandName(PokerHands::Hands hand);
  static bool IsHandNameShown(PokerHands::Hands hand);

  // The variant's paytable picture resource; kNone and unknown numbers get Joker Poker's.
  static std::string GetPathForPaytable(CurrentGameType variant);
  // The title written into the game name label, or nothing where the label keeps its text.
  static std::optional<std::string> GetTitleForPaytable(CurrentGameType variant);
};
