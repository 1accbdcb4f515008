#pragma once
// The persistent key-value settings store: typed values, a presence test, an explicit save.
// Every Set is committed at once; Save makes the writes durable on disk. Changes that only make
// sense together (money moved from one key to another) go in one batch.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Save() = 0;
  // Sets and deletes made between these are committed together when the outermost batch ends:
  // a crash keeps all of them or none. A store that commits nothing to disk needs neither.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
};

// A batch for the scope it lives in.
class SettingsBatch {
 public:
  explicit SettingsBatch(Settings& settings) : settings_(settings) { settings_.BeginBatch(); }
  ~SettingsBatch() { settings_.EndBatch(); }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

 private:
  Settings& settings_;
};

}  // namespace eng
