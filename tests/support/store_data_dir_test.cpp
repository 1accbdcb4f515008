/*
 * Checks how the data directory is chosen, created and locked, using real directories under /tmp.
 * The choice itself is tested as a function of two strings, while the other tests share a fixture
 * that gives each a fresh root and puts XDG_DATA_HOME back, because one of them changes that
 * process-wide variable. The lock test needs two processes: a child takes the lock, then the
 * parent tries once while the child holds it and again after its release.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixture/HeldInChild.h"
#include "platform/DebugLog.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteSettings.h"

namespace fs = std::filesystem;

namespace {

// A null pointer stands for an unset variable and "" for one set to nothing; an expected "" means
// no directory can be named.
struct DirCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataDir, DefaultFollowsXdgThenHome) {
  const DirCase cases[] = {
      {"/data", "/home/p", "/data/keno"},
      {"", "/home/p", "/home/p/.local/share/keno"},
      {nullptr, "/home/p", "/home/p/.local/share/keno"},
      {"relative/dir", "/home/p", "/home/p/.local/share/keno"},  // relative XDG values are ignored
      {nullptr, nullptr, ""},
      {"", "relative", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eng::DefaultDataDir(c.xdg, c.home), fs::path(c.expected))
        << (c.xdg ? c.xdg : "null") << " / " << (c.home ? c.home : "null");
}

class ResolveDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/keno-datadir-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template must be a writable array and not
    // a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // The value is copied because a later setenv may invalidate the pointer from getenv. hadXdg
    // tells an unset variable from an empty one, which TearDown must restore differently.
    if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg = v, hadXdg = true;
    eng::Debug::Clear();
  }
  void TearDown() override {
    if (hadXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    fs::remove_all(root);
  }
  fs::path root;
  std::string savedXdg;
  bool hadXdg = false;
};

TEST_F(ResolveDataDirTest, ExplicitDirectoryIsCreatedWithParents) {
  const fs::path want = root / "a" / "b";
  EXPECT_EQ(eng::ResolveDataDir(want.string()), want);
  EXPECT_TRUE(fs::is_directory(want));
  EXPECT_EQ(eng::ResolveDataDir(want.string()), want) << "an existing directory is fine";
}

TEST_F(ResolveDataDirTest, EnvironmentDefaultIsCreated) {
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  EXPECT_EQ(eng::ResolveDataDir(), root / "keno");
  EXPECT_TRUE(fs::is_directory(root / "keno"));
}

TEST_F(ResolveDataDirTest, AFileInTheWayGivesNoDirectoryAndALogLine) {
  std::ofstream(root / "file") << "x";
  EXPECT_TRUE(eng::ResolveDataDir((root / "file").string()).empty());
  // Here the file stands where a parent directory would have to be, so creation fails one level
  // higher than in the line before.
  EXPECT_TRUE(eng::ResolveDataDir((root / "file" / "sub").string()).empty());
  EXPECT_TRUE(eng::Debug::Contains((root / "file").string()));
}

fs::perms Mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

// As the XDG rules ask: what the game makes is the player's only, whatever the umask lets by;
// a directory that was there keeps its mode.
TEST_F(ResolveDataDirTest, WhatIsMadeIsThePlayersOnly) {
  // Under umask 022 a plain mkdir gives 0755 and a plain file 0644, so the 0700 and 0600 expected
  // below cannot come from the umask.
  const mode_t saved = umask(022);
  fs::create_directory(root / "there");
  fs::permissions(root / "there", fs::perms(0755));
  const fs::path dir = eng::ResolveDataDir((root / "there" / "new" / "keno").string());
  eng::SqliteSettings::OpenIn(dir)->SetInt("defaultCoins", 3);  // journals are made too
  auto lock = eng::DataDirLock::Acquire(dir, nullptr, nullptr);
  umask(saved);
  EXPECT_EQ(Mode(root / "there"), fs::perms(0755));
  for (const fs::path& d : {root / "there" / "new", dir}) EXPECT_EQ(Mode(d), fs::perms(0700)) << d;
  for (const char* f : {"settings.db", "settings.db-wal", "settings.db-shm", "lock"}) {
    // SQLite normally deletes the -wal and -shm files when the last connection closes, so a
    // missing one is no failure here. The database itself must exist, as checked after the loop.
    if (fs::exists(dir / f)) {
      EXPECT_EQ(Mode(dir / f), fs::perms(0600)) << f;
    }
  }
  EXPECT_TRUE(fs::exists(dir / "settings.db"));
}

TEST_F(ResolveDataDirTest, LockTurnsAnotherProcessAwayUntilItsHolderEnds) {
  testing_support::HeldInChild holder([&] {
    static std::shared_ptr<eng::DataDirLock> lock;  // held until the child ends
    lock = eng::DataDirLock::Acquire(root, nullptr, nullptr);
    return lock != nullptr;
  });
  ASSERT_TRUE(holder.held());
  const pid_t pid = holder.pid();
  bool inUse = false;
  std::string why;
  EXPECT_EQ(eng::DataDirLock::Acquire(root, &inUse, &why), nullptr);
  EXPECT_TRUE(inUse);
  EXPECT_NE(why.find("in use by another copy of the game (process " + std::to_string(pid) + ")"), std::string::npos)
      << why;
  ASSERT_TRUE(holder.Release());

  // inUse is still true from the refused attempt, so the check below also proves that a successful
  // claim resets it.
  auto lock = eng::DataDirLock::Acquire(root, &inUse, &why);
  ASSERT_NE(lock, nullptr) << why;
  EXPECT_FALSE(inUse);
  // One claim per directory in a process, however it is named.
  EXPECT_EQ(eng::DataDirLock::Acquire(root / "." / "", nullptr, nullptr), lock);
}

}  // namespace
