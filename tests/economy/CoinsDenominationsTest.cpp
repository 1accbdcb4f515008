/*
 * Drives the coin panel on a table display loaded with its table and keno options off, and checks
 * it by the settings store, the display's text lines and the sound log. The panel divides the
 * wallet by a coin to get the credit line, and a chosen index goes to the store under
 * "defaultCoins". A test that needs another wallet at launch writes the store before loading the
 * scene. While a lobby link is live, the panel's updates go to that lobby.
 */
#include "economy/CoinsDenominations.h"

#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>

#include "economy/FakeLobby.h"
#include "platform/MemorySettings.h"

namespace {

class CoinsDenominationsTest : public table_test::TableTest {
 protected:
  void LoadDisplay() { LoadTable({.table = false, .keno = false}); }
  CoinsDenominations& Panel() { return *Display().coinsSelection->GetComponent<CoinsDenominations>(); }
  // "p" pressable with a red label, "-" not pressable with a white one, "?" mixed.
  std::string Buttons() {
    std::string s;
    for (size_t k = 0; k < 16; ++k) {
      const bool on = Panel().allButtons[k]->interactable;
      const eng::Color c = Panel().allTexts[k]->color;
      // A button whose press state and colour disagree gives '?', so one string comparison checks
      // both for all sixteen.
      s += on && c == eng::Colors::Red ? 'p' : !on && c == eng::Colors::White ? '-' : '?';
    }
    return s;
  }
};

TEST_F(CoinsDenominationsTest, FirstRunStoresTheDefaultAndOffersWhatTheWalletCovers) {
  LoadDisplay();
  EXPECT_EQ(Store().GetInt("defaultCoins", -1), 3);
  EXPECT_GE(Store().saves, 1);
  EXPECT_EQ(Buttons(), "pppppp----------");  // 25.0 covers up to the 25 coin, exactly equal included
  EXPECT_EQ(TextAt("UI/selectedBetText"), "Coin 3");
  EXPECT_EQ(TextAt("UI/creditText"), "25");
}

TEST_F(CoinsDenominationsTest, CreditsAreTheWalletInWholeCoins) {
  LoadDisplay();
  // 2500 cents over each coin: 1 cent gives 2500, 5 cents 500, 25 cents 100; a coin dearer than
  // the wallet gives 0.
  for (auto [index, credits] : {std::pair{0, "2500"}, {1, "500"}, {2, "100"}, {5, "1"}, {6, "0"}, {7, "0"}}) {
    Panel().SetDefaultDenomination(index);
    EXPECT_EQ(TextAt("UI/creditText"), credits) << index;
    EXPECT_EQ(TextAt("UI/selectedBetText"), "Coin " + std::to_string(index));
  }
  EXPECT_EQ(Store().GetInt("defaultCoins", -1), 3);  // showing stores nothing
}

TEST_F(CoinsDenominationsTest, CreditsCountEveryWholeCoinTheWalletBuys) {
  LoadDisplay();
  // 10000000300 / 100 = 100000003, which neither fits a float exactly nor leaves the wallet within
  // 32 bits.
  const struct {
    int64_t wallet;  // cents
    int32_t index;
    const char* credits;
  } cases[] = {{2180, 1, "436"}, {65, 1, "13"}, {99999900, 0, "99999900"}, {10000000300, 3, "100000003"}};
  for (const auto& c : cases) {
    Wallet().updateCredits(c.wallet);
    Panel().SetDefaultDenomination(c.index);
    EXPECT_EQ(TextAt("UI/creditText"), c.credits) << c.wallet << " cents at index " << c.index;
  }
}

TEST_F(CoinsDenominationsTest, AnEmptyWalletCoversNoCoin) {
  Store().SetFloat("gameCoins", 0.0f);
  LoadDisplay();
  EXPECT_EQ(Buttons(), "----------------");
}

TEST_F(CoinsDenominationsTest, ChoosingStoresSavesAndCloses) {
  LoadDisplay();
  Display().ShowCoins();
  // Counted here because the first run has already saved the default.
  const int saves = Store().saves;
  Audio().Drain();
  // Coin 9 is worth $5000 against a $25 wallet: this call does not check cover, only the button's
  // pressable state does.
  Panel().SetSelectedDenomination(9);
  EXPECT_EQ(Store().GetInt("defaultCoins", -1), 9);
  EXPECT_EQ(Store().saves, saves + 1);
  EXPECT_FALSE(Shown(Display().coinsSelection));
  EXPECT_EQ(Audio().Drain(), (std::vector<std::string>{"source 1 play tap"}));
  EXPECT_EQ(Display().CurrentCoinCents(), 500000);
  EXPECT_EQ(TextAt("UI/selectedBetText"), "Coin 9");
}

TEST_F(CoinsDenominationsTest, LinesAndTheStoreGoToTheLobbyWhileItIsOnScreen) {
  LoadDisplay();
  // Made after the load, so its record starts with SetValues.
  FakeLobby lobby;
  Panel().SetValues();
  Panel().SetSelectedDenomination(2);
  Panel().OpenStore();
  EXPECT_EQ(lobby.calls, (std::vector<std::string>{"index 3", "bet Coin 3", "credits 25", "index 2", "bet Coin 2",
                                                   "credits 100", "store"}));
  EXPECT_FALSE(Shown(Display().store));
}

TEST_F(CoinsDenominationsTest, StoredIndexOutsideTheListReadsAsTheDefault) {
  eng::MemorySettings s;
  // A missing key reads 0, while a stored index out of range reads 3; 15 is the last one accepted.
  EXPECT_EQ(CoinsDenominations::StoredIndex(s), 0);  // never stored
  for (auto [stored, read] : {std::pair{15, 15}, {0, 0}, {16, 3}, {-1, 3}, {1000, 3}}) {
    s.SetInt("defaultCoins", stored);
    EXPECT_EQ(CoinsDenominations::StoredIndex(s), read) << stored;
  }
}

}  // namespace
