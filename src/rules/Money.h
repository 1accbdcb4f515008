#pragma once
// Money in exact whole cents. The wallet, the table's credits (hundredths of cash: cents
// already), stakes, wins, pots, packs, rewards and the bonus are int64 cents, and coin values
// are whole cents too, so every amount the game adds, takes or compares is exact. The float
// "gameCoins" the store keeps for older readers is converted at the store's edge only.
// Products and sums saturate at the int64 limits instead of wrapping.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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
  static constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  static constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

  // Coin values in cents by stored index (index 7 repeats 5000: the list is not ascending there).
  static constexpr std::array<int64_t, 16> kCoinCents = {
      1,        5,         25,        100,       500,        2'500,      10'000,     500'000,
      100'000,  500'000,   1'000'000, 2'500'000, 5'000'000,  10'000'000, 50'000'000, 100'000'000};
  static constexpr int32_t kDefaultCoinIndex = 3;

  // Coin value at a stored index, in cents; an index outside the list reads as the default ($1).
  static int64_t CoinCents(int32_t index);

  static int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_add_overflow(a, b, &r) ? (b > 0 ? kMax : kMin) : r;
  }
  static int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_sub_overflow(a, b, &r) ? (b < 0 ? kMax : kMin) : r;
  }
  static int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t r;
    return __builtin_mul_overflow(a, b, &r) ? ((a < 0) != (b < 0) ? kMin : kMax) : r;
  }

  // Stake of a game: coin value × bet, in cents.
  static int64_t StakeCredits(int64_t coinCents, int32_t bet) { return SaturatingMul(coinCents, bet); }
  // Deal check: the wallet holds strictly more than the stake (more than nothing with free
  // games pending).
  static bool CanAfford(int64_t walletCents, int64_t coinCents, int32_t bet, int32_t freeSpins) {
    return walletCents > (freeSpins > 0 ? 0 : StakeCredits(coinCents, bet));
  }
  // Credits of a win of `coins` coins. Inline: every paying game of the simulator computes it.
  static int64_t WinCredits(int64_t coinCents, int64_t coins) { return SaturatingMul(coinCents, coins); }

  // Whole coins a balance buys, truncated toward zero as the credit lines show it.
  static int64_t CoinsIn(int64_t cents, int64_t coinCents) { return coinCents > 0 ? cents / coinCents : 0; }

  // The nearest float to cents / 100: what the store's "gameCoins" holds.
  static float CentsToCash(int64_t cents);
  // Cash to cents, rounded to the nearest cent (a float rarely holds the exact cents: 10.15f is
  // 10.1499996...), saturating; NaN reads 0.
  static int64_t CashToCents(float cash);
  // True when `cash` is the float of `cents`, give or take one step of the float (a writer may
  // have rounded twice): the two describe the same wallet.
  static bool SameWallet(int64_t cents, float cash);

  // Cents as dollars with exactly two decimals: 2180 -> "21.80", -5 -> "-0.05".
  static std::string TwoDecimals(int64_t cents);
};

}  // namespace keno
