/*
 * Plays rounds on a simulated poker table and checks what the hand, the deck, the shown cards, the
 * sounds and the credits do over time. The tests press the table's buttons, advance the world
 * frame by frame with Step and read the events with their times from a Timeline. A redeal changes
 * the hand and its value within the button call; the display follows at the end of the frame and
 * then turns the cards one after another. Each readiness restarts the deck, so the coming cards
 * can be read from its front or fixed with a debug deck.
 */
#include "table/PlayerHand.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "poker/PokerContext.h"
#include "poker_view/PokerTableTest.h"

namespace {

using poker_test::FaceName;
using poker_test::PokerOptions;
using poker_test::Timeline;
using Strings = std::vector<std::string>;

// In microseconds. Forty frames make a second here, so this is five frames, which is why the tests
// take Step(5) from one card to the next.
constexpr int64_t kEighth = 125000;  // one card at the limited start speed 2.0

Card C(Card::Suit s, Card::Rank r) { return Card(s, r); }

// The timeline's events of the given kinds, in order.
Strings Only(const Timeline& timeline, const Strings& kinds) {
  Strings out;
  for (const std::string& name : timeline.Names())
    if (std::find(kinds.begin(), kinds.end(), name) != kinds.end()) out.push_back(name);
  return out;
}

// An empty position is reported as a joker, so the result keeps five entries and the later cards
// keep their places. In a variant with a joker the two would look alike.
std::vector<Card> HandCards(const PlayerHand& hand) {
  std::vector<Card> out;
  for (const auto& c : hand.currentHand) out.push_back(c.value_or(Card(Card::Suit::NONE, Card::Rank::JOKER)));
  return out;
}

class PlayerHandTest : public poker_test::PokerTableTest {
 protected:
  // Drain empties the sound log, so a call also discards the sounds it does not return, and a
  // second call sees only newer ones.
  Strings CardSounds() {
    Strings out;
    for (const std::string& line : Audio().Drain())
      if (line.find("card_turn2") != std::string::npos) out.push_back(line);
    return out;
  }
  // One redeal from the hold phase through its payout to the next readiness.
  void PlayRound() {
    // The redeal is only accepted in the hold phase, so the order of these steps matters.
    EnterHoldPhase();
    PressDealToRedeal();
    Step(40);  // a second: five cards, the payout frame and the readiness
  }
};

TEST_F(PlayerHandTest, RedealWithTwoHoldsTakesThreeCardsAndTurnsThemAnEighthOfASecondApart) {
  LoadPoker();
  PlayRound();  // the first cards, on every position
  // The card sounds take sources 2, 3 and 4 in turn, and the cycle goes on across rounds. Five
  // cards end on source 3, so the three cards of the next redeal begin with source 4.
  EXPECT_EQ(CardSounds(), (Strings{"source 2 play card_turn2", "source 3 play card_turn2", "source 4 play card_turn2",
                                   "source 2 play card_turn2", "source 3 play card_turn2"}));
  ASSERT_TRUE(Table().isGameReadyToStart);
  ASSERT_EQ(Deck::Instance().currentIndex, 0);  // reshuffled by the readiness

  EnterHoldPhase();
  Buttons().OnCard2HoldPressed();
  Buttons().OnCard4HoldPressed();
  Step(1);
  ASSERT_TRUE(HeldMarkShown(1) && HeldMarkShown(3));
  // Cards and faces are copied now, because the redeal replaces the hand within the call.
  const std::vector<Card> before = HandCards(Hand());
  const Strings facesBefore = ShownFaces();
  // The deck stands at index 0, so its first three cards are the ones the three free positions
  // will get.
  const std::vector<Card> next(Deck::Instance().cards.begin(), Deck::Instance().cards.begin() + 3);

  Timeline timeline(*world);
  PressDealToRedeal();
  // The hand changes at once, left to right over the free positions; the display only at the
  // end of the frame.
  EXPECT_EQ(Deck::Instance().currentIndex, 3);
  // Positions 1 and 3 are held. The free positions 0, 2 and 4 take the deck's cards 0, 1 and 2, so
  // holding a card does not skip one in the deck.
  EXPECT_EQ(HandCards(Hand()), (std::vector<Card>{next[0], before[1], next[1], before[3], next[2]}));
  EXPECT_EQ(ShownFaces(), facesBefore);

  // This frame brings the backs onto the display, and its time is the zero point for the turns
  // measured below.
  Step(1);
  const int64_t t0 = world->nowMicros();
  EXPECT_EQ(ShownFaces(), (Strings{"back", facesBefore[1], "back", facesBefore[3], "back"}));
  Step(5);
  EXPECT_EQ(ShownFaces(), (Strings{FaceName(next[0]), facesBefore[1], "back", facesBefore[3], "back"}));
  Step(5);
  EXPECT_EQ(ShownFace(2), FaceName(next[1]));
  EXPECT_EQ(ShownFace(4), "back");
  Step(5);
  EXPECT_EQ(ShownFace(4), FaceName(next[2]));

  // The turns are due 125000, 250000 and 375000 microseconds after the backs appear. Held cards
  // take up no time, so with two holds the deal ends after three eighths of a second and not five.
  EXPECT_EQ(timeline.TimesOf("drawn", t0), (std::vector<int64_t>{kEighth, 2 * kEighth, 3 * kEighth}));
  EXPECT_EQ(timeline.TimesOf("deal done", t0), (std::vector<int64_t>{3 * kEighth}));
  // The last turn and the end of the deal have the same time, so their order has to be checked by
  // the sequence of events.
  EXPECT_EQ(Only(timeline, {"drawn", "deal done"}), (Strings{"drawn", "drawn", "drawn", "deal done"}));
  EXPECT_EQ(CardSounds(), (Strings{"source 4 play card_turn2", "source 2 play card_turn2", "source 3 play card_turn2"}));

  Step(40);
  EXPECT_TRUE(Table().isGameReadyToStart);
  EXPECT_TRUE(Hand().IsCardHeld(1) && Hand().IsCardHeld(3));  // holds carry over to the next game
}

TEST_F(PlayerHandTest, FirstDealTurnsAllFiveWhateverIsHeld) {
  LoadPoker();
  const std::vector<Card> cards = {C(Card::Suit::SPADE, Card::Rank::TWO), C(Card::Suit::SPADE, Card::Rank::SEVEN),
                                   C(Card::Suit::SPADE, Card::Rank::NINE), C(Card::Suit::SPADE, Card::Rank::JACK),
                                   C(Card::Suit::SPADE, Card::Rank::KING)};
  // The cards are written straight into the hand and the update is called directly, so no bet,
  // button or deck is involved.
  for (size_t i = 0; i < 5; ++i) Hand().currentHand[i] = cards[i];
  // These holds would keep two cards from turning at a redeal. Here they must have no effect.
  Hand().isHeld[1] = Hand().isHeld[3] = true;
  Timeline timeline(*world);
  // The argument true marks a first deal, which turns all five positions and does not lead to a
  // payout.
  Hand().CalculateHandAndUpdateUI(true);
  EXPECT_EQ(Hand().handValue, PokerHands::Hands::FLUSH);  // valued at once

  Step(1);
  const int64_t t0 = world->nowMicros();
  EXPECT_EQ(ShownFaces(), Strings(5, "back"));
  // Five cards at five frames each.
  Step(25);
  Strings faces;
  for (const Card& c : cards) faces.push_back(FaceName(c));
  EXPECT_EQ(ShownFaces(), faces);
  EXPECT_EQ(timeline.TimesOf("drawn", t0),
            (std::vector<int64_t>{kEighth, 2 * kEighth, 3 * kEighth, 4 * kEighth, 5 * kEighth}));
  EXPECT_EQ(timeline.TimesOf("deal done", t0), (std::vector<int64_t>{5 * kEighth}));
  // Not a redeal: the table does not pay, and the hand's name shows.
  EXPECT_EQ(timeline.Names(), (Strings{"drawn", "drawn", "drawn", "drawn", "drawn", "deal done"}));
  EXPECT_EQ(TextAt("UI/handText"), "FLUSH");
}

TEST_F(PlayerHandTest, EverythingHeldValuesTheHandAndEndsTheGameInTheSameFrame) {
  LoadPoker();
  PlayRound();
  EnterHoldPhase();
  // Nothing is held yet and each press toggles, so one press per button holds all five cards.
  for (auto press : {&ButtonManager::OnCard1HoldPressed, &ButtonManager::OnCard2HoldPressed,
                     &ButtonManager::OnCard3HoldPressed, &ButtonManager::OnCard4HoldPressed,
                     &ButtonManager::OnCard5HoldPressed})
    (Buttons().*press)();
  Step(1);
  const std::vector<Card> cards = HandCards(Hand());
  const Strings faces = ShownFaces();
  const PokerHands::Hands value = PokerHands::CalculateHandValue(cards);
  // Stores a value that is certain to differ from the right one, so the check after the redeal
  // proves that the hand was valued again even though no card changed.
  Hand().handValue = value == PokerHands::Hands::FOURDEUCES ? PokerHands::Hands::NOTHING : PokerHands::Hands::FOURDEUCES;
  Audio().Drain();
  // The payout event names the credits before and after. Equal numbers mean that the payout ran
  // but added nothing.
  const std::string unchanged = "payout " + std::to_string(GameManager::Credits()) + " " +
                                std::to_string(GameManager::Credits());

  Timeline timeline(*world);
  PressDealToRedeal();
  EXPECT_EQ(Hand().handValue, value);
  // With all five cards held nothing is drawn, so the deck stays at its first card.
  EXPECT_EQ(Deck::Instance().currentIndex, 0);
  EXPECT_EQ(HandCards(Hand()), cards);
  Step(1);
  const int64_t t0 = world->nowMicros();
  EXPECT_EQ(ShownFaces(), faces);  // no back shown
  // With no card to turn there is no waiting: the end of the deal and the payout both fall in the
  // frame of the press.
  EXPECT_EQ(timeline.TimesOf("deal done", t0), (std::vector<int64_t>{0}));
  EXPECT_EQ(timeline.TimesOf(unchanged, t0), (std::vector<int64_t>{0}));
  EXPECT_TRUE(timeline.TimesOf("drawn", t0).empty());
  EXPECT_TRUE(CardSounds().empty());

  // The card update with nothing to turn finishes within the call.
  Step(2);  // the game is over
  Timeline direct(*world);
  const bool none[5] = {};
  Display().UpdateCards(cards, none);
  EXPECT_EQ(direct.Names(), (Strings{"deal done"}));
}

TEST_F(PlayerHandTest, HoldPressesToggleAndEveryPressRefreshesTheMarkAndPlaysHold) {
  LoadPoker();
  PlayRound();
  // Drops the sounds of the round, so that the exact comparisons below see only those of the
  // button presses.
  Audio().Drain();

  Buttons().OnCard3HoldPressed();  // outside the hold phase: ignored
  Step(1);
  EXPECT_FALSE(Hand().IsCardHeld(2));
  EXPECT_TRUE(Audio().Drain().empty());

  EnterHoldPhase();
  // Two presses within one frame cancel each other out, so the mark never appears. The sound still
  // plays for both, also for the press that releases the card.
  Buttons().OnCard3HoldPressed();
  Buttons().OnCard3HoldPressed();
  EXPECT_FALSE(Hand().IsCardHeld(2));
  Step(1);
  EXPECT_FALSE(HeldMarkShown(2));
  EXPECT_EQ(Audio().Drain(), (Strings{"source 2 play hold", "source 2 play hold"}));

  Buttons().OnCard3HoldPressed();
  EXPECT_FALSE(HeldMarkShown(2));  // the mark follows at the end of the frame
  Step(1);
  EXPECT_TRUE(HeldMarkShown(2));
  EXPECT_EQ(Audio().Drain(), (Strings{"source 2 play hold"}));
}

TEST_F(PlayerHandTest, StartingAGameDealsNothingAndOnlyReactivationClearsTheHand) {
  LoadPoker();
  EnterHoldPhase();
  // Position 0 is held before it ever received a card, so it stays empty. That is why the checks
  // below look at position 1.
  Buttons().OnCard1HoldPressed();
  PressDealToRedeal();
  Step(40);
  ASSERT_TRUE(Hand().currentHand[1].has_value());

  // Raised directly, without the rest of the game flow, to show that the event alone leaves cards
  // and holds in place.
  EventManager::Game::OnGameStart.Raise();
  Step(1);
  EXPECT_TRUE(Hand().currentHand[1].has_value());
  EXPECT_TRUE(Hand().IsCardHeld(0));

  // Switching the object off and on is what empties the five positions and drops the holds.
  Hand().gameObject().SetActive(false);
  Hand().gameObject().SetActive(true);
  EXPECT_TRUE(std::none_of(Hand().currentHand.begin(), Hand().currentHand.end(), [](auto& c) { return c.has_value(); }));
  EXPECT_TRUE(std::none_of(Hand().isHeld.begin(), Hand().isHeld.end(), [](bool h) { return h; }));
  // A count of 2 would mean that the handler was not removed on deactivation, and each redeal
  // would then be handled twice.
  EXPECT_EQ(EventManager::Game::OnRedeal.Count(), 1u);  // handlers re-added once
}

// Nothing deals a first hand, so a held position can still be empty at a redeal. Such a hand
// is valued as nothing and its empty position keeps its image.
TEST_F(PlayerHandTest, AHeldPositionNeverDealtLeavesTheHandWorthNothing) {
  // Position 0 is held, so these four cards land on positions 1 to 4.
  LoadPoker({.debugCards = {C(Card::Suit::HEART, Card::Rank::ACE), C(Card::Suit::HEART, Card::Rank::KING),
                            C(Card::Suit::HEART, Card::Rank::QUEEN), C(Card::Suit::HEART, Card::Rank::JACK)}});
  EnterHoldPhase();
  Buttons().OnCard1HoldPressed();
  Timeline timeline(*world);
  PressDealToRedeal();
  EXPECT_FALSE(Hand().currentHand[0].has_value());
  EXPECT_EQ(Hand().handValue, PokerHands::Hands::NOTHING);
  Step(30);
  // A face name ends in the rank number, with 0 for the ace and 12 for the king. The empty
  // position shows no image at all, not even a back.
  EXPECT_EQ(ShownFaces(), (Strings{"<none>", "heart 0", "heart 12", "heart 11", "heart 10"}));
  EXPECT_EQ(timeline.TimesOf("drawn", 0).size(), 4u);
  EXPECT_EQ(timeline.TimesOf("ready", 0).size(), 1u);
}

// The debug deck is not shuffled: every readiness restarts it at the configured cards.
TEST_F(PlayerHandTest, DebugCardsAreDealtFirstAfterEveryReadiness) {
  const std::vector<Card> royal = {C(Card::Suit::HEART, Card::Rank::TEN), C(Card::Suit::HEART, Card::Rank::JACK),
                                   C(Card::Suit::HEART, Card::Rank::QUEEN), C(Card::Suit::HEART, Card::Rank::KING),
                                   C(Card::Suit::HEART, Card::Rank::ACE)};
  Store().SetInt("defaultCoins", 3);  // coin value 1.0
  LoadPoker({.debugCards = royal});
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // A new timeline per round, so the single readiness counted below belongs to this round.
    Timeline timeline(*world);
    const int64_t old = GameManager::Credits();
    RedealWithBet(1);
    EXPECT_EQ(HandCards(Hand()), royal);
    EXPECT_EQ(Hand().handValue, PokerHands::Hands::ROYALFLUSH);
    Step(40);
    // The multiplier 250 times one coin of 1.0 shows as 250 and adds 25000, so one coin of 1.0 is
    // 100 credits.
    EXPECT_EQ(GameManager::Credits(), old + 25000);
    EXPECT_EQ(TextAt("UI/winText"), "250");
    EXPECT_EQ(TextAt("UI/handText"), "ROYAL FLUSH");
    EXPECT_EQ(timeline.TimesOf("ready", 0).size(), 1u);
    // The next round can only deal the same cards if the deck is back at its start.
    EXPECT_EQ(Deck::Instance().currentIndex, 0);
  }
}

// The wallet brings the variant and the debug object the debug deck, whichever wakes first.
TEST(PokerContextSourcesTest, DebugObjectAndWalletEachInstallTheirOwn) {
  // This test has no fixture and the context is shared by the whole process, so it clears the
  // context before and after itself.
  PokerContext::Reset();
  {
    // The inner scope ends the world before the last checks, which read the context when both
    // objects are gone.
    eng::World w;
    w.RegisterScene("s", [](eng::World& world) {
      auto& debug = world.CreateObject("DebugObject").AddComponent<DebugObject>();
      debug.debugCardRanks = {Card::Rank::ACE};
      debug.debugCardSuits = {Card::Suit::SPADE};
    });
    w.LoadSceneNow("s");
    EXPECT_TRUE(PokerContext::DebugMode());
    ASSERT_EQ(PokerContext::DebugCardRanks().size(), 1u);
    EXPECT_EQ(PokerContext::DebugCardSuits()[0], Card::Suit::SPADE);

    auto& wallet = w.CreateObject("Wallet").AddComponent<GameStateManager>();
    wallet.gameType = CurrentGameType::kJokerPoker;
    // The debug object came first, so installing the variant must replace only the variant and
    // leave the debug source in place.
    EXPECT_EQ(PokerContext::GameType(), CurrentGameType::kJokerPoker);
    EXPECT_TRUE(PokerContext::DebugMode()) << "the wallet keeps the debug deck";
  }
  EXPECT_FALSE(PokerContext::DebugMode());  // read through links that are gone
  EXPECT_EQ(PokerContext::GameType(), CurrentGameType::kNone);
  PokerContext::Reset();
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores. The face is a suit with a number, "joker", or "back" for a card without a face.
struct FaceCase {
  const char* name;
  CurrentGameType variant;
  Card card;
  const char* face;
};

class CardFaceThroughTheDealTest : public poker_test::PokerTableTest,
                                   public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CardFaceThroughTheDealTest, ShowsTheVariantsFace) {
  const FaceCase& c = GetParam();
  // The single debug card leads the deck and nothing is held, so it goes to position 0. The other
  // four cards come from the rest of the deck.
  LoadPoker({.variant = c.variant, .debugCards = {c.card}});
  Timeline timeline(*world);
  EnterHoldPhase();
  PressDealToRedeal();
  Step(30);
  EXPECT_EQ(ShownFace(0), c.face);
  // The log is compared in both directions: the message must appear for the card without a face
  // and must not appear for any other case.
  const bool faceless = std::string(c.face) == "back";
  EXPECT_EQ(eng::Debug::Contains("Card does not fit any of the four default suits."), faceless);
  // A faceless card still counts as drawn and the deal goes on to the payout.
  EXPECT_EQ(timeline.TimesOf("drawn", 0).size(), 5u);
  EXPECT_EQ(timeline.TimesOf("payout done", 0).size(), 1u);
}

// The deuce's special face depends on variant and rank together: the two of hearts is face 1 in
// jacks or better and 13 in deuces wild, while a three in deuces wild keeps its ordinary face 2.
// The joker has the same face in both variants tried.
INSTANTIATE_TEST_SUITE_P(
    Faces, CardFaceThroughTheDealTest,
    ::testing::Values(
        FaceCase{"DeuceInJacksOrBetter", CurrentGameType::kJacksOrBetter, Card(Card::Suit::HEART, Card::Rank::TWO), "heart 1"},
        FaceCase{"DeuceInDeucesWild", CurrentGameType::kDeucesWild, Card(Card::Suit::HEART, Card::Rank::TWO), "heart 13"},
        FaceCase{"DeuceInDoubleDeuces", CurrentGameType::kDoubleDeucesWild, Card(Card::Suit::SPADE, Card::Rank::TWO),
                 "spade 13"},
        FaceCase{"ThreeInDeucesWild", CurrentGameType::kDeucesWild, Card(Card::Suit::CLUB, Card::Rank::THREE), "club 2"},
        FaceCase{"JokerInJokerPoker", CurrentGameType::kJokerPoker, Card(Card::Suit::NONE, Card::Rank::JOKER), "joker"},
        FaceCase{"JokerInDeucesWild", CurrentGameType::kDeucesWild, Card(Card::Suit::NONE, Card::Rank::JOKER), "joker"},
        FaceCase{"WildSuitKeepsTheBack", CurrentGameType::kDeucesWild, Card(Card::Suit::WILD, Card::Rank::TWO), "back"}),
    [](const ::testing::TestParamInfo<FaceCase>& p) { return std::string(p.param.name); });

// A hand worth nothing pays nothing in every variant, and the unchanged credits are still
// announced before the payout display starts; the display ends one frame later.
class NothingPaysTest : public poker_test::PokerTableTest, public ::testing::WithParamInterface<CurrentGameType> {};

TEST_P(NothingPaysTest, ZeroPayoutAnnouncesTheUnchangedCredits) {
  Store().SetInt("defaultCoins", 3);
  // The hand has no pair, no run and mixed suits, and it contains neither a deuce nor a joker, so
  // wild cards cannot improve it in any of the variants.
  LoadPoker({.variant = GetParam(),
             .debugCards = {C(Card::Suit::CLUB, Card::Rank::THREE), C(Card::Suit::DIAMOND, Card::Rank::FIVE),
                            C(Card::Suit::HEART, Card::Rank::NINE), C(Card::Suit::SPADE, Card::Rank::JACK),
                            C(Card::Suit::CLUB, Card::Rank::KING)}});
  // Read before the bet is placed, because both announcements below are expected to name this same
  // amount.
  const std::string old = std::to_string(GameManager::Credits());
  Timeline timeline(*world);
  RedealWithBet(5);
  EXPECT_EQ(Hand().handValue, PokerHands::Hands::NOTHING);
  Step(30);
  const std::string betPlaced = "bet placed " + old + " " + old, payout = "payout " + old + " " + old;
  EXPECT_EQ(Only(timeline, {betPlaced, payout}), (Strings{betPlaced, payout}));
  // The time of the payout becomes the zero point, so the next checks measure one frame from it,
  // however long the deal took.
  const std::vector<int64_t> payoutAt = timeline.TimesOf(payout, 0);
  ASSERT_EQ(payoutAt.size(), 1u);
  EXPECT_EQ(timeline.TimesOf("payout done", payoutAt[0]), (std::vector<int64_t>{kFrame}));
  EXPECT_EQ(timeline.TimesOf("ready", payoutAt[0]), (std::vector<int64_t>{kFrame}));
  EXPECT_EQ(TextAt("UI/winText"), "0");
  EXPECT_EQ(TextAt("UI/handText"), "<none>");  // hidden
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, NothingPaysTest,
                         ::testing::Values(CurrentGameType::kJacksOrBetter, CurrentGameType::kTensOrBetter,
                                           CurrentGameType::kJokerPoker, CurrentGameType::kDeucesWild,
                                           CurrentGameType::kDoubleDeucesWild, CurrentGameType::kAllAmerican));

class DiagnosticTest : public poker_test::PokerTableTest,
                       public ::testing::WithParamInterface<std::pair<CurrentGameType, const char*>> {};

TEST_P(DiagnosticTest, TestButtonValuesTheFixedHand) {
  LoadPoker({.variant = GetParam().first});
  // Removes what loading the table may have logged. The name in the call below is in parentheses
  // because GoogleTest defines TEST as a macro with arguments, which expands only when an opening
  // parenthesis follows it directly.
  eng::Debug::Clear();
  (Buttons().TEST)();
  EXPECT_EQ(eng::Debug::Drain(), (Strings{"###CHECKING COMBINATION###", std::string("Result: ") + GetParam().second}));
}

// The button's hand holds two nines and two deuces. With ordinary deuces that is two pair; with
// wild ones the deuces join the nines as four of a kind.
INSTANTIATE_TEST_SUITE_P(Variants, DiagnosticTest,
                         ::testing::Values(std::pair{CurrentGameType::kJacksOrBetter, "TWOPAIR"},
                                           std::pair{CurrentGameType::kJokerPoker, "TWOPAIR"},
                                           std::pair{CurrentGameType::kDeucesWild, "FOUROFAKIND"},
                                           std::pair{CurrentGameType::kDoubleDeucesWild, "FOUROFAKIND"}));

}  // namespace
