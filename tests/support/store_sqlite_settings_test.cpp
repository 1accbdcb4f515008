/*
 * Runs the settings store against real SQLite files in a fresh directory per test, to see what
 * survives a reopen, a crash, damage or another program's lock. Tests prepare a file, close it or
 * let a child process die with it open, then open a new store and check its values, setAside() and
 * persistent(). Of the two parameterised suites, one expects an unusable file to give way to
 * defaults, the other expects readable values to be carried over. The debug log is shared between
 * tests, so SetUp clears it before they search it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "fixture/HeldInChild.h"
#include "platform/DebugLog.h"
#include "platform/store/SqliteSettings.h"

namespace fs = std::filesystem;
using eng::SqliteSettings;

namespace {

// A file that cannot be opened reads as an empty string, just like an empty file, so callers that
// care must check that it exists.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Comparing bits catches what == hides: -0.0f equals 0.0f, but its bits are 0x80000000. The copy
// through memcpy avoids the undefined behaviour of a pointer cast.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Files in the directory other than the store and its companions.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The dot after "settings.db" leaves out settings.db-wal and settings.db-shm, but a journal
    // that was set aside counts, since its name begins with settings.db.corrupt-.
    if (name.rfind("settings.db.", 0) == 0) out.push_back(e.path());
  }
  return out;
}

class SqliteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/keno-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir / SqliteSettings::kFileName;
    eng::Debug::Clear();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A real store with enough rows to span several pages, fully checkpointed and closed.
  void MakeStore(int rows) {
    SqliteSettings s(file);
    ASSERT_TRUE(s.persistent());
    // Each value is 200 copies of one letter, so key1 holds b's and key2 c's, which later tests
    // rely on. Sixty rows come to over 12,000 bytes of values alone, enough to leave pages beyond
    // the first to damage.
    for (int i = 0; i < rows; ++i) s.SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    s.SetFloat("gameCoins", 25.0f);
    s.Save();
  }

  fs::path dir, file;
};

TEST_F(SqliteSettingsTest, EveryTypeSurvivesReopen) {
  const std::string unicode = "Ça coûte 5 € — 日本語 🎰";
  // The length is given because a constructor taking just the literal would stop at the embedded
  // zero byte.
  const std::string withNul("a\0b", 3);
  const float floats[] = {25.01f, -0.0f, FLT_MAX, -FLT_MAX, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  {
    SqliteSettings s(file);
    ASSERT_TRUE(s.persistent());
    s.SetInt("min", INT32_MIN);
    s.SetInt("max", INT32_MAX);
    s.SetInt("defaultCoins", 3);
    for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
    // NaN stays out of the array because its exact bits are not compared: it has to come back as
    // some NaN.
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.SetString("LastButtonOpen", "638412345678901234");
    s.SetString("unicode", unicode);
    s.SetString("nul", withNul);
    s.SetString("empty", "");
    s.SetString(unicode, "key in unicode");
  }
  SqliteSettings s(file);
  EXPECT_TRUE(s.setAside().empty());
  EXPECT_EQ(s.GetInt("min", 7), INT32_MIN);
  EXPECT_EQ(s.GetInt("max", 7), INT32_MAX);
  EXPECT_EQ(s.GetInt("defaultCoins", 7), 3);
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(Bits(s.GetFloat("f" + std::to_string(i), 7.0f)), Bits(floats[i])) << i;
  EXPECT_TRUE(std::isnan(s.GetFloat("nan", 7.0f)));
  EXPECT_EQ(s.GetString("LastButtonOpen"), "638412345678901234");
  EXPECT_EQ(s.GetString("unicode"), unicode);
  EXPECT_EQ(s.GetString("nul"), withNul);
  EXPECT_TRUE(s.HasKey("empty"));
  // An empty string is a stored value, so the default "x" must not replace it.
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(s.GetString(unicode), "key in unicode");
  EXPECT_FALSE(s.HasKey("never set"));
  EXPECT_EQ(s.GetInt("never set", 42), 42);
}

// Each Set is committed when it returns: a process that dies without closing the store or saving
// loses nothing.
TEST_F(SqliteSettingsTest, SetIsCommittedWithoutSaveOrClose) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto* s = new SqliteSettings(file);  // never closed: the child dies with it open
    s->SetFloat("gameCoins", 26.5f);
    s->SetInt("defaultCoins", 5);
    s->SetInt("defaultCoins", 6);
    // _exit skips destructors and exit handlers, so nothing closes the store or runs the parent's
    // test cleanup. Status 1 reports a store that had fallen back to memory, where the writes
    // would prove nothing.
    _exit(s->persistent() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SqliteSettings s(file);
  EXPECT_TRUE(s.setAside().empty());
  EXPECT_EQ(s.GetFloat("gameCoins"), 26.5f);
  EXPECT_EQ(s.GetInt("defaultCoins"), 6);
}

// A batch is all or nothing: a process that dies inside one keeps none of its writes, one that
// dies after it keeps all of them; a Save asked for inside it runs when it ends.
TEST_F(SqliteSettingsTest, BatchIsCommittedWholeOrNotAtAll) {
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "dies after the batch" : "dies inside the batch");
    // Each round starts from an empty directory, as the first round's store would otherwise set
    // the starting values of the second.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      SqliteSettings s(file);
      s.SetFloat("gameCoins", 25.0f);
      s.SetString("pot", "300");
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto* s = new SqliteSettings(file);  // never closed
      {
        // The outer object's lifetime is the transaction. The end of the inner one must not
        // commit, and leaving through _exit below skips the outer destructor, so in that round the
        // new wallet and the deletion are both lost.
        eng::SettingsBatch outer(*s);
        s->SetFloat("gameCoins", 31.0f);
        {
          eng::SettingsBatch inner(*s);  // joins the outer one
          s->DeleteKey("pot");
        }
        s->Save();
        if (!finish) _exit(s->persistent() ? 0 : 1);
      }
      _exit(s->persistent() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (finish) {
      // The child dies with the store open, so its journal would still hold the batch had the Save
      // not emptied it. A missing file counts as empty too.
      const fs::path wal = file.string() + "-wal";
      EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << "the Save inside the batch ran at its end";
    }
    SqliteSettings s(file);
    // Dying inside the batch gives 25 with "pot" still there; dying after it gives 31 with "pot"
    // gone. A mix of the two would mean a partial commit.
    EXPECT_EQ(s.GetFloat("gameCoins"), finish ? 31.0f : 25.0f);
    EXPECT_EQ(s.HasKey("pot"), !finish);
  }
}

TEST_F(SqliteSettingsTest, SaveLeavesEverythingInTheMainFile) {
  SqliteSettings s(file);
  s.SetInt("defaultCoins", 4);
  s.Save();
  // After the checkpoint the journal is empty: a copy of the main file alone holds the value.
  const fs::path copyDir = dir / "copy";
  fs::create_directory(copyDir);
  // The store is still open here, so closing cannot be what moved the value into the main file;
  // the Save must have done it.
  fs::copy_file(file, copyDir / SqliteSettings::kFileName);
  SqliteSettings copy(copyDir / SqliteSettings::kFileName);
  EXPECT_TRUE(copy.setAside().empty());
  EXPECT_EQ(copy.GetInt("defaultCoins"), 4);
}

TEST_F(SqliteSettingsTest, WrongTypeReadsAsAbsentForThatType) {
  SqliteSettings s(file);
  s.SetInt("i", 5);
  s.SetFloat("f", 2.5f);
  s.SetString("t", "12");
  // The same checks run on the store that wrote the values and on a second one that reads them
  // from the file, so the two must agree about types.
  auto check = [](const SqliteSettings& store) {
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "def"), "def");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "def"), "def");
    // "12" would parse as a number, yet text is not converted: the caller gets its own default.
    EXPECT_EQ(store.GetInt("t", -1), -1);
    EXPECT_EQ(store.GetFloat("t", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("t"));
  };
  check(s);
  check(SqliteSettings(file));  // the types are kept in the file too
  // Setting another type replaces the value and its type.
  s.SetString("i", "now text");
  SqliteSettings again(file);
  EXPECT_EQ(again.GetInt("i", -1), -1);
  EXPECT_EQ(again.GetString("i"), "now text");
}

TEST_F(SqliteSettingsTest, DeleteKeyRemovesItForGood) {
  {
    SqliteSettings s(file);
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.DeleteKey("a");
    // Deleting an absent key must be harmless and leave "b" alone.
    s.DeleteKey("no such key");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
  }
  SqliteSettings s(file);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetString("b"), "x");
  s.SetInt("a", 2);  // a deleted key can come back
  EXPECT_EQ(s.GetInt("a"), 2);
}

struct BadFile {
  const char* name;
  // Turns a freshly made store (at `file`, several pages) into the bad file.
  std::function<void(const fs::path& file)> spoil;
  bool isDirectory = false;
};

class SqliteSettingsBadFileTest : public SqliteSettingsTest,
                                  public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteSettingsBadFileTest, IsMovedAsideUntouchedAndDefaultsStart) {
  // The store is closed before it is spoiled, so no open connection can write over the damage or
  // hold the file.
  MakeStore(60);
  GetParam().spoil(file);
  const bool isDir = GetParam().isDirectory;
  const std::string original = isDir ? "" : ReadBytes(file);
  // Read after the spoiling, so it holds the journal that the store will find. Empty means there
  // was none, and the checks below then expect a single file set aside.
  const std::string wal = fs::exists(file.string() + "-wal") ? ReadBytes(file.string() + "-wal") : "";

  {
    SqliteSettings s(file);
    ASSERT_FALSE(s.setAside().empty());
    EXPECT_TRUE(s.persistent());
    // MakeStore wrote both keys, and the foreign databases hold a wallet as well, so finding
    // either would mean that data leaked out of a rejected file.
    EXPECT_FALSE(s.HasKey("gameCoins"));
    EXPECT_FALSE(s.HasKey("key1"));
    EXPECT_TRUE(eng::Debug::Contains(file.string())) << "log names the file";
    EXPECT_TRUE(eng::Debug::Contains(s.setAside().string())) << "log names where it went";
    EXPECT_EQ(s.setAside().parent_path(), dir);
    // rfind with position 0 matches at the start of the name alone, so this is a prefix test.
    EXPECT_EQ(s.setAside().filename().string().rfind("settings.db.corrupt-", 0), 0u);
    if (isDir) {
      EXPECT_TRUE(fs::is_directory(s.setAside()));
      EXPECT_TRUE(fs::exists(s.setAside() / "keep.txt"));
    } else {
      EXPECT_EQ(ReadBytes(s.setAside()), original) << "set aside byte for byte";
    }
    if (!wal.empty()) {
      EXPECT_EQ(ReadBytes(s.setAside().string() + "-wal"), wal);
    }
    // Written inside the block so that the replacement store is closed before the reopen below.
    s.SetFloat("gameCoins", 30.0f);
  }
  // The new file is ours: it opens without being set aside again.
  eng::Debug::Clear();
  SqliteSettings s(file);
  EXPECT_TRUE(s.setAside().empty());
  EXPECT_EQ(s.GetFloat("gameCoins"), 30.0f);
  std::string names;
  for (const auto& p : AsideFiles(dir)) names += p.filename().string() + " ";
  // One entry is the file or directory itself; the second is its journal, expected just when one
  // was there. An extra entry would mean the store had set aside something of its own making.
  EXPECT_EQ(AsideFiles(dir).size(), wal.empty() ? 1u : 2u) << "only what was there is set aside: " << names;
}

// The table has columns named like the store's own and a tempting wallet of 1e6, so a store that
// looked at the table and not at the two ids could take it for its own. Version 2 with the right
// application id stands for a newer layout.
void MakeForeignDb(const fs::path& file, int appId, int version) {
  fs::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT, value);"
                          "INSERT INTO settings VALUES('gameCoins', 'float', 1e6);"
                          "PRAGMA application_id = " + std::to_string(appId) + ";"
                          "PRAGMA user_version = " + std::to_string(version) + ";";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteSettingsBadFileTest,
    ::testing::Values(
        BadFile{"NotSqlite", [](const fs::path& f) { WriteBytes(f, "gameCoins=25\nthis is not a database\n"); }},
        BadFile{"Empty", [](const fs::path& f) { WriteBytes(f, ""); }},
        BadFile{"ForeignSqlite", [](const fs::path& f) { MakeForeignDb(f, 0, 0); }},
        BadFile{"OtherAppId", [](const fs::path& f) { MakeForeignDb(f, 0x12345678, 1); }},
        BadFile{"NewerLayout",
                [](const fs::path& f) { MakeForeignDb(f, SqliteSettings::kApplicationId, 2); }},
        BadFile{"CorruptPages",
                [](const fs::path& f) {
                  std::string b = ReadBytes(f);
                  // Guards the case itself: with fewer pages the loop below would have little or
                  // nothing to damage.
                  ASSERT_GT(b.size(), 4u * 4096u);
                  // Starting at 4096 leaves the file header intact, so the damage lies in what
                  // follows. Every seventh byte is overwritten: offset 4096 gets 0xA5, offset 4103
                  // gets 0xA2.
                  for (size_t i = 4096; i < b.size(); i += 7) b[i] = char(0xA5 ^ (i & 0xFF));
                  WriteBytes(f, b);
                }},
        BadFile{"CorruptWithJournal",
                [](const fs::path& f) {
                  std::string b = ReadBytes(f);
                  // Just the third block of 4096 bytes is overwritten, with a repeating run from 0
                  // to 255. The journal added next is junk as well, but it must still move along
                  // with its database.
                  for (size_t i = 2 * 4096; i < 3 * 4096; ++i) b[i] = char(i);
                  WriteBytes(f, b);
                  WriteBytes(f.string() + "-wal", std::string(1000, 'w'));
                }},
        BadFile{"TruncatedHalf",
                [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }},
        BadFile{"TruncatedHeader", [](const fs::path& f) { fs::resize_file(f, 60); }},
        BadFile{"Directory",
                [](const fs::path& f) {
                  // The database makes way for a directory of the same name, and the file inside
                  // shows later that the contents were moved and not deleted.
                  fs::remove(f);
                  fs::create_directory(f);
                  WriteBytes(f / "keep.txt", "mine");
                },
                true}),
    [](const ::testing::TestParamInfo<BadFile>& tc) { return std::string(tc.param.name); });

// Stores of ours that SQLite's quick check passes but its full check does not: the table was
// made with another key order or key, then given our definition behind SQLite's back.
struct QuietlyDamaged {
  const char* name;
  const char* primaryKey;  // the key the rows were stored under
  const char* before;      // SQL run before the definition is swapped
  const char* after;       // and after, with ours in force
  float wallet;            // what the store must give for "gameCoins"
};

// Text inside an SQL string literal: quotes doubled.
std::string SqlQuoted(const std::string& text) {
  std::string out;
  // The definition quoted this way contains 'int', which becomes ''int'' and so does not end the
  // literal around it.
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out;
}

class SqliteSettingsQuietDamageTest : public SqliteSettingsTest,
                                      public ::testing::WithParamInterface<QuietlyDamaged> {};

TEST_P(SqliteSettingsQuietDamageTest, IsSetAsideAndEveryReadableValueKept) {
  const QuietlyDamaged& c = GetParam();
  const std::string ours =
      "CREATE TABLE settings( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
      "('int', 'float', 'text')), value) WITHOUT ROWID";
  // Rows are first laid out under the case's own key, then the definition text in sqlite_master is
  // swapped without rewriting them. The UPDATE needs no WHERE clause because this table is the
  // sole entry: a WITHOUT ROWID table has no separate entry for its primary key.
  const std::string sql =
      std::string("CREATE TABLE settings( key TEXT NOT NULL, kind TEXT NOT NULL, value, PRIMARY KEY") +
      c.primaryKey + ") WITHOUT ROWID;"
      "PRAGMA application_id = " + std::to_string(SqliteSettings::kApplicationId) + ";"
      "PRAGMA user_version = 1;"
      "INSERT INTO settings VALUES('defaultCoins', 'int', 5), ('gameCoins', 'float', 123.5),"
      " ('LastButtonOpen', 'text', '637999999000000000');" + c.before +
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = '" + SqlQuoted(ours) + "';"
      "PRAGMA writable_schema = OFF;";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  // The first connection had already parsed the old definition, so a new one is needed for c.after
  // to run under the swapped text.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);  // the swapped definition in force
  ASSERT_EQ(sqlite3_exec(db, c.after, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  // Taken after the last edit, so it is exactly what the store finds and must set aside unchanged.
  const std::string original = ReadBytes(file);

  {
    SqliteSettings s(file);
    ASSERT_FALSE(s.setAside().empty()) << "kept in use";
    EXPECT_EQ(ReadBytes(s.setAside()), original);
    EXPECT_TRUE(s.persistent());
    // The -1 default tells a lost wallet from a wrong one: neither case expects a negative value.
    EXPECT_EQ(s.GetFloat("gameCoins", -1.0f), c.wallet);
    EXPECT_EQ(s.GetInt("defaultCoins"), 5);
    EXPECT_EQ(s.GetString("LastButtonOpen"), "637999999000000000");
    // Replacing a carried-over value and reading it back after a reopen shows that the rebuilt
    // store finds and updates its rows, which the damaged one could not be relied on to do.
    s.SetString("LastButtonOpen", "42");
  }
  SqliteSettings s(file);
  EXPECT_TRUE(s.setAside().empty());
  EXPECT_EQ(s.GetFloat("gameCoins", -1.0f), c.wallet);
  EXPECT_EQ(s.GetInt("defaultCoins"), 5);
  EXPECT_EQ(s.GetString("LastButtonOpen"), "42");
}

// In the first case (key, kind) lets 'gameCoins' be stored as both float and text, which a key of
// one column forbids. In the second the rows lie as gameCoins, defaultCoins, LastButtonOpen. A
// search expecting ascending order meets defaultCoins, goes right, passes LastButtonOpen and ends
// there, so 80.25 is added as a second gameCoins row while 123.5 stays at the front.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteSettingsQuietDamageTest,
    ::testing::Values(
        // The same key twice, once unreadable as a wallet: the row a lookup finds is the wallet.
        QuietlyDamaged{"KeyStoredTwice", "(key, kind)",
                       "INSERT INTO settings VALUES('gameCoins', 'text', 'stale');", "", 123.5f},
        // Rows in descending order: lookups miss, so the next write of a key adds a second row.
        QuietlyDamaged{"KeysOutOfOrder", "(key DESC)", "",
                       "INSERT OR REPLACE INTO settings VALUES('gameCoins', 'float', 80.25);", 80.25f}),
    [](const ::testing::TestParamInfo<QuietlyDamaged>& tc) { return std::string(tc.param.name); });

// UTC to the second: time 0 gives 19700101T000000Z, 16 characters and well within the buffer. The
// collision test depends on this matching the stamp in the store's own names.
std::string Stamp(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

TEST_F(SqliteSettingsTest, SetAsideNeverReplacesAnEarlierOne) {
  // Occupy the names this second and the next would get.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> taken;
  // Two seconds are covered because the clock may tick over between reading it and opening the
  // store.
  for (std::time_t t : {now, now + 1}) {
    taken.push_back(dir / ("settings.db.corrupt-" + Stamp(t)));
    WriteBytes(taken.back(), "earlier " + Stamp(t));
  }
  WriteBytes(file, "junk");
  SqliteSettings s(file);
  ASSERT_FALSE(s.setAside().empty());
  for (const auto& p : taken) {
    EXPECT_NE(s.setAside(), p);
    // The contents are checked as well as the names, since an earlier file could be overwritten
    // while the new one went elsewhere.
    EXPECT_EQ(ReadBytes(p).rfind("earlier ", 0), 0u);
  }
  EXPECT_EQ(ReadBytes(s.setAside()), "junk");
}

TEST_F(SqliteSettingsTest, JournalWithoutDatabaseIsMovedAsideNotReplayed) {
  MakeStore(5);
  {
    // Leave a journal full of committed frames, then lose the database beside it.
    SqliteSettings s(file);
    s.SetFloat("gameCoins", 99.0f);
    // Copied while the store is open, because closing it would move the frames into the database
    // and normally delete the journal.
    fs::copy_file(file.string() + "-wal", dir / "saved-wal");
  }
  fs::remove(file);
  // The pair is now a journal holding a committed wallet of 99 and no database. Neither 99 nor the
  // earlier 25 may show up in the new store.
  fs::copy_file(dir / "saved-wal", file.string() + "-wal");
  SqliteSettings s(file);
  EXPECT_TRUE(s.persistent());
  EXPECT_FALSE(s.HasKey("gameCoins"));
  EXPECT_TRUE(eng::Debug::Contains("-wal"));
  s.SetInt("x", 1);
  // A second open proves that the new database is sound and that the old journal did not come back
  // to spoil it.
  SqliteSettings again(file);
  EXPECT_TRUE(again.setAside().empty());
  EXPECT_EQ(again.GetInt("x"), 1);
}

// Runs `body` in a child process that file permissions bind (root drops to nobody); the child's
// exit status is the body's. -1 when no such process can be had.
int RunUnprivileged(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The group must change first, because a process that has given up root may no longer change
    // it. Status 100 reports a failed drop, so a body must not return 100 itself.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    setenv("TMPDIR", "/tmp", 1);
    _exit(body());
  }
  int status = 0;
  // A child killed by a signal has no exit status of its own and counts as -1, the same as one
  // that could not be had.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

// On a read-only medium (or directory) the store shows what it holds — the last writes of a
// crashed session in its journal too — and says it will not be kept.
TEST_F(SqliteSettingsTest, ReadOnlyStoreShowsWhatItHolds) {
  for (const bool crashed : {true, false}) {
    SCOPED_TRACE(crashed ? "journal left by a crash" : "closed in good order");
    // The previous round left the directory at 0555, where an ordinary user could not delete the
    // old files.
    fs::permissions(dir, fs::perms(0700));
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    MakeStore(3);
    float wallet = 25.0f;
    if (crashed) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        auto* s = new SqliteSettings(file);  // dies open: the journal stays
        s->SetFloat("gameCoins", 77.25f);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      // Without a journal this round would test the same thing as the other, so its presence is
      // required before going on.
      ASSERT_TRUE(fs::exists(file.string() + "-wal"));
      wallet = 77.25f;
    }
    for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms(0444));
    // With the directory at 0555 no new file can be made in it either, so the store cannot create
    // a journal or a replacement database.
    fs::permissions(dir, fs::perms(0555));
    // The body runs in a child, where a failed EXPECT would not reach the parent's results.
    // Failures are therefore printed to stderr and counted, and the count comes back as the exit
    // status.
    const int result = RunUnprivileged([&] {
      SqliteSettings s(file);
      int fails = 0;
      auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "failed: %s\n", what), ++fails;
      };
      check(s.GetFloat("gameCoins") == wallet, "the last wallet is shown");
      check(s.GetString("key1") == std::string(200, 'b'), "the file's values are shown");
      check(!s.persistent(), "not persistent");
      check(s.setAside().empty(), "nothing set aside");
      check(s.notKeptReason().find("progress will not be kept") != std::string::npos, "says so");
      check(eng::Debug::Contains("progress will not be kept"), "logs it");
      // A write to a store that cannot keep it must still be seen by later reads in the same
      // session.
      s.SetFloat("gameCoins", 1.0f);
      check(s.GetFloat("gameCoins") == 1.0f, "plays on in memory");
      return fails;
    });
    // Write permission returns before the skip below leaves the test, or TearDown could not empty
    // the directory.
    fs::permissions(dir, fs::perms(0700));
    if (result < 0) GTEST_SKIP() << "no unprivileged process to be had";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(AsideFiles(dir).size(), 0u);
  }
}

TEST_F(SqliteSettingsTest, AStoreHeldByAnotherProgramIsNeverTakenForADamagedOne) {
  // valuesShown says whether the store can still read the file beside this holder. In both cases
  // it must report itself as not persistent and leave the file where it is.
  struct Holder {
    const char* name;
    const char* sql;
    bool valuesShown;
  };
  const Holder holders[] = {
      {"a reader", "SELECT count(*) FROM settings", true},
      {"a writer", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM settings", false},
  };
  MakeStore(3);
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.name);
    eng::Debug::Clear();
    testing_support::HeldInChild holder([&] {
      // The connection is deliberately not closed when the lambda returns, so its hold on the file
      // lasts until the child ends.
      sqlite3* db = nullptr;
      return sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
             sqlite3_exec(db, h.sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    ASSERT_TRUE(holder.held());
    {
      SqliteSettings s(file);
      EXPECT_TRUE(s.setAside().empty());
      EXPECT_FALSE(s.persistent());
      EXPECT_TRUE(eng::Debug::Contains("in use by another program"));
      if (h.valuesShown) {
        EXPECT_EQ(s.GetFloat("gameCoins"), 25.0f);
      }
    }
    ASSERT_TRUE(holder.Release());
    // With the holder gone the same file must open normally. The writer's DELETE was never
    // committed, so the wallet of 25 and key2 are both still there.
    SqliteSettings s(file);
    EXPECT_TRUE(s.setAside().empty());
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.GetFloat("gameCoins"), 25.0f);
    EXPECT_EQ(s.GetString("key2"), std::string(200, 'c'));
  }
  EXPECT_EQ(AsideFiles(dir).size(), 0u);
}

// Each process makes and probes the store under names of its own; what one that died left
// behind goes, what a live one is working on stays.
TEST_F(SqliteSettingsTest, TemporariesOfProcessesThatDiedAreRemoved) {
  // A child that has exited and been waited for leaves a process number that no longer belongs to
  // a running process.
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  int status = 0;
  ASSERT_EQ(waitpid(dead, &status, 0), dead);
  // The tag is the process number and a counter: for process 4321 the names end in "-4321-1". The
  // live tag uses the parent process, which is running during the test.
  const std::string deadTag = "-" + std::to_string(dead) + "-1";
  const std::string liveTag = "-" + std::to_string(getppid()) + "-1";
  const fs::path left[] = {dir / ("settings.db.new" + deadTag), dir / ("settings.db.new" + deadTag + "-journal"),
                           dir / ("settings.db.probe" + deadTag + "-wal")};
  // These must all survive: one belongs to a live process, one merely starts like a temporary but
  // carries no tag, and one belongs to a different database.
  const fs::path working[] = {dir / ("settings.db.new" + liveTag), dir / "settings.db.newer", dir / "other.db.new-1-1"};
  for (const auto& p : left) WriteBytes(p, "left");
  for (const auto& p : working) WriteBytes(p, "working");
  SqliteSettings s(file);
  EXPECT_TRUE(s.persistent());
  for (const auto& p : left) EXPECT_FALSE(fs::exists(p)) << p;
  for (const auto& p : working) EXPECT_EQ(ReadBytes(p), "working") << p;
}

TEST_F(SqliteSettingsTest, UnusableLocationKeepsValuesForTheSessionOnly) {
  WriteBytes(dir / "plain", "a file, not a directory");
  // A path below a regular file cannot be created even by root, whereas a permission bit would not
  // stop root.
  SqliteSettings s(dir / "plain" / SqliteSettings::kFileName);
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(eng::Debug::Contains("will not be kept"));
  s.SetInt("defaultCoins", 3);
  // With no file behind the store, Save has nowhere to write and must not lose the value held in
  // memory.
  s.Save();
  EXPECT_EQ(s.GetInt("defaultCoins"), 3);

  auto memoryOnly = SqliteSettings::OpenIn({});
  EXPECT_FALSE(memoryOnly->persistent());
  memoryOnly->SetString("k", "v");
  EXPECT_EQ(memoryOnly->GetString("k"), "v");
}

TEST_F(SqliteSettingsTest, OpenInUsesTheStoreFileOfTheDirectory) {
  // The returned pointer is a temporary, so the store is released at the end of the statement and
  // the value must then be found in the file.
  SqliteSettings::OpenIn(dir)->SetInt("a", 1);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(SqliteSettings(file).GetInt("a"), 1);
}

}  // namespace
