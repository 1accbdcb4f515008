/*
 * Names cards from tables indexed by enumeration value, so the tables have to keep the
 * enumerators' order.
 */
#include "poker/Card.h"

#include <array>

namespace {

constexpr std::array<const char*, 14> kRankNames = {
    "ACE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN",
    "EIGHT", "NINE", "TEN", "JACK", "QUEEN", "KING", "JOKER"};
constexpr std::array<const char*, 6> kSuitNames = {"CLUB", "DIAMOND", "HEART",
                                                   "SPADE", "WILD", "NONE"};

// N is the table's own length, so the bound follows the table: rank 13 gives "JOKER", rank 14
// gives "14".
template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int32_t value) {
  if (value >= 0 && size_t(value) < N) return names[size_t(value)];
  return std::to_string(value);
}

}  // namespace

std::string Card::RankName(Rank rank) { return NameOf(kRankNames, int32_t(rank)); }

std::string Card::SuitName(Suit suit) { return NameOf(kSuitNames, int32_t(suit)); }

std::string Card::ToString() const { return RankName(rank_) + " of " + SuitName(suit_) + "S"; }
