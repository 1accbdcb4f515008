/*
 * Keeps five running figures in the settings store as text: Add has Load parse the keys into a
 * PlayTotals, adds the finished game to it, and has Store write all five back.
 */
#include "keno/LifetimeStats.h"

#include <charconv>

#include "platform/DebugLog.h"
#include "platform/Settings.h"

namespace {

int64_t Read(const eng::Settings& s, const char* key, std::string* problem) {
  if (!s.HasKey(key)) return 0;
  const std::string text = s.GetString(key, "");
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The text must parse to its last character: "12abc" stops at the a and is refused, as are a
  // negative number and one too large for int64.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0) {
    if (problem) {
      if (!problem->empty()) *problem += "; ";
      *problem += std::string("stored \"") + key + "\" is not a whole number (\"" + text.substr(0, 40) +
                  "\"); it counts from 0";
    }
    return 0;
  }
  return v;
}

}  // namespace

keno::PlayTotals LifetimeStats::Load(const eng::Settings& s, std::string* problem) {
  keno::PlayTotals t;
  t.games = Read(s, kGamesKey, problem);
  t.stakedCents = Read(s, kStakedKey, problem);
  t.wonCents = Read(s, kWonKey, problem);
  t.biggestWinCents = Read(s, kBiggestKey, problem);
  t.freeGames = Read(s, kFreeGamesKey, problem);
  return t;
}

void LifetimeStats::Store(eng::Settings& s, const keno::PlayTotals& t) {
  eng::SettingsBatch batch(s);
  s.SetString(kGamesKey, std::to_string(t.games));
  s.SetString(kStakedKey, std::to_string(t.stakedCents));
  s.SetString(kWonKey, std::to_string(t.wonCents));
  s.SetString(kBiggestKey, std::to_string(t.biggestWinCents));
  s.SetString(kFreeGamesKey, std::to_string(t.freeGames));
}

void LifetimeStats::Add(eng::Settings& s, const keno::FinishedGame& game) {
  std::string problem;
  keno::PlayTotals t = Load(s, &problem);
  // Store below replaces damaged text with a figure counted from 0, so this log line is the last
  // record of what the text was.
  if (!problem.empty()) eng::Debug::LogError("keno: " + problem);
  t.Add(game);
  Store(s, t);
}
