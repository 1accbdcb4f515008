/*
 * Collects log lines in one process-wide buffer, optionally copying them to standard error. The
 * three log levels differ only in their prefix and meet in Write, which also limits the buffer.
 * Nothing here locks, so callers on several threads must synchronise.
 */
#include "platform/DebugLog.h"

#include <cstdio>

namespace eng {

namespace {
struct LogState {
  std::vector<std::string> lines;
  bool echo = false;
};
LogState& State() {
  static LogState s;
  return s;
}
// Bounded so a long unattended run cannot grow without end.
constexpr size_t kMaxLines = 20000;

void Write(std::string line) {
  auto& s = State();
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  // Dropping half at once keeps the costly front erase rare: at 20000 lines the oldest 10000 go.
  if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
  s.lines.push_back(std::move(line));
}
}  // namespace

void Debug::Log(const std::string& line) { Write(line); }
void Debug::LogWarning(const std::string& line) { Write("warning: " + line); }
void Debug::LogError(const std::string& line) { Write("error: " + line); }

std::vector<std::string> Debug::Drain() {
  std::vector<std::string> out;
  out.swap(State().lines);
  return out;
}

const std::vector<std::string>& Debug::Lines() { return State().lines; }

bool Debug::Contains(const std::string& fragment) {
  for (const auto& l : State().lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void Debug::Clear() { State().lines.clear(); }
void Debug::EchoToStderr(bool on) { State().echo = on; }

}  // namespace eng
