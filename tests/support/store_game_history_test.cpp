/*
 * Checks that played games are stored, ordered, trimmed and committed together with the settings
 * that share their database. A history is built on an open SqliteSettings and writes through it,
 * so a batch begun on the store also covers the games recorded meanwhile. Expected records are
 * rebuilt from a number by one helper, and crashes are played by a child that kills itself before
 * anything is closed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/DebugLog.h"
#include "platform/store/SqliteGameHistory.h"
#include "platform/store/SqliteSettings.h"

namespace fs = std::filesystem;
using eng::GameRecord;
using eng::SqliteGameHistory;
using eng::SqliteSettings;

namespace {

// Each field follows from n, so a test can rebuild what it wrote. Game(3) has marks 4, 42 and 7,
// bet 4, 3 hits, 75 cents won, and both flags set.
GameRecord Game(int n) {
  GameRecord r;
  r.timeTicks = 638'000'000'000'000'000ULL + uint64_t(n);
  r.marks = {n % 80 + 1, 42, 7};
  r.bet = n % 5 + 1;
  r.coinCents = 25;
  // Twenty steps of 3 span 57, less than 80, so no number repeats; for n = 3 the draw runs 4, 7,
  // up to 61.
  for (int i = 0; i < 20; ++i) r.draw.push_back((n + i * 3) % 80 + 1);
  r.hits = n % 4;
  r.winCents = int64_t(n) * 25;
  r.freeGame = n % 2 == 1;
  r.mustWin = n % 3 == 0;
  return r;
}

// The id is left out because Game() does not set it; its order is tested separately.
void ExpectSame(const GameRecord& a, const GameRecord& b) {
  EXPECT_EQ(a.timeTicks, b.timeTicks);
  EXPECT_EQ(a.marks, b.marks);
  EXPECT_EQ(a.bet, b.bet);
  EXPECT_EQ(a.coinCents, b.coinCents);
  EXPECT_EQ(a.draw, b.draw);
  EXPECT_EQ(a.hits, b.hits);
  EXPECT_EQ(a.winCents, b.winCents);
  EXPECT_EQ(a.freeGame, b.freeGame);
  EXPECT_EQ(a.mustWin, b.mustWin);
}

class GameHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/keno-history-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir / SqliteSettings::kFileName;
    eng::Debug::Clear();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A child process that writes and dies without closing anything (SIGKILL), committed or not.
  void WriteAndDie(bool commit) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SqliteSettings store(file);
      SqliteGameHistory history(store);
      store.BeginBatch();
      store.SetInt("wallet", 500);
      history.Record(Game(1));
      if (commit) store.EndBatch();
      // SIGKILL cannot be caught, so neither destructor runs and an open batch stays uncommitted.
      kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  fs::path dir, file;
};

TEST_F(GameHistoryTest, GamesComeBackAfterReopenInOrderAndTheStoreIsStillOurs) {
  {
    SqliteSettings store(file);
    SqliteGameHistory history(store);
    store.SetInt("gameCoins", 1);
    for (int n = 1; n <= 3; ++n) history.Record(Game(n));
  }
  SqliteSettings store(file);
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(store.setAside().empty()) << "a store with its history table is not damaged";
  EXPECT_EQ(store.GetInt("gameCoins"), 1);
  SqliteGameHistory history(store);
  ASSERT_EQ(history.Count(), 3u);
  const auto latest = history.Latest(2);
  ASSERT_EQ(latest.size(), 2u);
  ExpectSame(latest[0], Game(3));
  ExpectSame(latest[1], Game(2));
  EXPECT_GT(latest[0].id, latest[1].id);
  int n = 0;
  // ForEach must go from oldest to newest, the reverse of Latest, for the counter to match.
  history.ForEach([&](const GameRecord& r) { ExpectSame(r, Game(++n)); });
  EXPECT_EQ(n, 3);
}

TEST_F(GameHistoryTest, KeepsTheNewestTenThousandInTheFileAndInMemory) {
  SqliteSettings fileStore(file);
  SqliteSettings memoryStore{fs::path()};
  ASSERT_FALSE(memoryStore.persistent());
  for (SqliteSettings* store : {&fileStore, &memoryStore}) {
    SqliteGameHistory history(*store);
    // One batch makes a single commit of some ten thousand inserts, which would otherwise be
    // committed one by one.
    store->BeginBatch();
    for (int n = 1; n <= int(eng::GameHistory::kKept) + 5; ++n) history.Record(Game(n));
    store->EndBatch();
    EXPECT_EQ(history.Count(), eng::GameHistory::kKept);
    int first = 0;
    history.ForEach([&](const GameRecord& r) {
      // Dividing the win by 25 gives n back. Zero can mean "none seen yet" because n starts at 1.
      if (first == 0) first = int(r.winCents / 25);
    });
    // kKept + 5 games were recorded, so numbers 1 to 5 are dropped and 6 is the oldest left.
    EXPECT_EQ(first, 6) << "the oldest five went";
    ExpectSame(history.Latest(1).at(0), Game(int(eng::GameHistory::kKept) + 5));
  }
}

TEST_F(GameHistoryTest, AGameAndTheWalletWriteThatPaysItCommitTogether) {
  { SqliteSettings make(file); }
  WriteAndDie(false);
  {
    SqliteSettings store(file);
    SqliteGameHistory history(store);
    EXPECT_FALSE(store.HasKey("wallet"));
    EXPECT_EQ(history.Count(), 0u) << "an uncommitted game is not in the history";
  }
  WriteAndDie(true);
  SqliteSettings store(file);
  SqliteGameHistory history(store);
  EXPECT_EQ(store.GetInt("wallet"), 500);
  // Both children recorded the same game, so a count of one also shows that the first attempt left
  // nothing behind.
  ASSERT_EQ(history.Count(), 1u);
  ExpectSame(history.Latest(1).at(0), Game(1));
}

}  // namespace
