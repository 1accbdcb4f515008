#include "app/sim/CommandLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace keno_sim {

bool ParseSeed(std::string_view text, uint64_t& seed) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) return false;
  uint64_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  seed = v;
  return true;
}

bool IsSvgName(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

int TerminalColumns(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  if (const char* env = std::getenv("COLUMNS")) {
    int n = 0;
    const std::string_view s(env);
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc() && ptr == s.data() + s.size() && n > 0) return n;
  }
  return 80;
}

std::string ProgressLine(double fraction, int marks, int columns) {
  const int room = columns - 1;
  if (room <= 0) return {};
  fraction = std::clamp(fraction, 0.0, 1.0);
  char tail[48];
  std::snprintf(tail, sizeof tail, " %5.1f%%  %2d marks", fraction * 100.0, marks);
  const int tailSize = int(std::string_view(tail).size());
  constexpr int kFullBar = 40, kSmallestBar = 5;
  const int bar = std::min(kFullBar, room - 2 - tailSize);
  if (bar < kSmallestBar) {
    // No room for a bar: the figures alone, packed, and cut to fit.
    char figures[48];
    std::snprintf(figures, sizeof figures, "%.1f%% %d marks", fraction * 100.0, marks);
    std::string line(figures);
    if (int(line.size()) > room) line.resize(size_t(room));
    return line;
  }
  const int fill = std::clamp(int(fraction * bar), 0, bar);
  return "[" + std::string(size_t(fill), '#') + std::string(size_t(bar - fill), '.') + "]" + tail;
}

std::string BlankLine(int columns) { return std::string(size_t(std::max(columns - 1, 0)), ' '); }

}  // namespace keno_sim
