/*
 * Counts store writes and, when armed by the environment, traces each one and ends the process at
 * the chosen count. StoreWritten does the work; the setting is read once, at the first write.
 */
#include "platform/store/KillSwitch.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

struct Switch {
  bool armed = false;
  unsigned long long killAt = 0;  // 0: count only
  unsigned long long writes = 0;
};

unsigned long long allWrites = 0;

Switch& State() {
  static Switch state = [] {
    Switch s;
    const char* v = std::getenv("KENO_KILL_AFTER_WRITES");
    if (!v) return s;
    const char* end = v + std::strlen(v);
    auto res = std::from_chars(v, end, s.killAt);
    // The whole value must be a number: "12x" stops before the end and leaves the switch unarmed.
    if (res.ec != std::errc() || res.ptr != end) {
      std::fprintf(stderr, "KENO_KILL_AFTER_WRITES wants a whole number, got '%s'; ignored\n", v);
      return s;
    }
    s.armed = true;
    return s;
  }();
  return state;
}

}  // namespace

unsigned long long StoreWrites() { return allWrites; }

void StoreWritten(const std::string& file, const std::string& what) {
  ++allWrites;
  Switch& s = State();
  if (!s.armed) return;
  ++s.writes;
  // Unbuffered, so the line is out before the kill.
  std::fprintf(stderr, "store write %llu: %s %s\n", s.writes, file.c_str(), what.c_str());
  // writes is at least 1 here, so a killAt of 0 never matches.
  if (s.writes == s.killAt) {
#ifdef SIGKILL
    std::raise(SIGKILL);
#endif
    // Ends without running destructors or exit handlers, which could still write data.
    std::_Exit(137);
  }
}

}  // namespace eng
