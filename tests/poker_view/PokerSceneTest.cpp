// The shipped poker table scene, booted like the app: a redeal played from its buttons through
// the payout to the next readiness, with the art library's card faces and paytable pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Catalogue.h"
#include "economy/GameStateManager.h"
#include "fixture/GameFixture.h"
#include "lobby/DebugObject.h"
#include "poker/Deck.h"
#include "poker/PokerPaytable.h"
#include "table/GameManager.h"
#include "table/ObjectReferences.h"
#include "table/PlayerHand.h"

namespace {

using Strings = std::vector<std::string>;

std::string FacePath(const Card& c) {
  const char* const* suits[] = {art::kClubCards, art::kDiamondCards, art::kHeartCards, art::kSpadeCards};
  if (c.suit() == Card::Suit::NONE) return art::kJokerCard;
  return suits[int(c.suit())][int(c.rank())];
}

class PokerSceneTest : public testing_support::GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    Deck::clearDeck();
  }
  void LoadPoker(CurrentGameType variant = CurrentGameType::kJacksOrBetter) {
    Deck::clearDeck();
    world->LoadSceneNow("poker");
    GameStateManager::Instance->gameType = variant;  // as a lobby banner would have left it
    Frames(1);
  }
  GameManager& Table() { return *GameManager::Instance; }
  PlayerHand& Hand() { return *ObjectReferences::playerHand; }
  // Nothing deals a first hand: put the table where the end of one would leave it.
  void EnterHoldPhase() {
    Table().isGameReadyToStart = true;
    Table().isGameWaitingForHold = true;
  }
  std::string Shown(const std::string& card) {
    const auto* img = Obj(card).GetComponent<eng::Image>();
    return img && img->sprite ? img->sprite->path : "<none>";
  }
  Strings ShownCards() {
    Strings out;
    for (int i = 1; i <= 5; ++i) out.push_back(Shown("Card " + std::to_string(i)));
    return out;
  }
  Strings HandFaces() {
    Strings out;
    for (const auto& c : Hand().currentHand) out.push_back(c ? FacePath(*c) : "<empty>");
    return out;
  }
  Strings Played(const std::string& name) {
    Strings out;
    for (const std::string& line : Audio().Drain())
      if (line.find(" play " + name) != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(PokerSceneTest, RedealFromTheButtonsRunsThroughThePayoutToReadiness) {
  LoadPoker();
  EXPECT_EQ(ShownCards(), Strings(5, art::kCardBack));
  ASSERT_TRUE(Table().isGameReadyToStart);
  const int64_t credits = GameManager::Credits();

  Tap("HoldButton 2");  // no hold phase yet
  Frames(1);
  EXPECT_FALSE(Hand().IsCardHeld(1));

  // A first hand on every position, from the deal button with no bet.
  GameManager::SetCurrentBet(0);
  EnterHoldPhase();
  Audio().Drain();
  Tap("DealButton");
  EXPECT_TRUE(Table().isGameRedealing);
  Seconds(1.0);
  EXPECT_EQ(Played("card_turn2"), (Strings{"source 2 play card_turn2", "source 3 play card_turn2",
                                           "source 4 play card_turn2", "source 2 play card_turn2",
                                           "source 3 play card_turn2"}));
  EXPECT_EQ(ShownCards(), HandFaces());
  EXPECT_TRUE(Active("GameOver"));
  EXPECT_EQ(TextOf("winText"), "0");
  EXPECT_EQ(GameManager::Credits(), credits);
  EXPECT_EQ(Active("handText"), PokerPaytable::IsHandNameShown(Hand().handValue));
  EXPECT_TRUE(Table().isGameReadyToStart);
  EXPECT_FALSE(Table().isGameRedealing);
  EXPECT_EQ(Deck::Instance().currentIndex, 0);  // shuffled for the next game

  // Hold the second and fourth cards and redeal the others.
  EnterHoldPhase();
  Tap("HoldButton 2");
  Tap("HoldButton 4");
  Frames(1);
  EXPECT_TRUE(Active("Held 2"));
  EXPECT_TRUE(Active("Held 4"));
  EXPECT_FALSE(Active("Held 1"));
  EXPECT_EQ(Played("hold"), (Strings{"source 2 play hold", "source 2 play hold"}));
  const Strings kept = ShownCards();
  Tap("DealButton");
  Frames(1);
  EXPECT_EQ(ShownCards(), (Strings{art::kCardBack, kept[1], art::kCardBack, kept[3], art::kCardBack}));
  Seconds(1.0);
  EXPECT_EQ(ShownCards(), HandFaces());
  EXPECT_EQ(ShownCards()[1], kept[1]);
  EXPECT_EQ(Played("card_turn2"),
            (Strings{"source 4 play card_turn2", "source 2 play card_turn2", "source 3 play card_turn2"}));
  EXPECT_TRUE(Table().isGameReadyToStart);
  EXPECT_TRUE(Active("Held 2"));  // holds carry over
}

TEST_F(PokerSceneTest, ARoyalFlushFromTheDebugDeckPaysTwoHundredFiftyCoins) {
  world->settings().SetInt("defaultCoins", 3);  // coin value 1.0
  LoadPoker();
  DebugObject& debug = *DebugObject::Instance;
  debug.DEBUG_MODE = true;
  debug.debugCardRanks = {Card::Rank::ACE, Card::Rank::KING, Card::Rank::QUEEN, Card::Rank::JACK, Card::Rank::TEN};
  debug.debugCardSuits.assign(5, Card::Suit::SPADE);
  Deck::clearDeck();
  EventManager::Game::OnGameReadyToStart.Raise();  // the next readiness builds the debug deck
  Frames(1);

  const int64_t old = GameManager::Credits();
  GameManager::SetCurrentBet(1);
  // The controller's redeal with a bet on (the deal button redeals only without one).
  Table().isGameReadyToStart = false;
  Table().isGameRedealing = true;
  EventManager::Game::OnRedeal.Raise();
  Seconds(1.0);
  EXPECT_EQ(ShownCards(), (Strings{art::kSpadeCards[0], art::kSpadeCards[12], art::kSpadeCards[11],
                                   art::kSpadeCards[10], art::kSpadeCards[9]}));
  EXPECT_EQ(TextOf("handText"), "ROYAL FLUSH");
  EXPECT_EQ(GameManager::Credits(), old + 25000);
  EXPECT_EQ(TextOf("winText"), "250");
  EXPECT_EQ(TextOf("creditText"), std::to_string((old + 25000) / 100));
  EXPECT_TRUE(Table().isGameReadyToStart);
}

struct PaytableCase {
  CurrentGameType variant;
  const char* picture;
  const char* title;
};

class PokerScenePaytableTest : public PokerSceneTest, public ::testing::WithParamInterface<PaytableCase> {};

TEST_P(PokerScenePaytableTest, ShowsTheVariantsPictureAndTitle) {
  LoadPoker(GetParam().variant);
  EXPECT_EQ(Shown("Paytable"), GetParam().picture);
  EXPECT_EQ(TextOf("gameName"), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PokerScenePaytableTest,
    ::testing::Values(PaytableCase{CurrentGameType::kDeucesWild, art::kPaytableDeucesWild, "DEUCES WILD"},
                      PaytableCase{CurrentGameType::kDoubleDeucesWild, art::kPaytableDoubleDeuces,
                                   "DOUBLE DEUCES WILD"},
                      PaytableCase{CurrentGameType::kNone, art::kPaytableJokerPoker, "VIDEO POKER"}));

}  // namespace
