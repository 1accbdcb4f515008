#pragma once
// Money conversions between the wallet (cash, a float in dollars), the table's credits (int64
// hundredths) and coins of the chosen coin value. Stake and win arithmetic is single precision
// in the table's order; cash to credits rounds to the nearest credit, because a float wallet
// rarely holds the exact cents (10.15f is 10.1499996...) and truncating lost a credit per
// reload. Every float-to-integer conversion saturates instead of overflowing.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace keno {

// Truncation toward zero that saturates at the type's limits; NaN reads 0.
template <class Int>
Int SaturatingTruncate(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kMax = double(std::numeric_limits<Int>::max());
  constexpr double kMin = double(std::numeric_limits<Int>::min());
  if (v >= kMax) return std::numeric_limits<Int>::max();
  if (v <= kMin) return std::numeric_limits<Int>::min();
  return Int(v);
}

class Money {
 public:
  // Coin values by stored index (index 7 repeats 5000: the list is not ascending there).
  static constexpr std::array<float, 16> kCoinValues = {
      0.01f,   0.05f,   0.25f,    1.0f,     5.0f,     25.0f,     100.0f,    5000.0f,
      1000.0f, 5000.0f, 10000.0f, 25000.0f, 50000.0f, 100000.0f, 500000.0f, 1000000.0f};
  static constexpr int32_t kDefaultCoinIndex = 3;

  // Coin value at a stored index; an index outside the list reads as the default (1.0).
  static float CoinValue(int32_t index);

  // Cash to credits, rounded to the nearest credit, 64-bit (saturating; NaN reads 0).
  static int64_t CashToCredits(float cash);
  // Credits to cash: float(credits) / 100.
  static float CreditsToCash(int64_t credits);

  // Stake of a game: int32((coinValue * 100) * float(bet)), single precision.
  static int32_t StakeCredits(float coinValue, int32_t bet);
  // The stake the deal check compares against, as a float: 0 while free games are pending.
  static float DealStake(float coinValue, int32_t bet, int32_t freeSpins);
  // Deal check: the wallet holds strictly more than the stake (more than 0 with free games
  // pending), comparing the wallet's rounded credits.
  static bool CanAfford(float gameCoins, float coinValue, int32_t bet, int32_t freeSpins);

  // Credits of a win of `coins` coins: int64((coinValue * 100) * float(coins)).
  // Inline: every paying game of the simulator computes it.
  static int64_t WinCredits(float coinValue, int64_t coins) {
    return SaturatingTruncate<int64_t>((coinValue * 100.0f) * float(coins));
  }

  // Whole coins a credit balance buys, as the credit labels show it: int64((credits / 100) /
  // coinValue); and whole coins of a cash amount: int64(cash / coinValue).
  static int64_t CreditsInCoins(int64_t credits, float coinValue);
  static int64_t CashInCoins(float cash, float coinValue);
};

}  // namespace keno
