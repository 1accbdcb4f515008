#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/Money.h"

namespace {

using keno::Money;

TEST(Money, CashToCreditsRoundsToTheNearestCredit) {
  // 1015 credits stored as the float 10.15 (10.1499996...) read back as 1015, not 1014.
  EXPECT_EQ(Money::CashToCredits(Money::CreditsToCash(1015)), 1015);
  for (int64_t c : {0LL, 1LL, 99LL, 2501LL, 123457LL, 1677721LL, -250LL})
    EXPECT_EQ(Money::CashToCredits(Money::CreditsToCash(c)), c) << c;
  EXPECT_EQ(Money::CashToCredits(25.0f), 2500);
  EXPECT_EQ(Money::CashToCredits(-5.0f), -500);
}

TEST(Money, LargeAmountsNeitherOverflowNorWrap) {
  EXPECT_EQ(Money::CashToCredits(30000000.0f), 3000000000LL);  // past 21,474,836.47
  EXPECT_EQ(Money::CashToCredits(2147483648.0f), 214748364800LL);
  EXPECT_EQ(Money::CashToCredits(1e30f), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Money::CashToCredits(-1e30f), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Money::CashToCredits(std::nanf("")), 0);
  // Single precision as the table computes it: 1e8 * 1e8 rounds to the nearest float.
  EXPECT_EQ(Money::WinCredits(1000000.0f, 100000000), 10000000272564224LL);
  EXPECT_EQ(Money::StakeCredits(1000000.0f, 10), 1000000000);
  EXPECT_EQ(Money::StakeCredits(1000000.0f, 100), std::numeric_limits<int32_t>::max());
}

TEST(Money, StakesAndWinsInSinglePrecision) {
  EXPECT_EQ(Money::StakeCredits(0.25f, 3), 75);
  EXPECT_EQ(Money::StakeCredits(0.01f, 7), 7);
  EXPECT_EQ(Money::StakeCredits(0.05f, 10), 50);
  EXPECT_EQ(Money::WinCredits(0.25f, 30), 750);
  EXPECT_EQ(Money::WinCredits(0.01f, 3), 3);
  EXPECT_FLOAT_EQ(Money::CreditsToCash(2501), 25.01f);
  EXPECT_FLOAT_EQ(Money::DealStake(0.25f, 4, 0), 100.0f);
  EXPECT_FLOAT_EQ(Money::DealStake(0.25f, 4, 3), 0.0f);
}

TEST(Money, DealNeedsStrictlyMoreThanTheStake) {
  EXPECT_FALSE(Money::CanAfford(1.0f, 0.25f, 4, 0));  // exactly the stake
  EXPECT_TRUE(Money::CanAfford(1.01f, 0.25f, 4, 0));
  // 0.1f is a hair above 0.1 and 10 coins of 0.01 a hair below 10 credits: the rounded
  // wallet decides, not the float noise.
  EXPECT_FALSE(Money::CanAfford(0.1f, 0.01f, 10, 0));
  EXPECT_TRUE(Money::CanAfford(0.11f, 0.01f, 10, 0));
  // With free games left any wallet above zero plays.
  EXPECT_TRUE(Money::CanAfford(0.01f, 1000000.0f, 10, 1));
  EXPECT_FALSE(Money::CanAfford(0.0f, 0.01f, 1, 1));
  EXPECT_FALSE(Money::CanAfford(-3.0f, 0.01f, 1, 1));
  // Large wallets compare exactly.
  EXPECT_TRUE(Money::CanAfford(1.0e7f, 1000000.0f, 9, 0));
  EXPECT_FALSE(Money::CanAfford(1.0e7f, 1000000.0f, 10, 0));
}

TEST(Money, CoinValues) {
  ASSERT_EQ(Money::kCoinValues.size(), 16u);
  EXPECT_EQ(Money::CoinValue(0), 0.01f);
  EXPECT_EQ(Money::CoinValue(3), 1.0f);
  EXPECT_EQ(Money::CoinValue(7), 5000.0f);
  EXPECT_EQ(Money::CoinValue(9), 5000.0f);
  EXPECT_EQ(Money::CoinValue(15), 1000000.0f);
  EXPECT_EQ(Money::CoinValue(-1), 1.0f);
  EXPECT_EQ(Money::CoinValue(16), 1.0f);
}

TEST(Money, CoinsShownForABalance) {
  EXPECT_EQ(Money::CreditsInCoins(2500, 0.25f), 100);
  EXPECT_EQ(Money::CreditsInCoins(1, 1.0f), 0);
  EXPECT_EQ(Money::CashInCoins(25.0f, 0.01f), 2500);
  EXPECT_EQ(Money::CashInCoins(25.0f, 0.05f), 500);
  EXPECT_EQ(Money::CashInCoins(25.0f, 100.0f), 0);
}

}  // namespace
