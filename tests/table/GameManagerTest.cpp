/*
 * Checks the table controller: when a game may start, what it costs, how bets change and how a
 * poker hand runs to its payout. Tests build a scene, act through controller calls, button
 * handlers or raised hub events, then compare credits, recorded events and the texts on display.
 * Credits are counted in cents, while the bet is a number of coins, so a stake is the bet times
 * the coin's cents. Readiness gates table input and returns at the end of a frame, so many tests
 * run a frame before the next step.
 */
#include "table/GameManager.h"

#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>

#include "table/PlayerHand.h"

namespace {

using table_test::HubProbe;
using Pairs = std::vector<std::pair<int64_t, int64_t>>;

class GameManagerTest : public table_test::TableTest {};

TEST_F(GameManagerTest, StartUpTakesTheWalletAndRaisesBetPlacedOnceWithEqualValues) {
  // The probe must exist before the scene loads, or the events raised during start-up would go
  // unrecorded.
  HubProbe probe;
  LoadTable({}, false);
  EXPECT_EQ(GameManager::Credits(), 2500);
  // Each pair is credits before and after; equal values report the opening amount with no stake
  // taken.
  EXPECT_EQ(probe.betPlaced, (Pairs{{2500, 2500}}));
  EXPECT_EQ(probe.readyToStart, 1);
  EXPECT_EQ(TextAt("UI/cashText"), "$25.00");
  // The credit text counts coins: 2500 cents at 100 cents a coin is 25.
  EXPECT_EQ(TextAt("UI/creditText"), "25");
}

TEST_F(GameManagerTest, ReadinessComesOnlyAtTheEndOfTheFrame) {
  world->RegisterScene("table", [](eng::World& w) { table_test::BuildTable(w, {}); });
  world->LoadSceneNow("table");
  EXPECT_FALSE(Table().isGameReadyToStart);
  world->RunFrames(1);
  EXPECT_TRUE(Table().isGameReadyToStart);
  world->RunSeconds(0.6);  // opening quick pick

  HubProbe probe;
  // Readiness is cleared by hand and the event raised again to show that the flag follows the
  // event by a frame, after start-up as well.
  Table().isGameReadyToStart = false;
  EventManager::Game::OnGameReadyToStart.Raise();
  Table().OnDealButtonPressed();  // same frame: still not ready
  EXPECT_EQ(probe.gameStarts, 0);
  world->RunFrames(1);
  EXPECT_TRUE(Table().isGameReadyToStart);
  Table().OnDealButtonPressed();
  EXPECT_EQ(probe.gameStarts, 1);
}

TEST_F(GameManagerTest, BetOneStartsAGameOnReachingTenAndWrapsFromTenWithoutOne) {
  LoadTable();
  // From 9, one more coin makes 10 and starts a game at once, with a stake of 10 x 100 = 1000
  // cents.
  GameManager::SetCurrentBet(9);
  HubProbe probe;
  Table().OnAddBetOneButtonPressed();
  EXPECT_EQ(GameManager::CurrentBet(), 10);
  EXPECT_EQ(probe.gameStarts, 1);
  EXPECT_EQ(GameManager::Credits(), 2500 - 1000);

  world->RunSeconds(0.5);  // no ball views: the draw ends at once
  ASSERT_TRUE(Table().isGameReadyToStart);
  // Read again after the draw, whose result may have changed the credits.
  const int64_t credits = GameManager::Credits();
  Table().OnAddBetOneButtonPressed();
  EXPECT_EQ(GameManager::CurrentBet(), 1);
  EXPECT_EQ(probe.gameStarts, 1);
  EXPECT_EQ(GameManager::Credits(), credits);
}

TEST_F(GameManagerTest, BetMaxWithFewerThanTwoMarksKeepsTenAndShowsTheAlert) {
  LoadTable();
  // Marking first erases the opening quick pick, so 17 is the single mark on the ticket.
  Mark({17});
  HubProbe probe;
  Table().OnAddBetMaxButtonPressed();
  // The raised bet stays although the game is refused, and no stake is taken.
  EXPECT_EQ(GameManager::CurrentBet(), 10);
  EXPECT_EQ(probe.gameStarts, 0);
  EXPECT_EQ(GameManager::Credits(), 2500);
  EXPECT_TRUE(Shown(Display().alert));
  EXPECT_EQ(TextAt("UI/Alert/alerttext"), "You must pick atleast 2 numbers to Start.");
  EXPECT_TRUE(Table().isGameReadyToStart);
}

TEST_F(GameManagerTest, TableInputsBetweenStartAndReadinessDoNothingButStillTap) {
  LoadTable();
  GameManager::SetCurrentBet(3);
  Table().OnDealButtonPressed();
  ASSERT_FALSE(Table().isGameReadyToStart);
  // Created after the deal, so that the start of the running game does not count as a response to
  // the later presses.
  HubProbe probe;
  Audio().Drain();
  auto& buttons = *world->Find("Buttons")->GetComponent<ButtonManager>();
  buttons.OnBetOnePressed();
  buttons.OnBetMaxPressed();
  buttons.OnBetCleared();
  buttons.OnDealPressed(false);
  EXPECT_EQ(GameManager::CurrentBet(), 3);
  EXPECT_TRUE(probe.betChanged.empty());
  EXPECT_EQ(probe.gameStarts, 0);
  EXPECT_EQ(GameManager::Credits(), 2500 - 300);
  const auto lines = Audio().Drain();
  // Four presses give three taps; the sound does not depend on the table accepting the input.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "source 1 play tap"), 3);
}

// The wallet is in dollars, the bet in coins and creditsAfter in cents. For example, 35.01 at coin
// index 4 with bet 7 gives 3501 cents against a stake of 7 x 500 = 3500, which leaves 1.
struct DealCase {
  const char* name;
  float wallet;
  int32_t coinIndex;
  int32_t bet;
  int32_t freeSpins;
  bool starts;
  int64_t creditsAfter;
};

class DealCheckTest : public table_test::TableTest, public ::testing::WithParamInterface<DealCase> {};

// Strictly more than the stake, in wallet credits rounded to the nearest cent; with free games
// pending anything above nothing.
TEST_P(DealCheckTest, StartsOnlyWhenTheWalletHoldsMoreThanTheStake) {
  const DealCase& c = GetParam();
  // The wallet and coin index go into the settings before the scene loads, because the components
  // take them up at start-up.
  Store().SetFloat("gameCoins", c.wallet);
  Store().SetInt("defaultCoins", c.coinIndex);
  LoadTable();
  GameManager::SetCurrentBet(c.bet);
  KenoGameManager::SharedInstance()->freeSpins = c.freeSpins;
  const int64_t before = GameManager::Credits();
  HubProbe probe;
  Table().OnDealButtonPressed();
  EXPECT_EQ(probe.gameStarts, c.starts ? 1 : 0);
  // A refused deal opens the store and leaves the table ready; a started one does neither.
  EXPECT_EQ(Shown(Display().store), !c.starts);
  EXPECT_EQ(GameManager::Credits(), c.creditsAfter);
  EXPECT_EQ(Table().isGameReadyToStart, !c.starts);
  if (c.starts && c.freeSpins > 0) {
    // A free game reports its bet with equal values, since nothing is charged: one cent is still
    // one cent after a bet of 10.
    EXPECT_EQ(probe.betPlaced, (Pairs{{before, before}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wallets, DealCheckTest,
    ::testing::Values(DealCase{"ExactlyTheStake", 1.00f, 3, 1, 0, false, 100},
                      DealCase{"OneCentMore", 1.01f, 3, 1, 0, true, 1},
                      // 35.01f * 100 truncates to 3500, the stake: rounding lets it play.
                      DealCase{"CentLostToTruncation", 35.01f, 4, 7, 0, true, 1},
                      DealCase{"FreeGameEmptyWallet", 0.0f, 3, 1, 3, false, 0},
                      DealCase{"FreeGameOneCent", 0.01f, 3, 10, 3, true, 1}),
    [](const ::testing::TestParamInfo<DealCase>& p) { return std::string(p.param.name); });

// A float wallet rarely holds exact cents: 10.15f is 10.1499996..., which truncated to 1014.
TEST_F(GameManagerTest, WalletCashConvertsToTheNearestCredit) {
  Store().SetFloat("gameCoins", 10.15f);
  // Coin index 0 is worth one cent, so the credit text shows the same number as the cents.
  Store().SetInt("defaultCoins", 0);
  LoadTable();
  EXPECT_EQ(GameManager::Credits(), 1015);
  Display().RefreshScores();
  EXPECT_EQ(TextAt("UI/creditText"), "1015");
  EXPECT_EQ(TextAt("UI/cashText"), "$10.15");
}

TEST_F(GameManagerTest, CoinsBoughtWhileTheTableRunsSurviveTheNextStake) {
  LoadTable();
  ASSERT_EQ(GameManager::Credits(), 2500);
  // The purchase goes to the wallet, not the table, yet the table's credits must follow at once.
  // Otherwise the next stake would be taken from the older amount and the bought coins lost.
  Wallet().AddCents(1000);  // a coin pack bought from the table's store
  EXPECT_EQ(GameManager::Credits(), 3500);
  EXPECT_EQ(Wallet().gameCents, 3500);
  EXPECT_EQ(TextAt("UI/creditText"), "35");  // shown at once
  EXPECT_EQ(TextAt("UI/cashText"), "$35.00");

  GameManager::SetCurrentBet(2);
  Table().OnDealButtonPressed();
  EXPECT_EQ(GameManager::Credits(), 3300);
  // Opening 2500 plus the bought 1000, less a stake of 2 x 100.
  EXPECT_EQ(Wallet().gameCents, 2500 + 1000 - 200);
  EXPECT_EQ(world->settings().GetFloat("gameCoins"), 33.0f);
  // The wallet is stored twice: as float dollars and as whole cents in text, which keeps the count
  // exact where a float might not.
  EXPECT_EQ(world->settings().GetString("gameCents"), "3300");

  Wallet().AddCents(10);  // a rewarded video
  EXPECT_EQ(GameManager::Credits(), 3310);
  EXPECT_EQ(Wallet().gameCents, 3310);
}

class CoinIndexTest : public table_test::TableTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CoinIndexTest, StoredIndexOutsideTheListPlaysAsTheDefaultCoin) {
  Store().SetInt("defaultCoins", GetParam());
  LoadTable();
  EXPECT_EQ(TextAt("UI/selectedBetText"), "Coin 3");
  EXPECT_EQ(Display().CurrentCoinCents(), 100);
  GameManager::SetCurrentBet(1);
  Table().OnDealButtonPressed();
  EXPECT_EQ(GameManager::Credits(), 2400);
}

// The coin list has indexes 0 to 15, so 16 is the first one past its end and -1 the last one
// before its start.
INSTANTIATE_TEST_SUITE_P(OutOfRange, CoinIndexTest, ::testing::Values(-1, 16, 99));

TEST_F(GameManagerTest, TableAndKenoCountInTheDisplaysCoinValueElseTheStoredIndexs) {
  Store().SetInt("defaultCoins", 5);
  LoadTable();
  auto* panel = Display().coinsSelection->GetComponent<CoinsDenominations>();
  // The value 7 is unlike the built-in one for this index, so a match proves the number came from
  // the panel.
  panel->coinCents[5] = 7;  // a panel of its own values
  EXPECT_EQ(GameManager::CoinCents(*world), 7);
  EXPECT_EQ(KenoGameManager::SharedInstance()->CoinCents(), 7);
  // Without the display there is no panel to ask, and both controllers fall back to the rules' own
  // value for stored index 5.
  world->Destroy(*world->Find("UI"));
  EXPECT_EQ(GameManager::CoinCents(*world), keno::Money::CoinCents(5));
  EXPECT_EQ(KenoGameManager::SharedInstance()->CoinCents(), keno::Money::CoinCents(5));
}

TEST_F(GameManagerTest, ChargeNeverLeavesCreditsBelowZero) {
  LoadTable();
  Table().isGameReadyToStart = false;
  GameManager::SetCredits(50);
  GameManager::SetCurrentBet(1);
  // Called directly, the handler skips the deal check that would refuse 50 credits against a stake
  // of 100. The charge must then stop at zero instead of reaching -50, in the wallet too.
  Table().OnGameStart();
  EXPECT_EQ(GameManager::Credits(), 0);
  EXPECT_EQ(Wallet().gameCents, 0);
}

// The poker table's states: deal animation, hold phase, redeal, payout, ready again.
TEST_F(GameManagerTest, PokerHandRunsThroughHoldRedealAndPayout) {
  // Built by hand because the usual loader has no option for a poker hand; the keno controller is
  // left out.
  world->RegisterScene("poker", [](eng::World& w) {
    table_test::BuildTable(w, {.keno = false});
    w.CreateObject("Hand").AddComponent<PlayerHand>();
  });
  world->LoadSceneNow("poker");
  // The wallet exists once the scene is loaded, and the game type must be in place before the
  // first frame runs start-up.
  Wallet().gameType = CurrentGameType::kJacksOrBetter;
  world->RunFrames(1);
  PlayerHand& hand = *world->Find("Hand")->GetComponent<PlayerHand>();
  auto& buttons = *world->Find("Buttons")->GetComponent<ButtonManager>();
  HubProbe probe;

  GameManager::SetCurrentBet(2);
  Table().OnDealButtonPressed();
  ASSERT_TRUE(Table().isGameStarting);
  EXPECT_EQ(GameManager::Credits(), 2300);
  EXPECT_EQ(probe.betPlaced, (Pairs{{2500, 2300}}));
  probe.betPlaced.clear();

  // This press must leave no trace; the empty cardsHeld list below confirms it.
  buttons.OnCard2HoldPressed();  // not in a hold phase yet
  // No cards are animated here, so the test raises the completion event that moves the table on to
  // its hold phase.
  EventManager::Animation::OnDealAnimComplete.Raise();
  EXPECT_FALSE(Table().isGameWaitingForHold);  // only at the end of the frame
  world->RunFrames(1);
  EXPECT_FALSE(Table().isGameStarting);
  EXPECT_TRUE(Table().isGameWaitingForHold);
  EXPECT_TRUE(probe.cardsHeld.empty());

  Audio().Drain();
  buttons.OnCard2HoldPressed();
  // Buttons count cards from 1, events from 0: the second button reports index 1.
  EXPECT_EQ(probe.cardsHeld, (std::vector<int32_t>{1}));
  EXPECT_TRUE(hand.IsCardHeld(1));  // the hand toggled its hold
  world->RunFrames(1);
  EXPECT_TRUE(Display().heldDisplays[1]->gameObject().activeSelf());
  EXPECT_TRUE(Contains(Audio().Drain(), "source 2 play hold"));

  // A redeal is a deal with no bet while the table is ready and waits for holds.
  Table().isGameReadyToStart = true;
  GameManager::SetCurrentBet(0);
  Table().OnDealButtonPressed();
  EXPECT_EQ(probe.redeals, 1);
  EXPECT_TRUE(Table().isGameRedealing);
  EXPECT_FALSE(Table().isGameWaitingForHold);

  // The payout multiplies by the current bet, so the 0 used for the redeal has to be replaced
  // first: 8 x 2 coins x 100 cents = 1600.
  GameManager::SetCurrentBet(2);
  hand.handValue = PokerHands::Hands::FULLHOUSE;  // pays 8 in Jacks or Better
  Table().isGameReadyToStart = false;
  // During a redeal the same event ends the game immediately, where after the first deal it opened
  // the hold phase.
  EventManager::Animation::OnDealAnimComplete.Raise();
  EXPECT_EQ(probe.gameEnds, 1);
  EXPECT_TRUE(Shown(Display().gameOverObject));
  EXPECT_EQ(probe.payoutAnim, (Pairs{{2300, 2300 + 1600}}));
  EXPECT_EQ(GameManager::Credits(), 3900);
  EXPECT_TRUE(probe.betPlaced.empty());  // growth raises nothing

  EXPECT_EQ(TextAt("UI/winText"), "0");
  world->RunFrames(1);  // end of frame: redeal over
  EXPECT_FALSE(Table().isGameRedealing);
  EXPECT_TRUE(Table().shouldResetCurrentBet);
  world->RunFrames(1);  // the payout display, one frame on
  // Wins are shown in coins: 1600 cents is 16, and 3900 credits read as 39.
  EXPECT_EQ(TextAt("UI/winText"), "16");
  EXPECT_EQ(TextAt("UI/creditText"), "39");
  EXPECT_EQ(probe.payoutDone, 1);
  EXPECT_EQ(probe.readyToStart, 1);
  world->RunFrames(1);
  EXPECT_TRUE(Table().isGameReadyToStart);

  // A hand that pays nothing still reports its (unchanged) credits.
  hand.handValue = PokerHands::Hands::NOTHING;
  // Raising the end event directly pays the hand as it stands, without another deal.
  EventManager::Game::OnGameEnd.Raise();
  EXPECT_EQ(probe.betPlaced, (Pairs{{3900, 3900}}));
  EXPECT_EQ(probe.payoutAnim.back(), (std::pair<int64_t, int64_t>{3900, 3900}));
}

TEST_F(GameManagerTest, ReactivatedControllerHandlesEachLaterEventOnce) {
  LoadTable();
  const size_t handlers = EventManager::HandlerCount();
  eng::GameObject& obj = Table().gameObject();
  obj.SetActive(false);
  // Deactivating the controller removes its twelve handlers and leaves those of the other
  // components hooked.
  EXPECT_EQ(EventManager::HandlerCount(), handlers - 12);
  EventManager::Input::OnDealButtonPressed.Raise();  // nobody listens
  EXPECT_EQ(GameManager::Credits(), 2500);
  obj.SetActive(true);
  EXPECT_EQ(EventManager::HandlerCount(), handlers);
  world->RunFrames(1);
  HubProbe probe;
  GameManager::SetCurrentBet(1);
  EventManager::Input::OnDealButtonPressed.Raise();
  EXPECT_EQ(probe.gameStarts, 1);
  // Exactly one stake of 100 is gone, so the handlers from before the deactivation did not pile up
  // with the new ones.
  EXPECT_EQ(GameManager::Credits(), 2400);
}

TEST_F(GameManagerTest, SecondControllerDestroysItself) {
  world->RegisterScene("two", [](eng::World& w) {
    table_test::BuildServices(w);
    w.CreateObject("First").AddComponent<GameManager>();
    w.CreateObject("Second").AddComponent<GameManager>();
  });
  world->LoadSceneNow("two");
  world->RunFrames(1);
  EXPECT_EQ(GameManager::Instance.get(), world->Find("First")->GetComponent<GameManager>());
  // The whole second object is gone after a frame, not just its component, and the first keeps the
  // shared instance.
  EXPECT_EQ(world->Find("Second"), nullptr);
  // A single handler shows that the duplicate left no hook behind, so one press cannot be handled
  // twice.
  EXPECT_EQ(EventManager::Input::OnDealButtonPressed.Count(), 1u);
}

}  // namespace
