/*
 * Checks money arithmetic on whole cents held in 64-bit integers: coin values, stakes, wins,
 * affordability, conversion to and from a float cash amount, and printing. The cases concentrate
 * on the places where results could go wrong unnoticed, namely overflow, float rounding, negative
 * amounts and NaN. Amounts in cents are exact until they reach the limits of the type, where they
 * stop instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/Money.h"

namespace {

using keno::Money;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMillionCoin = 100'000'000;  // $1,000,000 in cents

TEST(Money, CoinValuesAreWholeCents) {
  ASSERT_EQ(Money::kCoinCents.size(), 16u);
  EXPECT_EQ(Money::CoinCents(0), 1);
  EXPECT_EQ(Money::CoinCents(1), 5);
  EXPECT_EQ(Money::CoinCents(3), 100);
  EXPECT_EQ(Money::CoinCents(7), 500'000);  // index 7 repeats 5000
  EXPECT_EQ(Money::CoinCents(9), 500'000);
  EXPECT_EQ(Money::CoinCents(15), kMillionCoin);
  // An index outside the list gives the 100-cent coin, not the nearest end of the list.
  EXPECT_EQ(Money::CoinCents(-1), 100);
  EXPECT_EQ(Money::CoinCents(16), 100);
}

TEST(Money, StakesAndWinsAreExactAtEveryCoinValue) {
  EXPECT_EQ(Money::StakeCredits(25, 3), 75);
  EXPECT_EQ(Money::StakeCredits(1, 7), 7);
  EXPECT_EQ(Money::StakeCredits(kMillionCoin, 10), 1'000'000'000);
  EXPECT_EQ(Money::WinCredits(25, 30), 750);
  // The top win (5000 coins at bet 10) and its doubled pot: single precision paid these
  // $860.16 and $1,720.32 short.
  EXPECT_EQ(Money::WinCredits(kMillionCoin, 50'000), 5'000'000'000'000);
  EXPECT_EQ(Money::WinCredits(kMillionCoin, 100'000), 10'000'000'000'000);
  // Dividing the win by the coin gives back the number of coins only if the product was neither
  // rounded nor capped.
  for (int64_t c : Money::kCoinCents)
    for (int64_t coins : {1LL, 7LL, 499LL, 123'457LL}) EXPECT_EQ(Money::WinCredits(c, coins) / c, coins) << c;
}

TEST(Money, ProductsAndSumsSaturateInsteadOfWrapping) {
  EXPECT_EQ(Money::WinCredits(kMillionCoin, kMax / 1000), kMax);
  // The cap follows the sign of the true product, so a huge negative amount ends at the minimum.
  EXPECT_EQ(Money::WinCredits(kMillionCoin, -(kMax / 1000)), kMin);
  EXPECT_EQ(Money::StakeCredits(kMax / 2, 10), kMax);
  EXPECT_EQ(Money::SaturatingAdd(kMax - 1, 5), kMax);
  EXPECT_EQ(Money::SaturatingAdd(kMin + 1, -5), kMin);
  // Capping applies at the type's limits only; an ordinary result below zero stays negative and is
  // not raised to 0.
  EXPECT_EQ(Money::SaturatingAdd(40, -50), -10);
  EXPECT_EQ(Money::SaturatingSub(kMin + 1, 5), kMin);
  EXPECT_EQ(Money::SaturatingSub(kMax - 1, -5), kMax);
  EXPECT_EQ(Money::SaturatingSub(50, 75), -25);
}

TEST(Money, DealNeedsStrictlyMoreThanTheStake) {
  // The stake is 25 * 4 = 100, so a wallet of 100 is refused and 101 is accepted.
  EXPECT_FALSE(Money::CanAfford(100, 25, 4, 0));  // exactly the stake
  EXPECT_TRUE(Money::CanAfford(101, 25, 4, 0));
  EXPECT_FALSE(Money::CanAfford(10, 1, 10, 0));
  EXPECT_TRUE(Money::CanAfford(11, 1, 10, 0));
  // With free games left any wallet above zero plays.
  EXPECT_TRUE(Money::CanAfford(1, kMillionCoin, 10, 1));
  EXPECT_FALSE(Money::CanAfford(0, 1, 1, 1));
  EXPECT_FALSE(Money::CanAfford(-300, 1, 1, 1));
  EXPECT_TRUE(Money::CanAfford(1'000'000'001, kMillionCoin, 10, 0));
  EXPECT_FALSE(Money::CanAfford(1'000'000'000, kMillionCoin, 10, 0));
}

TEST(Money, WholeCoinsOfABalance) {
  // Leftover cents are dropped: 64 cents hold twelve 5-cent coins with 4 cents over.
  const struct {
    int64_t cents, coinCents, coins;
  } cases[] = {
      {2180, 5, 436},  // $21.80 at the $0.05 coin: single precision made it 435
      {65, 5, 13},       {64, 5, 12},       {2500, 25, 100},    {1, 100, 0},
      {99'999'900, 1, 99'999'900},          {10'000'000'300, 100, 100'000'003},
      {10'015'000'000, 5'000'000, 2003},    {99'999'999, kMillionCoin, 0},
      {-7, 5, -1},  // toward zero, as the float truncation did
      {kMax, 1, kMax},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Money::CoinsIn(c.cents, c.coinCents), c.coins) << c.cents << " cents in coins of " << c.coinCents;
}

TEST(Money, CashAndCentsConvertAtTheStoresEdge) {
  // 1015 cents stored as the float 10.15 (10.1499996...) read back as 1015, not 1014.
  for (int64_t c : {0LL, 1LL, 99LL, 1015LL, 2501LL, 123457LL, 1677721LL, -250LL})
    EXPECT_EQ(Money::CashToCents(Money::CentsToCash(c)), c) << c;
  // A float keeps about seven digits. Near 16,777.21 its steps are 1/512, well under a cent, so
  // rounding to the nearest cent recovers the amount.
  EXPECT_EQ(Money::CentsToCash(2501), 25.01f);
  EXPECT_EQ(Money::CentsToCash(99'999'900), 999999.0f);
  EXPECT_EQ(Money::CashToCents(30000000.0f), 3'000'000'000);
  // Converting a float outside the range of int64_t is undefined in C++, so the limits and NaN
  // must be handled before the cast.
  EXPECT_EQ(Money::CashToCents(1e30f), kMax);
  EXPECT_EQ(Money::CashToCents(-1e30f), kMin);
  EXPECT_EQ(Money::CashToCents(std::nanf("")), 0);
}

TEST(Money, CentsAndAFloatAreTheSameWalletWithinOneFloatStep) {
  // Floats of this size are 0.0625 apart, so one step is already more than six cents. Two steps
  // away no longer matches.
  const float million = 999999.0f;
  EXPECT_TRUE(Money::SameWallet(99'999'900, million));
  // Rounded twice, as float(credits) / 100 did: one step off, still the same wallet.
  EXPECT_TRUE(Money::SameWallet(99'999'900, std::nextafter(million, 2e6f)));
  EXPECT_TRUE(Money::SameWallet(99'999'900, std::nextafter(million, 0.0f)));
  EXPECT_FALSE(Money::SameWallet(99'999'900, std::nextafter(std::nextafter(million, 2e6f), 2e6f)));
  // Above $100M a float cannot tell cents apart: any of them matches it.
  EXPECT_TRUE(Money::SameWallet(10'000'000'001, Money::CentsToCash(10'000'000'000)));
  // Near 25 a float step is tiny, so a whole cent is a real difference.
  EXPECT_FALSE(Money::SameWallet(2500, 25.01f));
  EXPECT_FALSE(Money::SameWallet(2500, std::nanf("")));
}

TEST(Money, TwoDecimalsOfCents) {
  // The sign needs its own handling: -5 / 100 is 0 and would lose the minus. The smallest value is
  // listed because its negation does not fit in int64_t.
  const struct {
    int64_t cents;
    const char* text;
  } cases[] = {{0, "0.00"},   {5, "0.05"},        {2180, "21.80"},        {99'999'900, "999999.00"},
               {-5, "-0.05"}, {-500, "-5.00"},    {10'000'000'001, "100000000.01"},
               {kMax, "92233720368547758.07"},    {kMin, "-92233720368547758.08"}};
  for (const auto& c : cases) EXPECT_EQ(Money::TwoDecimals(c.cents), c.text) << c.cents;
}

}  // namespace
