/*
 * Typed reads from the in-memory map: a value comes back only under the type it was last stored
 * with, so a key set by SetInt and read by GetFloat yields the caller's default, without
 * conversion.
 */
#include "platform/MemorySettings.h"

namespace eng {

int32_t MemorySettings::GetInt(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float MemorySettings::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string MemorySettings::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

}  // namespace eng
