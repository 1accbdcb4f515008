// The paytable display and the payout at the end of a draw.
#include "keno/KenoFixture.h"
#include "platform/Resources.h"
#include "rules/Money.h"
#include "table_view/Window_Confetti.h"

namespace keno_test {
namespace {

// Checks what the paytable shows for a ticket and a bet, and what the end of a draw pays. Each
// test puts its own paytable and coin in place before the table opens. Most payouts are tested by
// setting the controller's hits and calling OnDrawFinished directly, so no result depends on
// chance; one test plays a real draw to check the button lock and the stake. Repeat gives all nine
// entries the same content, so the number of marks does not matter where it is used.
std::string Repeat(const std::string& entry) {
  std::string s = R"({"data":[)";
  for (int i = 0; i < 9; ++i) s += (i ? "," : "") + entry;
  return s + "]}";
}

class PaytableFixture : public KenoFixture {
 protected:
  // The paytable and the coin must be set before OpenTable, which loads the scene that uses them.
  // The default index 3 is the $1 coin.
  void OpenWith(const std::string& json, int coinIndex = 3) {
    world->resources().AddText("paytable", json);
    world->settings().SetInt("defaultCoins", coinIndex);
    OpenTable();
  }
  // Collects the text of the visible rows only, so a hidden row shortens the result instead of
  // adding an empty string.
  std::vector<std::string> Column(const char* prefix) {
    std::vector<std::string> out;
    for (int i = 0; i < 7; ++i) {
      const std::string name = prefix + std::to_string(i);
      if (Active(name)) out.push_back(TextOf(name));
    }
    return out;
  }
};

using PaytableDisplayTest = PaytableFixture;

TEST_F(PaytableDisplayTest, EntryFollowsTheNumberOfMarks) {
  // Entry k shows one row, "k", so the row tells which entry is in use.
  std::string json = R"({"data":[)";
  for (int k = 0; k < 9; ++k) json += std::string(k ? "," : "") + R"({"hits":")" + std::to_string(k) + R"(","win":"1"})";
  OpenWith(json + "]}");
  // The entry index is the number of marks less 2: two marks use entry 0 and ten use entry 8. With
  // no mark or one, no entry applies and the rows stay hidden.
  const struct {
    std::vector<int> marks;
    std::vector<std::string> hits;
  } cases[] = {{{}, {}}, {{9}, {}}, {{9, 10}, {"0"}}, {{9, 10, 11}, {"1"}}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"8"}}};
  for (const auto& c : cases) {
    Keno().PerformErase();
    for (int n : c.marks) Tap("Cell " + std::to_string(n));
    EXPECT_EQ(Column("HitRow "), c.hits) << c.marks.size() << " marks";
    EXPECT_EQ(TextOf("markedCount"), std::to_string(c.marks.size()));
  }
}

TEST_F(PaytableDisplayTest, WinColumnIsTheBetTimesTheEntry) {
  OpenWith(Repeat(R"({"hits":"3,4,5","win":"1,10,50"})"));
  GameManager::SetCurrentBet(3);
  EXPECT_EQ(TextOf("betCount"), "3");
  EXPECT_EQ(Column("HitRow "), (std::vector<std::string>{"3", "4", "5"}));
  EXPECT_EQ(Column("WinRow "), (std::vector<std::string>{"3", "30", "150"}));
  EXPECT_FALSE(Active("HitRow 3"));

  GameManager::SetCurrentBet(1);
  // An old win is planted so that the tap on the bet button can be seen to clear it.
  Keno().winCount->SetText("99");
  Tap("BetOneButton");
  EXPECT_EQ(TextOf("betCount"), "2");
  EXPECT_EQ(Column("WinRow "), (std::vector<std::string>{"2", "20", "100"}));
  EXPECT_EQ(TextOf("winCount"), "0");
}

// One payout and what it must leave behind. winCoins is the row's entry times the bet, and
// credited is winCoins times the coin in cents: 4 hits at bet 3 find row 2, worth 10, so 30 coins
// of 25 cents credit 750.
struct PayCase {
  const char* name;
  int32_t hits;
  int32_t bet;
  int coinIndex;
  int row;           // -1: nothing pays
  int32_t winCoins;
  int64_t credited;
};

class PayoutTest : public PaytableFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayoutTest, PaysTheRowOfTheHitCount) {
  const PayCase& c = GetParam();
  OpenWith(Repeat(R"({"hits":"0,3,4,5","win":"7,1,10,50"})"), c.coinIndex);
  GameManager::SetCurrentBet(c.bet);
  KenoGameManager& k = Keno();
  // These fields stand in for a finished draw. Must-win is on with 2 games counted, so that a
  // reset by a paying game can be told from values left alone.
  k.hits = c.hits;
  k.lastBallBonus = false;
  k.mustWin = true;
  k.matchesPlayed = 2;
  const int64_t before = GameManager::Credits();
  // Drains the sounds made so far, so the count below covers the payout alone.
  Sounds();

  k.OnDrawFinished();

  EXPECT_EQ(GameManager::Credits() - before, c.credited);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Active("WinBg " + std::to_string(i)), i == c.row) << i;
  EXPECT_EQ(TextOf("winCount"), std::to_string(c.winCoins));
  EXPECT_EQ(CountOf(Sounds(), "source 1 play win3"), c.row >= 0 ? 1 : 0);
  EXPECT_EQ(k.confettiObject->canSpawn, c.row >= 0);
  // A paying game ends must-win; one that pays nothing leaves it as it was.
  EXPECT_EQ(k.mustWin, c.row < 0);
  EXPECT_EQ(k.matchesPlayed, c.row >= 0 ? 0 : 2);
  EXPECT_EQ(k.freeSpins, 0);
  // Either way the table is ready and unlocked.
  EXPECT_TRUE(Table().isGameReadyToStart);
  EXPECT_TRUE(ButtonOf("QuickPickButton").interactable);
  EXPECT_EQ(TextOf("titleText"), "Last Ball HIT, gives 12 Free Bonus Spins");
  // The keno credit labels follow the win (a win raises no credit event).
  const int64_t coin = keno::Money::CoinCents(c.coinIndex);
  // Whole coins only: the division drops any cents short of a coin.
  EXPECT_EQ(TextOf("creditsCount"), std::to_string(GameManager::Credits() / coin));

  Seconds(1.5);
  EXPECT_FALSE(k.confettiObject->canSpawn);
}

// The third case matters most: the paytable does list 0 hits with a win of 7, and still nothing
// may be paid. The fourth has a hit count that no row lists.
INSTANTIATE_TEST_SUITE_P(Rows, PayoutTest,
                         ::testing::Values(PayCase{"fourHitsAtBet3", 4, 3, 2, 2, 30, 750},
                                           PayCase{"threeHitsAtBet1", 3, 1, 3, 1, 1, 100},
                                           PayCase{"zeroHitsNeverPay", 0, 1, 3, -1, 0, 0},
                                           PayCase{"unlistedHitCount", 6, 1, 3, -1, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The largest win the table can pay: 5000 coins at bet 10 with the $1,000,000 coin, to the cent
// (a single-precision product paid it $860.16 short).
TEST_F(PaytableDisplayTest, TopWinAtTheLargestCoinPaysExactly) {
  OpenWith(Repeat(R"({"hits":"10","win":"5000"})"), 15);
  GameManager::SetCurrentBet(10);
  KenoGameManager& k = Keno();
  k.hits = 10;
  k.lastBallBonus = false;
  const int64_t before = GameManager::Credits();
  k.OnDrawFinished();
  // 5000 x 10 = 50,000 coins of 100,000,000 cents each, far beyond 32 bits.
  EXPECT_EQ(GameManager::Credits() - before, 5'000'000'000'000);
  EXPECT_EQ(TextOf("winCount"), "50000");
  // The $25.00 above the win is what the wallet held before.
  EXPECT_EQ(TextOf("cashText"), "$50000000025.00");
}

TEST_F(PaytableDisplayTest, CreditLabelsCountCoinsOfTheCoinValue) {
  OpenWith(Repeat(R"({"hits":"1","win":"1"})"));
  // The label shows whole coins: 2500 cents are 100 coins of 25 cents, 2180 are 436 of 5 cents,
  // and 1 cent is no $1 coin at all.
  const struct {
    int coinIndex;
    int64_t credits;
    const char* coins;
    const char* cash;
  } cases[] = {
      {2, 2500, "100", "$25.00"}, {3, 1, "0", "$0.01"}, {1, 2180, "436", "$21.80"}, {0, 1234, "1234", "$12.34"}};
  for (const auto& c : cases) {
    world->settings().SetInt("defaultCoins", c.coinIndex);
    Keno().UpdateCreditText(c.credits);
    EXPECT_EQ(TextOf("creditsCount"), c.coins);
    EXPECT_EQ(TextOf("cashCount"), c.cash);
  }
  // A negative amount is ignored, so the label keeps the text of the last case.
  Keno().UpdateCreditText(-1);
  EXPECT_EQ(TextOf("cashCount"), "$12.34");
}

TEST_F(PaytableDisplayTest, GameLocksTheSixButtonsAndChargesTheStake) {
  OpenWith(Repeat(R"({"hits":"20","win":"1"})"));  // nothing a draw can reach pays
  const int64_t before = GameManager::Credits();
  Tap("StartButton");
  for (const char* b : {"LobbyButton", "QuickPickButton", "BetOneButton", "CashButton", "BetMaxButton", "EraseButton"})
    EXPECT_FALSE(ButtonOf(b).interactable) << b;
  // START is not among the locked buttons and stays usable during the draw.
  EXPECT_TRUE(ButtonOf("StartButton").interactable);
  // The stake, one $1 coin at bet 1, is taken at the tap and not when the draw ends.
  EXPECT_EQ(GameManager::Credits(), before - 100);
  EXPECT_EQ(TextOf("creditsCount"), std::to_string((before - 100) / 100));
  FinishDraw();
  for (const char* b : {"LobbyButton", "QuickPickButton", "BetOneButton", "CashButton", "BetMaxButton", "EraseButton"})
    EXPECT_TRUE(ButtonOf(b).interactable) << b;
  // Wallet, table credits and both credit lines agree.
  EXPECT_EQ(world->settings().GetString("gameCents"), std::to_string(before - 100));
  // The same balance is stored twice: gameCents as exact text in cents, gameCoins as a float in
  // dollars.
  EXPECT_FLOAT_EQ(world->settings().GetFloat("gameCoins"), float(before - 100) / 100.0f);
  EXPECT_EQ(TextOf("cashCount"), TextOf("cashText"));
  EXPECT_EQ(TextOf("creditsCount"), TextOf("creditText"));
}

}  // namespace
}  // namespace keno_test
