// Boot: where the shared generator's seed comes from, and the data directory's claim.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "fixture/HeldInChild.h"
#include "app/boot/Boot.h"
#include "economy/GameStateManager.h"
#include "platform/DebugLog.h"
#include "platform/Rng.h"
#include "platform/World.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteSettings.h"
#include "table/EventManager.h"

namespace fs = std::filesystem;

namespace {

uint64_t SteadyNanos() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }

uint64_t FirstDrawOfABoot(const app::Options& options) {
  eng::World world;
  app::Boot(world, options);
  return eng::Random::Shared().Next();
}

// Seeded from the clock, the draws of a game follow from when it started: anyone who knows that
// roughly knows them.
TEST(Boot, WithoutASeedTheDrawsCannotBeToldFromTheClock) {
  app::Options options = app::Options::Headless(0);
  options.seed.reset();
  const uint64_t before = SteadyNanos();
  const uint64_t first = FirstDrawOfABoot(options);
  const uint64_t after = SteadyNanos();
  ASSERT_LT(after - before, 2'000'000'000u) << "the boot took too long to search its start";
  eng::Rng rng;
  for (uint64_t t = before; t <= after; ++t) {
    rng.Seed(t);
    ASSERT_NE(rng.Next(), first) << "seeded with the steady clock's " << t;
  }
  EXPECT_NE(FirstDrawOfABoot(options), first);
}

TEST(Boot, ASeedGivesTheSameDraws) {
  EXPECT_EQ(FirstDrawOfABoot(app::Options::Headless(7)), FirstDrawOfABoot(app::Options::Headless(7)));
  EXPECT_NE(FirstDrawOfABoot(app::Options::Headless(7)), FirstDrawOfABoot(app::Options::Headless(8)));
}

class BootDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/keno-boot-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    eng::Debug::Clear();
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
    EventManager::ClearAll();
  }
  app::Options OnDisk() const {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 3;
    return o;
  }
  // Runs `body` in a child process; its exit status, -1 when the child could not run it.
  static int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) _exit(body());
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  fs::path dir;
};

TEST_F(BootDataDirTest, ASecondCopyIsTurnedAwayWithNothingInstalled) {
  testing_support::HeldInChild first([this] {  // the first copy, playing until told to stop
    static eng::World* world = new eng::World;  // kept: the child ends without unwinding
    return app::Boot(*world, OnDisk()).ok();
  });
  ASSERT_TRUE(first.held());
  {
    eng::World second;
    const app::BootResult r = app::Boot(second, OnDisk());
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("is in use by another copy of the game"), std::string::npos) << r.error;
    EXPECT_FALSE(second.HasScene(app::FirstScene())) << "nothing is installed";
  }
  ASSERT_TRUE(first.Release());
  // Once the first copy is gone; and within a process the claim is shared, as tests and tools
  // boot one World after another.
  eng::World next;
  ASSERT_TRUE(app::Boot(next, OnDisk()).ok());
  eng::World alongside;
  EXPECT_TRUE(app::Boot(alongside, OnDisk()).ok());
}

// A crash left the last wallet in the journal of a store that now cannot be written (a
// read-only medium): the game shows that wallet, and says its progress will not be kept.
TEST_F(BootDataDirTest, AReadOnlyDataDirectoryShowsTheSavedWalletAndWarns) {
  ASSERT_EQ(InChild([&] {
              auto* s = new eng::SqliteSettings(dir / eng::SqliteSettings::kFileName);  // dies open
              s->SetFloat("gameCoins", 123.45f);
              return s->persistent() ? 0 : 1;
            }),
            0);
  ASSERT_TRUE(fs::exists(dir / "settings.db-wal"));
  for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms(0444));
  fs::permissions(dir, fs::perms(0555));
  const int status = InChild([&] {
    // Root writes anywhere: the check runs as nobody.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
    setenv("TMPDIR", "/tmp", 1);
    eng::World world;
    const app::BootResult r = app::Boot(world, OnDisk());
    world.LoadSceneNow(app::FirstScene());
    world.RunFrames(2);
    world.LoadSceneNow("Lobby");
    world.RunFrames(2);
    int fails = 0;
    if (!r.ok()) std::fprintf(stderr, "boot failed: %s\n", r.error.c_str()), ++fails;
    if (r.warning.find("progress will not be kept") == std::string::npos)
      std::fprintf(stderr, "warning: '%s'\n", r.warning.c_str()), ++fails;
    const int64_t wallet = GameStateManager::Instance ? GameStateManager::Instance->gameCents : -1;
    if (wallet != 12345) std::fprintf(stderr, "wallet %lld cents\n", static_cast<long long>(wallet)), ++fails;
    return fails;
  });
  if (status == 100) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(status, 0);
}

// A store that is not ours is kept aside, never overwritten, and the player hears of it; a sound
// store says nothing.
TEST_F(BootDataDirTest, ADamagedStoreIsKeptAsideAndThePlayerIsTold) {
  {
    eng::World world;
    const app::BootResult r = app::Boot(world, OnDisk());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.notice, "");
  }
  EventManager::ClearAll();
  const std::string junk = "these bytes are not a store";
  {
    std::ofstream(dir / eng::SqliteSettings::kFileName, std::ios::binary | std::ios::trunc) << junk;
  }
  eng::World world;
  const app::BootResult r = app::Boot(world, OnDisk());
  ASSERT_TRUE(r.ok());
  EXPECT_NE(r.notice.find("kept aside as settings.db.corrupt-"), std::string::npos) << r.notice;
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("settings.db.corrupt-", 0) != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
    ++kept;
  }
  EXPECT_EQ(kept, 1);
}

}  // namespace
