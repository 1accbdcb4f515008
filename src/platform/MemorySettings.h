#pragma once
// A settings store that lives in memory only: the default of a World, and handy in tests.
#include <map>
#include <variant>

#include "platform/Settings.h"

namespace eng {

class MemorySettings : public Settings {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  int32_t GetInt(const std::string& key, int32_t def) const override;
  float GetFloat(const std::string& key, float def) const override;
  std::string GetString(const std::string& key, const std::string& def) const override;
  void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void Save() override { ++saves; }
  int saves = 0;

 private:
  std::map<std::string, std::variant<int32_t, float, std::string>> values_;
};

}  // namespace eng
