/*
 * Checks what the table display shows for money, alerts, payouts and cards, by reading the texts
 * and sprites of a loaded scene that has neither table nor keno. Tests put wallet values in the
 * store, then call the display directly or raise an animation event, and run frames where the
 * result takes time. Amounts passed to the display are in cents, which it turns into coins of the
 * stored size.
 */
#include "table_view/UIManager.h"

#include "table/TableTestWorld.h"  // before gtest

#include "fixture/CardFaces.h"

#include <gtest/gtest.h>


namespace {

using table_test::SceneOptions;

class UIManagerTest : public table_test::TableTest {
 protected:
  void LoadDisplay(float animSpeed = 5.0f) {
    LoadTable({.table = false, .keno = false, .animSpeed = animSpeed});
  }
};

TEST_F(UIManagerTest, RefreshScoresWritesCoinsAndCashFromTheWallet) {
  Store().SetFloat("gameCoins", 12.5f);
  Store().SetInt("defaultCoins", 2);  // 0.25
  LoadDisplay();
  Display().RefreshScores();
  EXPECT_EQ(TextAt("UI/creditText"), "50");
  EXPECT_EQ(TextAt("UI/cashText"), "$12.50");

  Display().UpdateCreditText(-1);  // ignored
  EXPECT_EQ(TextAt("UI/creditText"), "50");
  EXPECT_EQ(TextAt("UI/cashText"), "$12.50");
}

// Every whole coin the balance buys, and every cent of it: a float quotient that fell a hair
// short used to drop a coin, and a float balance a few cents.
TEST_F(UIManagerTest, CreditLinesShowExactCoinsAndCash) {
  // The coin line is the whole quotient: index 1 is a 5 cent coin, so 64 gives 12, and the 4 cents
  // left over appear in the cash line alone. Two rows exceed 32 bits, and 100000003 is a coin
  // count a float cannot hold exactly.
  const struct {
    int32_t coinIndex;
    int64_t credits;
    const char* coins;
    const char* cash;
  } cases[] = {{1, 2180, "436", "$21.80"},          {1, 65, "13", "$0.65"},
               {1, 64, "12", "$0.64"},              {3, 99, "0", "$0.99"},
               {2, 2500, "100", "$25.00"},          {0, 99999900, "99999900", "$999999.00"},
               {3, 10000000300, "100000003", "$100000003.00"}, {12, 10015000001, "2003", "$100150000.01"},
               {15, 100000000, "1", "$1000000.00"},  {15, 99999999, "0", "$999999.99"}};
  LoadDisplay();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.credits) + " credits at coin index " + std::to_string(c.coinIndex));
    // Set after the display has loaded, so the update has to look up the stored index again for
    // each row.
    Store().SetInt("defaultCoins", c.coinIndex);
    Display().UpdateCreditText(c.credits);
    EXPECT_EQ(TextAt("UI/creditText"), c.coins);
    EXPECT_EQ(TextAt("UI/cashText"), c.cash);
  }
}

TEST_F(UIManagerTest, BetPlacedRewritesTheLinesOnlyWhenCreditsDidNotGrow) {
  LoadDisplay();  // coin 1.0
  // Marker text: it survives the first call, where the second amount is larger, and is overwritten
  // when the two are equal.
  Display().cashText->SetText("unchanged");
  Display().OnBetPlaced(100, 150);
  EXPECT_EQ(TextAt("UI/cashText"), "unchanged");
  Display().OnBetPlaced(100, 100);
  EXPECT_EQ(TextAt("UI/creditText"), "1");
  EXPECT_EQ(TextAt("UI/cashText"), "$1.00");
  // A different method from UpdateCreditText, one letter apart; null empties the credit line.
  Display().UpdateCreditsText(nullptr);
  EXPECT_EQ(TextAt("UI/creditText"), "");
}

TEST_F(UIManagerTest, AlertsReplaceEachOtherInTheOneBox) {
  LoadDisplay();
  Display().ShowAlert("first");
  Display().ShowAlert("second");
  EXPECT_TRUE(Shown(Display().alert));
  EXPECT_EQ(TextAt("UI/Alert/alerttext"), "second");
  // One dismissal hides the box although two alerts were shown, so the first is replaced, not
  // queued.
  Display().alert->GetComponent<Alert>()->Dismiss();
  EXPECT_FALSE(Shown(Display().alert));
  Display().ShowStore();
  Display().ShowCoins();
  EXPECT_TRUE(Shown(Display().store));
  EXPECT_TRUE(Shown(Display().coinsSelection));
}

class SpeedLimitTest : public table_test::TableTest, public ::testing::WithParamInterface<std::pair<float, float>> {};

// The parameter pairs the requested speed with the one kept: values outside 0.1 to 2 move to the
// nearer limit, so 3 becomes 2 while 1 passes unchanged.
TEST_P(SpeedLimitTest, DealSpeedIsLimitedWhenTheDisplayWakes) {
  LoadTable({.table = false, .keno = false, .animSpeed = GetParam().first});
  EXPECT_FLOAT_EQ(Display().animSpeedMultiplier, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Limits, SpeedLimitTest,
                         ::testing::Values(std::pair{0.05f, 0.1f}, std::pair{3.0f, 2.0f}, std::pair{5.0f, 2.0f},
                                           std::pair{1.0f, 1.0f}));

// The win line keeps fractions of a coin while the credit line drops them: going from 100 to 110
// with a 25 cent coin shows a win of 0.4 and, from 4.4, a credit of 4.
struct PayoutCase {
  int64_t oldVal, newVal;
  int32_t coinIndex;
  const char* winText;
  const char* creditText;
};

class PayoutDisplayTest : public table_test::TableTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutDisplayTest, ShowsTheWinInCoinsOneFrameLater) {
  const PayoutCase& c = GetParam();
  Store().SetInt("defaultCoins", c.coinIndex);
  LoadTable({.table = false, .keno = false});
  // Created before the event is raised so that it sees the completion, which comes once, on the
  // next frame, even for a win of zero.
  table_test::HubProbe probe;
  EventManager::Animation::OnStartAnimatePayout.Raise(c.oldVal, c.newVal);
  EXPECT_EQ(TextAt("UI/winText"), "0");
  EXPECT_EQ(probe.payoutDone, 0);
  world->RunFrames(1);
  EXPECT_EQ(TextAt("UI/winText"), c.winText);
  EXPECT_EQ(TextAt("UI/creditText"), c.creditText);
  EXPECT_EQ(probe.payoutDone, 1);
}

INSTANTIATE_TEST_SUITE_P(Wins, PayoutDisplayTest,
                         ::testing::Values(PayoutCase{1000, 26000, 3, "250", "260"},
                                           PayoutCase{100, 110, 2, "0.4", "4"},
                                           PayoutCase{500, 500, 3, "0", "5"}));

// Card faces and the deal animation, with one picture per face so the tests can tell them apart.
class CardFaceTest : public table_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    LoadTable({.table = false, .keno = false});
    testing_support::AddNamedFaces(Display());
  }
  std::string Face(const Card& c) {
    auto p = Display().CardFace(c);
    return p ? p->path : "<none>";
  }
  std::string ShownFace(int i) {
    auto& img = Display().cardDisplays[size_t(i)];
    return img->sprite ? img->sprite->path : "<none>";
  }
};

TEST_F(CardFaceTest, DeucesShowTheWildFaceOnlyInTheDeuceVariants) {
  const Card twoOfHearts(Card::Suit::HEART, Card::Rank::TWO);
  Wallet().gameType = CurrentGameType::kJacksOrBetter;
  // Face numbers start from zero at the ace, so a two is 1 and a king 12; 13 is the wild face that
  // replaces the two in the deuce variant.
  EXPECT_EQ(Face(twoOfHearts), "heart 1");
  Wallet().gameType = CurrentGameType::kDeucesWild;
  EXPECT_EQ(Face(twoOfHearts), "heart 13");
  EXPECT_EQ(Face(Card(Card::Suit::SPADE, Card::Rank::KING)), "spade 12");
  EXPECT_EQ(Face(Card(Card::Suit::NONE, Card::Rank::JOKER)), "joker");
  EXPECT_EQ(Face(Card(Card::Suit::WILD, Card::Rank::TWO)), "<none>");
  EXPECT_TRUE(eng::Debug::Contains("Card does not fit any of the four default suits."));
}

TEST_F(CardFaceTest, RedealTurnsOnlyTheFreePositionsOneByOne) {
  // Multiplier 2.0 (the limited start value): 0.125 s per card.
  table_test::HubProbe probe;
  int turned = 0, done = 0;
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } turnedCounter{&turned}, doneCounter{&done};
  EventManager::Animation::OnOneCardDrawAnimated.Add(&turnedCounter, &Counter::Hit);
  EventManager::Animation::OnDealAnimComplete.Add(&doneCounter, &Counter::Hit);

  std::vector<Card> cards(5, Card(Card::Suit::CLUB, Card::Rank::ACE));
  cards[2] = Card(Card::Suit::DIAMOND, Card::Rank::FIVE);
  // True marks a position to redraw. The backs appear at once, before a frame runs; held positions
  // use no time, so cards 0, 2 and 4 turn at 0.125, 0.25 and 0.375 s.
  Display().StartCoroutine(Display().AnimateCardDealing(cards, {true, false, true, false, true}));
  EXPECT_EQ(ShownFace(0), "back");
  EXPECT_EQ(ShownFace(1), "<none>");
  EXPECT_EQ(ShownFace(2), "back");
  world->RunSeconds(0.125);
  EXPECT_EQ(ShownFace(0), "club 0");
  EXPECT_EQ(ShownFace(2), "back");
  world->RunSeconds(0.125);
  EXPECT_EQ(ShownFace(2), "diamond 4");
  EXPECT_EQ(done, 0);
  world->RunSeconds(0.125);
  EXPECT_EQ(ShownFace(4), "club 0");
  EXPECT_EQ(turned, 3);
  EXPECT_EQ(done, 1);

  // Everything held: no time passes.
  Display().StartCoroutine(Display().AnimateCardDealing(cards, {false, false, false, false, false}));
  // No frame has run since the call, so with nothing to turn the coroutine finishes inside
  // StartCoroutine and still reports completion.
  EXPECT_EQ(done, 2);
  // The counters are locals whose addresses were given to the events, so they are taken off before
  // the test returns.
  EventManager::Animation::OnOneCardDrawAnimated.Remove(&turnedCounter, &Counter::Hit);
  EventManager::Animation::OnDealAnimComplete.Remove(&doneCounter, &Counter::Hit);
}

TEST_F(CardFaceTest, HandNamesAndVariantTitles) {
  Display().UpdateHandText(PokerHands::Hands::NOTHING);
  EXPECT_EQ(TextAt("UI/handText"), "<none>");  // hidden
  Display().UpdateHandText(PokerHands::Hands::FULLHOUSE);
  EXPECT_EQ(TextAt("UI/handText"), "FULL HOUSE");
  Wallet().gameType = CurrentGameType::kDeucesWild;
  // Besides returning the path, this call writes the title. With kNone it falls back to the joker
  // path and leaves the previous title in place.
  EXPECT_EQ(Display().GetPathForPaytable(), "Paytable/Deuces wild_pt");
  EXPECT_EQ(TextAt("UI/gameName"), "DEUCES WILD");
  Wallet().gameType = CurrentGameType::kNone;
  EXPECT_EQ(Display().GetPathForPaytable(), "Paytable/jokerpoker_pt");
  EXPECT_EQ(TextAt("UI/gameName"), "DEUCES WILD");
}

}  // namespace
