#pragma once
// A poker table built from code: the table test world's wallet, sound player, display and
// controller, plus the debug deck switch, the hand, the table sounds and the buttons. Every face
// is a picture named after it ("heart 13", "joker", "back") so tests can read what is shown.
// The deck is rebuilt for each test, so the variant and debug cards chosen here are the ones the
// table's first readiness deals from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/CardFaces.h"
#include "lobby/DebugObject.h"
#include "poker/Deck.h"
#include "table/ButtonManager.h"
#include "table/ObjectReferences.h"
#include "table/PlayerHand.h"
#include "table/TableTestWorld.h"
#include "table_view/AudioManager.h"

namespace poker_test {

// The hub traffic of a poker game, in the order it happened, with the game time of each event.
struct Timeline {
  struct Entry {
    std::string what;
    int64_t micros;
  };
  eng::World* world;
  std::vector<Entry> entries;

  explicit Timeline(eng::World& w) : world(&w) {
    EventManager::Animation::OnOneCardDrawAnimated.Add(this, &Timeline::Drawn);
    EventManager::Animation::OnDealAnimComplete.Add(this, &Timeline::DealDone);
    EventManager::Credits::OnBetPlaced.Add(this, &Timeline::BetPlaced);
    EventManager::Animation::OnStartAnimatePayout.Add(this, &Timeline::Payout);
    EventManager::Animation::OnPayoutAnimComplete.Add(this, &Timeline::PayoutDone);
    EventManager::Game::OnGameReadyToStart.Add(this, &Timeline::Ready);
  }
  ~Timeline() {
    EventManager::Animation::OnOneCardDrawAnimated.Remove(this, &Timeline::Drawn);
    EventManager::Animation::OnDealAnimComplete.Remove(this, &Timeline::DealDone);
    EventManager::Credits::OnBetPlaced.Remove(this, &Timeline::BetPlaced);
    EventManager::Animation::OnStartAnimatePayout.Remove(this, &Timeline::Payout);
    EventManager::Animation::OnPayoutAnimComplete.Remove(this, &Timeline::PayoutDone);
    EventManager::Game::OnGameReadyToStart.Remove(this, &Timeline::Ready);
  }
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  void Add(std::string what) { entries.push_back({std::move(what), world->nowMicros()}); }
  void Drawn() { Add("drawn"); }
  void DealDone() { Add("deal done"); }
  void BetPlaced(int64_t a, int64_t b) { Add("bet placed " + std::to_string(a) + " " + std::to_string(b)); }
  void Payout(int64_t a, int64_t b) { Add("payout " + std::to_string(a) + " " + std::to_string(b)); }
  void PayoutDone() { Add("payout done"); }
  void Ready() { Add("ready"); }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.what);
    return out;
  }
  // Times of one kind of event, relative to t0.
  std::vector<int64_t> TimesOf(const std::string& what, int64_t t0) const {
    std::vector<int64_t> out;
    for (const auto& e : entries)
      if (e.what == what) out.push_back(e.micros - t0);
    return out;
  }
};

struct PokerOptions {
  CurrentGameType variant = CurrentGameType::kJacksOrBetter;
  std::vector<Card> debugCards;  // non-empty: DEBUG_MODE on with these first cards
};

class PokerTableTest : public table_test::TableTest {
 protected:
  static constexpr int64_t kFrame = 25000;  // 1/40 s: an eighth of a second is five frames

  void TearDown() override {
    TableTest::TearDown();
    Deck::clearDeck();
  }

  void LoadPoker(const PokerOptions& o = {}) {
    Deck::clearDeck();
    world->RegisterScene("poker", [o](eng::World& w) {
      table_test::BuildServices(w);
      auto& debug = w.CreateObject("DebugObject").AddComponent<DebugObject>();
      debug.DEBUG_MODE = !o.debugCards.empty();
      for (const Card& c : o.debugCards) {
        debug.debugCardRanks.push_back(c.rank());
        debug.debugCardSuits.push_back(c.suit());
      }
      testing_support::AddNamedFaces(table_test::BuildDisplay(w));
      w.CreateObject("GameManager").AddComponent<GameManager>();
      w.CreateObject("Hand").AddComponent<PlayerHand>();
      w.CreateObject("TableSounds").AddComponent<AudioManager>();
      w.CreateObject("Buttons").AddComponent<ButtonManager>();
    });
    world->LoadSceneNow("poker");
    Wallet().gameType = o.variant;  // before the first frame, where the deck is built
    world->RunFrames(1);
    world->RunFrames(1);  // the start-up readiness lands at the end of the first frame
    Audio().Drain();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Frame(kFrame);
  }

  PlayerHand& Hand() { return *ObjectReferences::playerHand; }
  ButtonManager& Buttons() { return *world->Find("Buttons")->GetComponent<ButtonManager>(); }

  // The table in its hold phase, as the end of a first deal would leave it. Nothing in the game
  // deals that hand, so tests put the table there. Ready stays set: the deal button redeals only
  // while the table is ready, waits for holds and has no bet.
  void EnterHoldPhase() {
    Table().isGameStarting = false;
    Table().isGameReadyToStart = true;
    Table().isGameWaitingForHold = true;
  }
  // The deal button's redeal (no bet, so the payout is 0).
  void PressDealToRedeal() {
    GameManager::SetCurrentBet(0);
    Buttons().OnDealPressed(false);
  }
  // The controller's redeal with a bet on, for hands that pay.
  void RedealWithBet(int32_t bet) {
    GameManager::SetCurrentBet(bet);
    Table().isGameReadyToStart = false;
    Table().isGameWaitingForHold = false;
    Table().isGameRedealing = true;
    EventManager::Game::OnRedeal.Raise();
  }

  std::string ShownFace(int position) {
    const auto& img = Display().cardDisplays[size_t(position)];
    return img->sprite ? img->sprite->path : "<none>";
  }
  std::vector<std::string> ShownFaces() {
    std::vector<std::string> out;
    for (int i = 0; i < PlayerHand::HAND_SIZE; ++i) out.push_back(ShownFace(i));
    return out;
  }
  bool HeldMarkShown(int position) { return Display().heldDisplays[size_t(position)]->gameObject().activeSelf(); }
};

// Faces as the fixture names them.
inline std::string FaceName(const Card& c) {
  if (c.suit() == Card::Suit::NONE) return "joker";
  const char* suits[] = {"club", "diamond", "heart", "spade"};
  return std::string(suits[int(c.suit())]) + " " + std::to_string(int(c.rank()));
}

}  // namespace poker_test
