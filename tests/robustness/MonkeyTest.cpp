// The monkey: a seeded stream of random taps, holds, key presses (button clicks by name), waits,
// pauses, resumes and scene changes over the real scenes, checking after every frame that
//   - the table's credits are never negative,
//   - the wallet equals the table's credits while a table runs,
//   - no more than 10 numbers are marked,
//   - money moves only by stakes, wins, pots, packs, rewards and bonuses.
// KENO_MONKEY_EVENTS (default 100000; scripts/robustness.sh runs 10^6) and KENO_MONKEY_SEED
// (default 1) set the run; a failure prints both, with the event number, to replay it.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/GameStateManager.h"
#include "economy/IAPManager.h"
#include "fixture/GameFixture.h"
#include "keno/KenoGameManager.h"
#include "platform/services/FakePurchases.h"
#include "poker/Deck.h"
#include "rules/Money.h"
#include "table/GameManager.h"
#include "table_view/UIManager.h"

namespace robust {
namespace {

using keno::Money;

uint64_t EnvNumber(const char* name, uint64_t def) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : def;
}

// Sees every game start before the table charges it (its handler is added before any scene's).
struct StartWatcher {
  struct Start {
    int64_t stake = 0;  // what the table may take: the stake, at most the credits
    int64_t pot = 0;    // a doubled pot the last free game may pay
  };
  std::vector<Start> starts;
  void OnGameStart() {
    Start s;
    const KenoGameManager* keno = KenoGameManager::SharedInstance();
    const int64_t cv = UIManager::Instance ? UIManager::Instance->CurrentCoinCents() : 100;
    if (keno && keno->freeSpins > 0) {
      s.pot = Money::WinCredits(cv, keno->winAmtInFreeSpins * 2);
    } else {
      s.stake = std::min<int64_t>(Money::StakeCredits(cv, GameManager::CurrentBet()), GameManager::Credits());
    }
    starts.push_back(s);
  }
};

class MonkeyTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    seed = EnvNumber("KENO_MONKEY_SEED", 1);
    GameFixture::SetUp();
    EventManager::Game::OnGameStart.Add(&watcher, &StartWatcher::OnGameStart);
    if (auto* store = dynamic_cast<eng::FakePurchases*>(world->Get<eng::PurchaseService>())) store->autoApprove = true;
  }
  void TearDown() override {
    EventManager::Game::OnGameStart.Remove(&watcher, &StartWatcher::OnGameStart);
    GameFixture::TearDown();
  }

  // ---- the state the checks compare between frames ----
  struct Money_ {
    bool table = false;  // a table holds the wallet's money
    eng::Ref<GameManager> tableRef;  // absent once that table is gone (a reload may reuse its address)
    int64_t credits = 0;
    int64_t cash = 0;  // the wallet's cents
    std::set<int64_t> wins;  // what a finished draw may pay now
  };
  Money_ Observe() {
    Money_ m;
    m.cash = GameStateManager::Instance ? GameStateManager::Instance->gameCents : 0;
    GameManager* gm = GameManager::Instance.get();
    m.table = gm && gm->HoldsWalletCredits();
    m.tableRef = gm;
    m.credits = GameManager::Credits();
    if (const KenoGameManager* keno = KenoGameManager::SharedInstance(); keno && m.table) {
      const int64_t cv = UIManager::Instance ? UIManager::Instance->CurrentCoinCents() : 100;
      const keno::PaytableEntry& e = keno->EntryInUse();
      for (int row = 0; row < e.Rows(); ++row)
        m.wins.insert(Money::WinCredits(cv, e.WinAtBet(row, GameManager::CurrentBet())));
    }
    return m;
  }

  // Checks the frame that led from `before` to now; returns what is wrong, empty when all holds.
  std::string Check(const Money_& before) {
    const Money_ now = Observe();
    std::ostringstream why;
    if (now.table && GameManager::Credits() < 0) why << "credits " << GameManager::Credits() << " are negative";
    if (now.table && now.cash != now.credits)
      why << "wallet " << now.cash << " is not the table's " << now.credits << " credits";
    if (const KenoGameManager* keno = KenoGameManager::SharedInstance(); keno && keno->selectedNumbers.size() > 10)
      why << keno->selectedNumbers.size() << " numbers marked";
    if (!why.str().empty()) return why.str();

    const std::vector<StartWatcher::Start> starts = watcher.starts;
    watcher.starts.clear();
    if (before.table && now.table && before.tableRef && before.tableRef.get() == now.tableRef.get()) {
      int64_t rest = now.credits - before.credits;
      int64_t pots = 0;
      for (const auto& s : starts) {
        rest += s.stake;
        pots += s.pot;
      }
      // What is left is nothing, one win, a doubled pot, or both; plus, at most once, coins the
      // wallet was given (a purchase can land in the frame a draw pays).
      std::vector<int64_t> earned{0};
      if (pots > 0) earned.push_back(pots);
      for (int64_t w : before.wins) {
        earned.push_back(w);
        if (pots > 0) earned.push_back(pots + w);
      }
      bool ok = false;
      for (int64_t e : earned) ok = ok || rest == e || Given(rest - e);
      if (!ok) {
        why << "credits moved by " << (now.credits - before.credits) << " with " << starts.size()
            << " game starts: " << rest << " is no win, pot, pack, reward or bonus (bet "
            << GameManager::CurrentBet() << ", coin "
            << (UIManager::Instance ? UIManager::Instance->CurrentCoinCents() : 0) << " cents, wins";
        for (int64_t w : before.wins) why << " " << w;
        if (const KenoGameManager* keno = KenoGameManager::SharedInstance())
          why << "; hits " << keno->hits << ", free games " << keno->freeSpins << ", marks "
              << keno->selectedNumbers.size();
        why << ")";
      }
    } else if (!before.table && !now.table) {
      bool ok = now.cash == before.cash;
      for (int64_t a : Amounts()) ok = ok || now.cash == before.cash + a;
      if (!starts.empty()) ok = false;
      if (!ok) why << "wallet moved from " << before.cash << " to " << now.cash << " without a table";
    } else {
      // A table opening or closing takes or gives back the wallet as it is.
      if (now.cash != before.cash)
        why << "wallet moved from " << before.cash << " to " << now.cash << " as a table opened or closed";
    }
    return why.str();
  }
  // In cents.
  static const std::vector<int64_t>& Amounts() {
    static const std::vector<int64_t> a = [] {
      std::vector<int64_t> v{100, 10};  // the free bonus, a rewarded video
      for (const auto& p : IAPManager::kPacks) v.push_back(p.coins);
      return v;
    }();
    return a;
  }
  static bool Given(int64_t credits) {
    for (int64_t a : Amounts())
      if (credits == a) return true;
    return false;
  }

  // ---- events ----
  std::vector<eng::Button*> Buttons() {
    std::vector<eng::Button*> out;
    std::vector<eng::GameObject*> stack = world->RootsInDrawOrder();
    while (!stack.empty()) {
      eng::GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy() || o->IsDestroying()) continue;
      if (auto* b = o->GetComponent<eng::Button>()) out.push_back(b);
      for (auto& c : o->children()) stack.push_back(c.get());
    }
    return out;
  }

  uint64_t seed = 1;
  StartWatcher watcher;
};

TEST_F(MonkeyTest, RandomPlayKeepsTheMoneyStraight) {
  const uint64_t events = EnvNumber("KENO_MONKEY_EVENTS", 100000);
  std::mt19937_64 rng(seed);
  auto pick = [&](uint64_t n) { return n ? rng() % n : 0; };
  Deck::clearDeck();
  Load("splash");
  static const char* kKeys[] = {"StartButton", "QuickPickButton", "EraseButton", "BetOneButton", "BetMaxButton",
                                "LobbyButton", "AlertBox/CloseButton", "StorePanel/CloseButton",
                                "CoinPanel/CloseButton", "KenoBanner", "PlayButton"};
  // The scenes the app moves between; the splash opens the app once and is never loaded again
  // (its reminder scheduler has no duplicate check, so a second splash would add another).
  static const char* kScenes[] = {"Lobby", "keno"};
  uint64_t frames = 0, taps = 0, games = 0, loads = 0;
  std::string failure;
  uint64_t event = 0;
  Money_ before = Observe();
  // Runs frames, checking after each; false once something is wrong.
  auto run = [&](uint64_t n) {
    for (uint64_t i = 0; i < n && failure.empty(); ++i) {
      Frames(1);
      ++frames;
      games += watcher.starts.size();
      failure = Check(before);
      before = Observe();
    }
    return failure.empty();
  };
  for (event = 0; event < events && failure.empty(); ++event) {
    const uint64_t r = pick(100);
    if (r < 35) {  // tap a button that is on screen, through hit testing
      const auto buttons = Buttons();
      if (!buttons.empty()) {
        const eng::Vec2 c = world->CanvasRect(buttons[pick(buttons.size())]->gameObject()).Center();
        world->PointerDown(c);
        world->PointerUp(c);
        ++taps;
      }
      run(1);
    } else if (r < 45) {  // tap anywhere
      const eng::Vec2 p{float(pick(1920)), float(pick(1080))};
      world->PointerDown(p);
      world->PointerUp(p);
      run(1);
    } else if (r < 60) {  // a key: the button it names is clicked when it takes input
      eng::GameObject* o = world->Find(kKeys[pick(std::size(kKeys))]);
      eng::Button* b = o && o->activeInHierarchy() ? o->GetComponent<eng::Button>() : nullptr;
      if (b && b->Accepts()) {
        eng::Ref<eng::Button> ref(*b);
        if (ref) ref->PointerDown();
        if (ref) ref->PointerUp();
        if (ref) ref->Click();
      }
      run(1);
    } else if (r < 65) {  // hold a button down for a while
      const auto buttons = Buttons();
      if (!buttons.empty()) {
        const eng::Vec2 c = world->CanvasRect(buttons[pick(buttons.size())]->gameObject()).Center();
        world->PointerDown(c);
        run(10 + pick(60));
        world->PointerUp(c);
      }
      run(1);
    } else if (r < 88) {  // wait: mostly a moment, sometimes a whole draw
      run(pick(20) == 0 ? 60 + pick(300) : 1 + pick(6));
    } else if (r < 93) {  // the app goes to the background and comes back
      world->Pause(true);
      run(pick(3));
      world->Pause(false);
      run(1);
    } else if (r < 99) {  // the wall clock jumps (the free bonus comes round)
      static_cast<eng::GameTimeClock&>(world->clock()).AdvanceSeconds(double(pick(400)));
      run(1);
    } else {  // a scene change
      if (pick(4) == 0) Deck::clearDeck();
      world->LoadScene(kScenes[pick(std::size(kScenes))]);
      ++loads;
      run(2);
    }
  }
  if (!failure.empty()) {
    ADD_FAILURE() << "monkey: seed " << seed << ", event " << (event - 1) << " (scene " << world->activeSceneName()
                  << "): " << failure << "\n  replay: KENO_MONKEY_SEED=" << seed << " KENO_MONKEY_EVENTS=" << event
                  << " " << ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  std::printf("monkey: seed %" PRIu64 ", %" PRIu64 " events, %" PRIu64 " frames, %" PRIu64 " button taps, %" PRIu64
              " games, %" PRIu64 " scene loads, wallet %.2f\n",
              seed, event, frames, taps, games, loads, double(before.cash) / 100.0);
}

}  // namespace
}  // namespace robust
