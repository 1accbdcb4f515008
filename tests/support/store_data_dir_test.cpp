#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/DebugLog.h"
#include "platform/store/DataDir.h"

namespace fs = std::filesystem;

namespace {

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
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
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
  EXPECT_TRUE(eng::ResolveDataDir((root / "file" / "sub").string()).empty());
  EXPECT_TRUE(eng::Debug::Contains((root / "file").string()));
}

}  // namespace
