/*
 * Stores finished games as rows of a history table on the connection that SqliteSettings owns, and
 * falls back to a list in memory when that can't be used. Record prepares the table and statements
 * on first use, inserts the game and trims old rows. Latest and ForEach share Query, which turns
 * rows back into records. InFile decides for reads and writes alike which of the two places is
 * used.
 */
#include "platform/store/SqliteGameHistory.h"

#include <sqlite3.h>

#include <sstream>

#include "platform/DebugLog.h"
#include "platform/store/SqliteSettings.h"

namespace eng {

namespace {

// {3, 17, 40} becomes "3 17 40" and an empty list becomes an empty string; ParseNumbers reverses
// both.
std::string Numbers(const std::vector<int32_t>& v) {
  std::string s;
  for (int32_t n : v) s += (s.empty() ? "" : " ") + std::to_string(n);
  return s;
}

// A NULL column gives an empty list, and reading stops at the first text that isn't a number.
std::vector<int32_t> ParseNumbers(const unsigned char* text) {
  std::vector<int32_t> out;
  if (!text) return out;
  std::istringstream in(reinterpret_cast<const char*>(text));
  int32_t n;
  while (in >> n) out.push_back(n);
  return out;
}

// Query reads these columns by position, so a change of order here needs the same change there.
constexpr const char* kColumns =
    "SELECT id, time, marks, bet, coin_cents, draw, hits, win_cents, free_game, must_win FROM history";

}  // namespace

SqliteGameHistory::SqliteGameHistory(SqliteSettings& store) : store_(store) {}

// Finalizing a null statement does nothing, so this also works if Prepare never ran. The
// statements belong to the store's connection and must be finalized before it closes.
SqliteGameHistory::~SqliteGameHistory() {
  sqlite3_finalize(insert_);
  sqlite3_finalize(trim_);
}

bool SqliteGameHistory::InFile() const { return !inMemory_ && store_.connection() != nullptr; }

// Runs its SQL until it has succeeded once. Call it only when InFile is true, as it uses the
// connection unchecked.
bool SqliteGameHistory::Prepare() {
  if (prepared_) return true;
  sqlite3* db = store_.connection();
  // "CREATE TABLE " is 13 characters long, so the words land just before the table name; kTableSql
  // has to begin exactly that way.
  const std::string create = std::string(kTableSql).insert(13, "IF NOT EXISTS ");
  bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db,
                               "INSERT INTO history(time, marks, bet, coin_cents, draw, hits, win_cents,"
                               " free_game, must_win) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                               -1, &insert_, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "DELETE FROM history WHERE id <= ?1", -1, &trim_, nullptr) == SQLITE_OK;
  if (!ok) {
    Debug::LogError(std::string("history: the store cannot keep games (") + sqlite3_errmsg(db) +
                    "); they are kept for this session only");
    // Switches InFile to false, so later reads look in memory_, where the games now go.
    inMemory_ = true;
  }
  prepared_ = ok;
  return ok;
}

void SqliteGameHistory::Record(const GameRecord& r) {
  if (!InFile() || !Prepare()) {
    memory_.Record(r);
    return;
  }
  sqlite3_stmt* st = insert_;
  sqlite3_reset(st);
  // SQLITE_STATIC makes SQLite use these buffers without copying, so both strings must live until
  // the step is done.
  const std::string marks = Numbers(r.marks), draw = Numbers(r.draw);
  sqlite3_bind_int64(st, 1, int64_t(r.timeTicks));
  sqlite3_bind_text(st, 2, marks.data(), int(marks.size()), SQLITE_STATIC);
  sqlite3_bind_int64(st, 3, r.bet);
  sqlite3_bind_int64(st, 4, r.coinCents);
  sqlite3_bind_text(st, 5, draw.data(), int(draw.size()), SQLITE_STATIC);
  sqlite3_bind_int64(st, 6, r.hits);
  sqlite3_bind_int64(st, 7, r.winCents);
  sqlite3_bind_int(st, 8, r.freeGame ? 1 : 0);
  sqlite3_bind_int(st, 9, r.mustWin ? 1 : 0);
  int rc = sqlite3_step(st);
  // Drops the pointers to the local strings before they go out of scope.
  sqlite3_clear_bindings(st);
  sqlite3_reset(st);
  if (rc == SQLITE_DONE) {
    // Row ids grow by one while the newest row stays: everything kKept below it goes.
    sqlite3_reset(trim_);
    // If kKept were 100, inserting row 250 would delete ids up to 150 and leave 151 to 250. Until
    // there are more than kKept rows the bound is zero or less and nothing goes.
    sqlite3_bind_int64(trim_, 1, sqlite3_last_insert_rowid(store_.connection()) - int64_t(kKept));
    // Reuses rc, so a failed trim is reported like a failed insert.
    rc = sqlite3_step(trim_);
    sqlite3_reset(trim_);
  }
  store_.NoteWritten("history");
  if (rc != SQLITE_DONE && !failing_)
    Debug::LogError(std::string("history: recording a game failed: ") + sqlite3_errmsg(store_.connection()));
  // Remembers the state so that a run of failures is logged once; a success allows the next
  // failure to be logged again.
  failing_ = rc != SQLITE_DONE;
}

// `sql` must select the columns of kColumns in that order.
void SqliteGameHistory::Query(const std::string& sql, const std::function<void(const GameRecord&)>& visit) const {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(store_.connection(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return;  // no table yet: no games
  }
  // One record is reused for all rows, so a visitor must copy what it wants to keep.
  GameRecord r;
  while (sqlite3_step(st) == SQLITE_ROW) {
    r.id = sqlite3_column_int64(st, 0);
    r.timeTicks = uint64_t(sqlite3_column_int64(st, 1));
    r.marks = ParseNumbers(sqlite3_column_text(st, 2));
    r.bet = int32_t(sqlite3_column_int64(st, 3));
    r.coinCents = sqlite3_column_int64(st, 4);
    r.draw = ParseNumbers(sqlite3_column_text(st, 5));
    r.hits = int32_t(sqlite3_column_int64(st, 6));
    r.winCents = sqlite3_column_int64(st, 7);
    r.freeGame = sqlite3_column_int(st, 8) != 0;
    r.mustWin = sqlite3_column_int(st, 9) != 0;
    visit(r);
  }
  sqlite3_finalize(st);
}

// Without a table the prepare fails and the count stays 0.
size_t SqliteGameHistory::Count() const {
  if (!InFile()) return memory_.Count();
  size_t n = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(store_.connection(), "SELECT count(*) FROM history", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = size_t(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return n;
}

// Newest first, by row id and not by the recorded time, so a changed clock doesn't reorder games.
std::vector<GameRecord> SqliteGameHistory::Latest(size_t n) const {
  if (!InFile()) return memory_.Latest(n);
  std::vector<GameRecord> out;
  Query(std::string(kColumns) + " ORDER BY id DESC LIMIT " + std::to_string(n),
        [&](const GameRecord& r) { out.push_back(r); });
  return out;
}

// Oldest first, the opposite of Latest, handing over one row at a time without building a list.
void SqliteGameHistory::ForEach(const std::function<void(const GameRecord&)>& visit) const {
  if (!InFile()) return memory_.ForEach(visit);
  Query(std::string(kColumns) + " ORDER BY id", visit);
}

}  // namespace eng
