#pragma once
// A playing card: a rank and a suit, fixed when the card is made. A small value type: copies
// stand in for shared references because nothing ever changes a card.
#include <cstdint>
#include <string>

class Card {
 public:
  enum class Suit : int32_t { CLUB = 0, DIAMOND = 1, HEART = 2, SPADE = 3, WILD = 4, NONE = 5 };
  // Ace is the lowest rank; the joker is a rank of its own, above the king.
  enum class Rank : int32_t {
    ACE = 0, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN, KING, JOKER
  };

  // Rank ascending, then suit ascending: aces first, the joker last. The hand evaluator sorts
  // its working copy with it.
  class SortAscendingRankHelper {
   public:
    int Compare(const Card& x, const Card& y) const {
      if (x.rank_ != y.rank_) return x.rank_ < y.rank_ ? -1 : 1;
      if (x.suit_ != y.suit_) return x.suit_ < y.suit_ ? -1 : 1;
      return 0;
    }
    bool operator()(const Card& x, const Card& y) const { return Compare(x, y) < 0; }
  };

  // The ace of clubs: only a placeholder for arrays that are filled before use.
  constexpr Card() = default;
  constexpr Card(Suit suit, Rank rank) : rank_(rank), suit_(suit) {}

  constexpr Rank rank() const { return rank_; }
  constexpr Suit suit() const { return suit_; }

  // Natural order: higher suits first and, within a suit, higher ranks first (+1, -1 or 0).
  int CompareTo(const Card& other) const {
    if (suit_ != other.suit_) return suit_ < other.suit_ ? 1 : -1;
    if (rank_ != other.rank_) return rank_ < other.rank_ ? 1 : -1;
    return 0;
  }
  bool operator<(const Card& other) const { return CompareTo(other) < 0; }
  bool operator==(const Card& other) const = default;

  static SortAscendingRankHelper GetAscendingRankComparer() { return {}; }

  // "ACE of SPADES", "TEN of HEARTS", "JOKER of NONES".
  std::string ToString() const;

  // Enumeration names ("SEVEN", "DIAMOND"); a value outside the enumeration prints as its number.
  static std::string RankName(Rank rank);
  static std::string SuitName(Suit suit);

 private:
  Rank rank_ = Rank::ACE;
  Suit suit_ = Suit::CLUB;
};
