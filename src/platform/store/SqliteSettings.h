#pragma once
// The settings store kept in one SQLite file ("settings.db" in the data directory). One per game,
// owned by the World; used on the frame thread only.
//
// Typed values: each key keeps the type it was last set with. A getter of another type reads the
// key as absent and returns its default (GetInt of a key set with SetFloat gives the default);
// HasKey is true whatever the type. Floats come back exactly as stored, infinities and NaN
// included: the caller decides what to make of them.
//
// Durability: every Set and DeleteKey is its own committed transaction (WAL journal,
// synchronous=NORMAL), so a crash of the game never loses a completed change; a power cut may
// lose the last few. A batch is one transaction: its writes reach the file (and the crash test's
// kill switch hears of them) when it commits. Save checkpoints the journal into the file with a
// full sync, after which everything so far is on disk.
//
// A file found at open that is not a readable store of ours (not SQLite, corrupt — keys out of
// order or stored twice included —, truncated, another program's database, a directory...) is
// never overwritten or deleted: it is renamed to
// "settings.db.corrupt-<UTC time>" (another free name if that one is taken), the game starts
// in a new file with the values a damaged store of ours still gave up (defaults for the rest),
// and the debug log names both files. A store that reads but takes no writes (read-only) or
// that another program holds is left alone: its values are served, and not kept. Reads are
// served from a copy loaded at open; writes go to the copy and the file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteSettings : public Settings {
 public:
  static constexpr const char* kFileName = "settings.db";
  // Marks our files so another program's SQLite database is not taken for a store ("KENO").
  static constexpr int32_t kApplicationId = 0x4B454E4F;
  static constexpr int32_t kSchemaVersion = 1;

  // Opens `file`, or creates it. Never fails: when no file can be used, values live in memory
  // only for this run (persistent() is false) and the debug log says why.
  explicit SqliteSettings(std::filesystem::path file);
  // The store in a data directory (see ResolveDataDir); an empty path gives a memory-only store.
  static std::unique_ptr<SqliteSettings> OpenIn(const std::filesystem::path& dataDir);
  ~SqliteSettings() override;
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  bool HasKey(const std::string& key) const override;
  int32_t GetInt(const std::string& key, int32_t def = 0) const override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void Save() override;
  // One SQLite transaction for the outermost batch; a Save asked for inside it runs at its end.
  void BeginBatch() override;
  void EndBatch() override;

  // True when values are kept in a file.
  bool persistent() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }
  // Where an unusable file found at open was moved; empty when there was none.
  const std::filesystem::path& setAside() const { return setAside_; }
  // Why values are not kept, when they are not (a line also in the debug log); else empty.
  const std::string& notKeptReason() const { return notKept_; }
  // Something to hold until the file is closed (the data directory's lock).
  void HoldWhileOpen(std::shared_ptr<const void> held) { held_ = std::move(held); }

  // For the tables kept beside the settings (SqliteGameHistory): the writing connection, null
  // when values are not kept, and the kill switch's notice of one of their writes.
  sqlite3* connection() const { return db_; }
  void NoteWritten(const std::string& what) { Written(what); }

 private:
  using Value = std::variant<int32_t, float, std::string>;

  // Empty when `file` is a store of ours, whose values then fill `values_`; else what is wrong.
  // `inUse` is set when another program holds the file, which is then no sign of damage.
  std::string ReadExisting(bool& inUse);
  // The value of a row from its kind and value columns; false when they do not go together.
  static bool DecodeRow(sqlite3_stmt* st, int kindCol, int valueCol, Value& out);
  // Logs why values are not kept this session.
  void NotKept(const std::string& why);
  // Makes a new, empty store file in place of a missing one.
  bool CreateStoreFile();
  // `errorCode`, when given, receives SQLite's code of a failure.
  bool OpenForWriting(bool create, int* errorCode = nullptr);
  void Write(const std::string& key, const Value& value);
  // Tells the crash test's kill switch that a write reached the file (a batch's, when it commits).
  void Written(const std::string& what);
  void Close();

  std::filesystem::path path_;
  std::filesystem::path setAside_;
  std::string notKept_;
  std::shared_ptr<const void> held_;  // let go after Close, in the destructor
  std::map<std::string, Value> values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  bool writeFailing_ = false;
  bool syncDirOnSave_ = false;
  int batchDepth_ = 0;
  bool batchOpen_ = false;  // a transaction is open in the file
  bool batchFailing_ = false;
  std::vector<std::string> batchWrites_;  // what the open batch wrote, told once it commits
  bool saveAfterBatch_ = false;
};

}  // namespace eng
