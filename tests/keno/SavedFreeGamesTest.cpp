// Free games outlive the table: leaving for the lobby, quitting or a crash between the award and
// the last free game loses none of them, nor their pot, and pays nothing twice.
#include <cstdlib>
#include <filesystem>

#include "app/boot/Boot.h"
#include "economy/GameStateManager.h"
#include "keno/KenoFixture.h"
#include "keno/LifetimeStats.h"
#include "keno/SavedFreeGames.h"
#include "rules/KenoRules.h"
#include "rules/Money.h"

namespace keno_test {
namespace {

namespace fs = std::filesystem;
using keno::KenoRules;
using keno::Money;

class SavedFreeGamesTest : public KenoFixture {
 protected:
  eng::Settings& Store() { return world->settings(); }
  int64_t Coin() { return Money::WinCredits(Keno().CoinCents(), 1); }
  int64_t WalletCredits() { return GameStateManager::Instance->gameCents; }

  // A paying last-ball hit comes to rest on the current ticket; returns its win in coins.
  int32_t Award() {
    KenoGameManager& k = Keno();
    const keno::PaytableEntry& entry = k.EntryInUse();
    int row = 0;
    while (entry.WinCoins(row) <= 0) ++row;
    k.hits = std::stoi(entry.hits[size_t(row)]);
    k.lastBallBonus = true;
    k.OnDrawFinished();
    return entry.WinAtBet(row, GameManager::CurrentBet());
  }

  struct Run {
    int started = 0;        // games started
    int64_t potPaid = -1;   // coins of the pot when the last free game paid it
    bool ended = false;     // the free games are over and the last one has come to rest
  };
  // Plays free games, checking every start and payout against the pot and the credits, until
  // they are over or `stop` holds.
  Run Play(const std::function<bool(const Run&)>& stop = nullptr) {
    KenoGameManager& k = Keno();
    Run r;
    for (int frame = 0; frame < 60 * 1200; ++frame) {
      const int32_t freeBefore = k.freeSpins;
      const int64_t potBefore = k.winAmtInFreeSpins;
      const int64_t creditsBefore = GameManager::Credits();
      const bool wasRunning = k.IsDrawRunning();
      Frames(1);
      if (!wasRunning && k.IsDrawRunning()) {
        ++r.started;
        if (freeBefore == 1) {
          r.potPaid = potBefore;
          EXPECT_EQ(GameManager::Credits(), creditsBefore + 2 * potBefore * Coin()) << "the pot, doubled";
        } else {
          EXPECT_EQ(GameManager::Credits(), creditsBefore) << "a free game charged or paid at its start";
        }
      } else if (wasRunning && !k.IsDrawRunning()) {
        const int64_t win = std::stoll(TextOf("winCount"));
        if (k.freeSpins > 0) {
          EXPECT_EQ(k.winAmtInFreeSpins, potBefore + win) << "a free game's win goes to the pot";
          EXPECT_EQ(GameManager::Credits(), creditsBefore);
        } else {
          EXPECT_EQ(GameManager::Credits(), creditsBefore + win * Coin()) << "the last one pays at single value";
          r.ended = true;
          return r;
        }
      }
      if (stop && stop(r)) return r;
    }
    ADD_FAILURE() << "free games never ended";
    return r;
  }
  // Plays until the n-th game of this run has started, then one second into its draw.
  void PlayIntoGame(int n) {
    Play([n](const Run& r) { return r.started == n; });
    ASSERT_TRUE(Keno().IsDrawRunning());
    Seconds(1.0);
    ASSERT_TRUE(Keno().IsDrawRunning());
  }

  // What the table shows and holds once it has taken up stored free games.
  void ExpectResumed(int32_t left, int64_t pot, const std::vector<int>& marks, int32_t bet, bool potPaid = false) {
    KenoGameManager& k = Keno();
    EXPECT_EQ(k.freeSpins, left);
    EXPECT_EQ(k.winAmtInFreeSpins, pot);
    EXPECT_EQ(Marked(), marks);
    EXPECT_EQ(GameManager::CurrentBet(), bet);
    EXPECT_EQ(TextOf("spinActivetext"), KenoRules::FreeSpinsText(left));
    EXPECT_EQ(TextOf("AlertBox/Panel/alerttext"), KenoRules::ResumeAlertText(left, pot, potPaid));
    EXPECT_FALSE(ButtonOf("QuickPickButton").interactable);
    EXPECT_FALSE(ButtonOf("LobbyButton").interactable);
    EXPECT_FALSE(ButtonOf("StartButton").enabled());
    EXPECT_FALSE(k.IsDrawRunning());
    // The ticket is the one the games were awarded on, and stays so.
    int open = 1;
    while (std::count(marks.begin(), marks.end(), open)) ++open;
    Tap("Cell " + std::to_string(open));
    EXPECT_EQ(Marked(), marks);
  }
};

TEST_F(SavedFreeGamesTest, TheAwardIsStoredWithItsPotTicketBetAndCoinValue) {
  OpenTable();
  GameManager::SetCurrentBet(3);
  const int64_t credits = GameManager::Credits();
  const int32_t win = Award();
  ASSERT_EQ(Keno().freeSpins, 12);

  std::string problem;
  const auto saved = SavedFreeGames::Load(Store(), &problem);
  ASSERT_TRUE(saved) << problem;
  EXPECT_EQ(saved->left, 12);
  EXPECT_EQ(saved->potCredits, win * Coin()) << "the awarding game's win is in the pot";
  EXPECT_EQ(GameManager::Credits(), credits) << "and not in the wallet";
  EXPECT_EQ(WalletCredits(), credits);
  const std::vector<int> ticket = Marked();
  const std::vector<int32_t> marks(ticket.begin(), ticket.end());
  EXPECT_EQ(saved->marks, marks);
  EXPECT_EQ(saved->bet, 3);
  EXPECT_EQ(saved->coinIndex, 3);
  EXPECT_TRUE(saved->draw.empty());

  // Each free game's draw is stored when it starts; it counts as left until it has paid.
  Play([](const Run& r) { return r.started == 1; });
  ASSERT_EQ(Keno().freeSpins, 11);
  EXPECT_EQ(Store().GetInt(SavedFreeGames::kLeftKey), 12);
  EXPECT_EQ(Store().GetString(SavedFreeGames::kDrawKey), SavedFreeGames::NumbersText(Keno().droppingBalls));
  FinishDraw();
  EXPECT_EQ(Store().GetInt(SavedFreeGames::kLeftKey), 11);
  EXPECT_FALSE(Store().HasKey(SavedFreeGames::kDrawKey));
  EXPECT_EQ(Store().GetString(SavedFreeGames::kPotKey), std::to_string(Keno().winAmtInFreeSpins * Coin()));
}

// Leaving for the lobby in the middle of a free game and coming back in the same launch.
TEST_F(SavedFreeGamesTest, LeavingForTheLobbyAndComingBackResumesThem) {
  OpenTable();
  GameManager::SetCurrentBet(3);
  const std::vector<int> marks = Marked();
  const int64_t credits = GameManager::Credits();
  Award();
  PlayIntoGame(3);
  KenoGameManager* k = &Keno();
  const std::vector<int32_t> inPlay = k->droppingBalls;
  const int32_t left = k->freeSpins + 1;  // the game in play is owed again
  const int64_t pot = k->winAmtInFreeSpins;

  Load("Lobby");
  Frames(2);
  EXPECT_EQ(WalletCredits(), credits) << "nothing won yet reached the wallet";
  GameManager::SetCurrentBet(7);  // what another table left behind
  OpenTable();
  k = &Keno();
  ExpectResumed(left, pot, marks, 3);

  // The interrupted game is played as it was drawn, then the rest follow as usual.
  const Run rest = Play([](const Run& r) { return r.started == 1; });
  EXPECT_EQ(k->droppingBalls, inPlay);
  const Run end = Play();
  EXPECT_TRUE(end.ended);
  EXPECT_GE(rest.started + end.started, left) << "every free game owed was played";
  EXPECT_GE(end.potPaid, pot);
  EXPECT_FALSE(SavedFreeGames::Stored(Store()));
  EXPECT_TRUE(ButtonOf("QuickPickButton").interactable);
  EXPECT_TRUE(ButtonOf("StartButton").enabled());
  EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");
  EXPECT_EQ(WalletCredits(), GameManager::Credits());
}

// A record the game cannot have written is dropped with a log line; the table opens as usual.
TEST_F(SavedFreeGamesTest, ADamagedRecordIsDroppedAndTheTableOpensAsUsual) {
  struct Damage {
    const char* what;
    std::function<void(eng::Settings&)> spoil;
  };
  const Damage cases[] = {
      {"left as text", [](eng::Settings& s) { s.SetString(SavedFreeGames::kLeftKey, "12"); }},
      {"no games left", [](eng::Settings& s) { s.SetInt(SavedFreeGames::kLeftKey, 0); }},
      {"negative pot", [](eng::Settings& s) { s.SetString(SavedFreeGames::kPotKey, "-5"); }},
      {"pot not a number", [](eng::Settings& s) { s.SetString(SavedFreeGames::kPotKey, "12x"); }},
      {"one mark", [](eng::Settings& s) { s.SetString(SavedFreeGames::kMarksKey, "7"); }},
      {"a mark twice", [](eng::Settings& s) { s.SetString(SavedFreeGames::kMarksKey, "7,8,7"); }},
      {"mark 81", [](eng::Settings& s) { s.SetString(SavedFreeGames::kMarksKey, "7,81"); }},
      {"bet 11", [](eng::Settings& s) { s.SetInt(SavedFreeGames::kBetKey, 11); }},
      {"coin index 16", [](eng::Settings& s) { s.SetInt(SavedFreeGames::kCoinIndexKey, 16); }},
      {"a short draw", [](eng::Settings& s) { s.SetString(SavedFreeGames::kDrawKey, "1,2,3"); }},
      {"paid pot not a number", [](eng::Settings& s) { s.SetString(SavedFreeGames::kPotPaidKey, "5 cents"); }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    Load("Lobby");
    SavedFreeGames g;
    g.left = 5;
    g.potCredits = 300;
    g.marks = {7, 8, 9};
    g.bet = 2;
    g.coinIndex = 3;
    g.Store(Store());
    d.spoil(Store());
    eng::Debug::Clear();
    OpenTable();
    EXPECT_TRUE(eng::Debug::Contains("stored free games are not usable"));
    EXPECT_FALSE(SavedFreeGames::Stored(Store()));
    EXPECT_EQ(Keno().freeSpins, 0);
    EXPECT_EQ(Marked().size(), 10u) << "the opening quick pick";
    EXPECT_EQ(TextOf("spinActivetext"), "HOLD FOR AUTO");
  }
}

// The game killed (no quit) and launched again on the same data directory.
class FreeGamesRelaunchTest : public SavedFreeGamesTest {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/keno-freegames-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = tmpl;
    Launch();
  }
  void TearDown() override {
    SavedFreeGamesTest::TearDown();
    fs::remove_all(dir);
  }
  // A new process on the data directory: only what the store committed is there.
  void Launch() {
    world.reset();
    EventManager::ClearAll();
    eng::Debug::Clear();
    world = std::make_unique<eng::World>();
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = ++seed;
    app::Boot(*world, o);
  }
  fs::path dir;
};

TEST_F(FreeGamesRelaunchTest, KillsAfterTheAwardAndInAFreeGameLoseNothing) {
  Store().SetInt("defaultCoins", 2);  // 0.25 a coin
  OpenTable();
  GameManager::SetCurrentBet(2);
  const std::vector<int> marks = Marked();
  const int64_t credits = GameManager::Credits();
  const int32_t win = Award();

  // Killed during the celebration: the awarding game's win waits in the pot.
  Launch();
  Store().SetInt("defaultCoins", 9);  // chosen in the lobby meanwhile
  OpenTable();
  EXPECT_EQ(GameManager::Credits(), credits);
  EXPECT_EQ(Keno().CoinCents(), 25) << "free games play at the coin value they were won at";
  ExpectResumed(12, win, marks, 2);

  // Killed again in the middle of the third free game.
  PlayIntoGame(3);
  const std::vector<int32_t> inPlay = Keno().droppingBalls;
  const int32_t left = Keno().freeSpins + 1;
  const int64_t pot = Keno().winAmtInFreeSpins;
  const int64_t before = GameManager::Credits();
  Launch();
  OpenTable();
  EXPECT_EQ(GameManager::Credits(), before);
  ExpectResumed(left, pot, marks, 2);
  Play([](const Run& r) { return r.started == 1; });
  EXPECT_EQ(Keno().droppingBalls, inPlay) << "a kill never draws a free game anew";
  const Run end = Play();
  EXPECT_TRUE(end.ended);
  EXPECT_GE(end.potPaid, pot);
  EXPECT_FALSE(SavedFreeGames::Stored(Store()));
  EXPECT_EQ(WalletCredits(), GameManager::Credits());
}

// Killed while the last free game is drawn: its pot was paid as it started, and is not paid again.
TEST_F(FreeGamesRelaunchTest, KillInTheLastFreeGamePaysThePotOnce) {
  OpenTable();
  const int64_t opened = GameManager::Credits();
  const std::vector<int> marks = Marked();
  Award();
  const int64_t pot = Play([&](const Run& r) { return r.potPaid >= 0; }).potPaid;
  ASSERT_GT(pot, 0);
  ASSERT_TRUE(Keno().IsDrawRunning());
  // The resumed game replays this draw; had it awarded free games anew, the run would end
  // elsewhere. The fixture's seed draws one that awards none, and the test fails if that changes.
  {
    const std::vector<int32_t>& draw = Keno().droppingBalls;
    const auto marked = [&](int32_t n) { return std::count(marks.begin(), marks.end(), n) > 0; };
    keno::KenoState replayed = Keno();
    replayed.hits = int32_t(std::count_if(draw.begin(), draw.end(), marked));
    replayed.lastBallBonus = marked(draw.back());
    ASSERT_FALSE(KenoRules::Payout(replayed, Keno().EntryInUse(), GameManager::CurrentBet(), Keno().CoinCents())
                     .awardedFreeGames)
        << "the last free game awards more: the test needs a draw that does not";
  }
  Seconds(1.0);
  const std::vector<int32_t> inPlay = Keno().droppingBalls;
  const int64_t paid = GameManager::Credits();
  ASSERT_EQ(WalletCredits(), paid);

  Launch();
  OpenTable();
  EXPECT_EQ(GameManager::Credits(), paid);
  ExpectResumed(1, 0, marks, 1, /*potPaid=*/true);
  const Run end = Play();
  EXPECT_TRUE(end.ended);
  EXPECT_EQ(end.potPaid, 0);
  EXPECT_EQ(Keno().droppingBalls, inPlay);
  EXPECT_FALSE(SavedFreeGames::Stored(Store()));
  // The all-time totals count the pot with the replayed game, as the wallet has it.
  const keno::PlayTotals lifetime = LifetimeStats::Load(Store());
  EXPECT_EQ(lifetime.games, 13);
  EXPECT_EQ(lifetime.freeGames, 12);
  EXPECT_EQ(lifetime.wonCents - lifetime.stakedCents, GameManager::Credits() - opened);
  EXPECT_GE(lifetime.biggestWinCents, 2 * pot * Coin());
}

}  // namespace
}  // namespace keno_test
