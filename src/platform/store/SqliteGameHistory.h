#pragma once
// The game history in a table of the settings store's file, written on the store's connection:
// a game recorded inside a settings batch commits with the batch. A store that keeps nothing
// (memory only, read-only, in use elsewhere) keeps the history in memory for the session.
#include <cstdint>
#include <string>

#include "platform/GameHistory.h"

struct sqlite3_stmt;

namespace eng {

class SqliteSettings;

class SqliteGameHistory : public GameHistory {
 public:
  // Exactly as SQLite keeps it: the store checks its file's tables against it.
  static constexpr const char* kTableSql =
      "CREATE TABLE history( id INTEGER PRIMARY KEY, time INTEGER NOT NULL, marks TEXT NOT NULL,"
      " bet INTEGER NOT NULL, coin_cents INTEGER NOT NULL, draw TEXT NOT NULL, hits INTEGER NOT NULL,"
      " win_cents INTEGER NOT NULL, free_game INTEGER NOT NULL, must_win INTEGER NOT NULL)";

  // `store` must outlive the history.
  explicit SqliteGameHistory(SqliteSettings& store);
  ~SqliteGameHistory() override;
  SqliteGameHistory(const SqliteGameHistory&) = delete;
  SqliteGameHistory& operator=(const SqliteGameHistory&) = delete;

  void Record(const GameRecord& record) override;
  size_t Count() const override;
  std::vector<GameRecord> Latest(size_t n) const override;
  void ForEach(const std::function<void(const GameRecord&)>& visit) const override;

 private:
  // The table made when missing and the writing statements ready; false when the file cannot
  // take them (the history then lives in memory).
  bool Prepare();
  void Query(const std::string& sql, const std::function<void(const GameRecord&)>& visit) const;
  bool InFile() const;

  SqliteSettings& store_;
  MemoryGameHistory memory_;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* trim_ = nullptr;
  bool prepared_ = false;
  bool inMemory_ = false;
  bool failing_ = false;
};

}  // namespace eng
