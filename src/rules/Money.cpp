#include "rules/Money.h"

#include <cmath>

namespace keno {

float Money::CoinValue(int32_t index) {
  if (index < 0 || index >= int32_t(kCoinValues.size())) index = kDefaultCoinIndex;
  return kCoinValues[size_t(index)];
}

int64_t Money::CashToCredits(float cash) {
  return SaturatingTruncate<int64_t>(std::round(double(cash) * 100.0));
}

float Money::CreditsToCash(int64_t credits) { return float(credits) / 100.0f; }

int32_t Money::StakeCredits(float coinValue, int32_t bet) {
  return SaturatingTruncate<int32_t>((coinValue * 100.0f) * float(bet));
}

float Money::DealStake(float coinValue, int32_t bet, int32_t freeSpins) {
  return freeSpins <= 0 ? (coinValue * 100.0f) * float(bet) : 0.0f;
}

bool Money::CanAfford(float gameCoins, float coinValue, int32_t bet, int32_t freeSpins) {
  // In double: a float would lose the last credits of a large wallet.
  return double(CashToCredits(gameCoins)) - double(DealStake(coinValue, bet, freeSpins)) > 0.0;
}

int64_t Money::CreditsInCoins(int64_t credits, float coinValue) {
  return SaturatingTruncate<int64_t>((float(credits) / 100.0f) / coinValue);
}

int64_t Money::CashInCoins(float cash, float coinValue) {
  return SaturatingTruncate<int64_t>(cash / coinValue);
}

}  // namespace keno
