/*
 * Writes a run of owed free games to the settings store and reads it back only if the fields pass
 * their checks. The key for the games left doubles as the sign that a record exists: Stored looks
 * at it alone, Store writes it last and Clear deletes it first. Load gives up at the first bad
 * field, so a record is used whole or not at all. StoreDraw, StorePot and StorePotPaid each
 * rewrite one key and leave the others as they are.
 */
#include "keno/SavedFreeGames.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/Settings.h"

namespace {

constexpr int32_t kMaxBet = 10;
constexpr int32_t kCoinValues = 16;
constexpr int32_t kNumbers = 80;
constexpr size_t kBalls = 20;

// from_chars stops at the first character it can't use and still reports success, so the end
// pointer is compared to refuse text such as "12 ".
bool ReadInt64(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Distinct numbers 1..80 separated by single commas; empty text is an empty list.
bool ReadNumbers(const std::string& text, std::vector<int32_t>& out) {
  out.clear();
  if (text.empty()) return true;
  size_t at = 0;
  for (;;) {
    // Without a further comma find gives npos, which min turns into the end of the text. In
    // "5,17,3" the pieces end at 1, 4 and 6; a trailing comma leaves an empty piece, which
    // from_chars refuses.
    const size_t comma = std::min(text.find(',', at), text.size());
    int32_t n = 0;
    const auto res = std::from_chars(text.data() + at, text.data() + comma, n);
    if (res.ec != std::errc() || res.ptr != text.data() + comma || n < 1 || n > kNumbers) return false;
    if (std::find(out.begin(), out.end(), n) != out.end()) return false;
    out.push_back(n);
    if (comma == text.size()) return true;
    at = comma + 1;
  }
}

// An int key of the int type: GetInt answers its default for a value of another type.
bool ReadInt(const eng::Settings& s, const char* key, int32_t& out) {
  // A value of another type gives back 0 and then 1, and the mismatch exposes it; an int gives the
  // same answer twice.
  if (!s.HasKey(key) || s.GetInt(key, 0) != s.GetInt(key, 1)) return false;
  out = s.GetInt(key);
  return true;
}

}  // namespace

bool SavedFreeGames::Stored(const eng::Settings& s) { return s.HasKey(kLeftKey); }

std::optional<SavedFreeGames> SavedFreeGames::Load(const eng::Settings& s, std::string* problem) {
  if (!Stored(s)) return std::nullopt;
  auto fail = [&](const std::string& why) -> std::optional<SavedFreeGames> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  SavedFreeGames g;
  if (!ReadInt(s, kLeftKey, g.left) || g.left < 1) return fail(std::string(kLeftKey) + " is not a count of games");
  // Far above any pot play can collect, and still safe to double.
  constexpr int64_t kMaxPot = std::numeric_limits<int64_t>::max() / 4;
  if (!ReadInt64(s.GetString(kPotKey), g.potCredits) || g.potCredits < 0 || g.potCredits > kMaxPot)
    return fail(std::string(kPotKey) + " is not a count of credits");
  if (!ReadNumbers(s.GetString(kMarksKey), g.marks) || g.marks.size() < 2 || g.marks.size() > 10)
    return fail(std::string(kMarksKey) + " is not a ticket of 2 to 10 numbers");
  if (!ReadInt(s, kBetKey, g.bet) || g.bet < 1 || g.bet > kMaxBet) return fail(std::string(kBetKey) + " is not a bet");
  if (!ReadInt(s, kCoinIndexKey, g.coinIndex) || g.coinIndex < 0 || g.coinIndex >= kCoinValues)
    return fail(std::string(kCoinIndexKey) + " is not a coin value");
  if (!ReadNumbers(s.GetString(kDrawKey), g.draw) || !(g.draw.empty() || g.draw.size() == kBalls))
    return fail(std::string(kDrawKey) + " is not a draw of 20 numbers");
  // This key may be absent, which leaves potPaidCents at 0; its value is checked only when the key
  // is there.
  if (s.HasKey(kPotPaidKey) && (!ReadInt64(s.GetString(kPotPaidKey), g.potPaidCents) || g.potPaidCents < 0))
    return fail(std::string(kPotPaidKey) + " is not a sum of cents");
  return g;
}

void SavedFreeGames::Store(eng::Settings& s) const {
  s.SetString(kPotKey, std::to_string(potCredits));
  s.SetString(kMarksKey, NumbersText(marks));
  s.SetInt(kBetKey, bet);
  s.SetInt(kCoinIndexKey, coinIndex);
  // Deletes the key so that a draw from an earlier record can't be replayed with this one.
  if (draw.empty()) s.DeleteKey(kDrawKey);
  else s.SetString(kDrawKey, NumbersText(draw));
  if (potPaidCents <= 0) s.DeleteKey(kPotPaidKey);
  else StorePotPaid(s, potPaidCents);
  s.SetInt(kLeftKey, left);
}

void SavedFreeGames::StoreDraw(eng::Settings& s, const std::vector<int32_t>& draw) {
  s.SetString(kDrawKey, NumbersText(draw));
}

void SavedFreeGames::StorePot(eng::Settings& s, int64_t potCredits) { s.SetString(kPotKey, std::to_string(potCredits)); }

void SavedFreeGames::StorePotPaid(eng::Settings& s, int64_t cents) { s.SetString(kPotPaidKey, std::to_string(cents)); }

void SavedFreeGames::Clear(eng::Settings& s) {
  for (const char* key : {kLeftKey, kPotKey, kMarksKey, kBetKey, kCoinIndexKey, kDrawKey, kPotPaidKey})
    s.DeleteKey(key);
}

std::string SavedFreeGames::NumbersText(const std::vector<int32_t>& numbers) {
  std::string out;
  for (int32_t n : numbers) {
    if (!out.empty()) out += ',';
    out += std::to_string(n);
  }
  return out;
}
