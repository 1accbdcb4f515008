#pragma once
// The persistent key-value settings store: typed values, a presence test, an explicit save.
// Every Set is committed at once; Save makes the writes durable on disk.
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
};

}  // namespace eng
