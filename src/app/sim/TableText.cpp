/*
 * Formats a paytable entry's paying rows and a rate per game as short text cells.
 */
#include "app/sim/TableText.h"

#include <cstdio>

namespace keno_sim {

std::string PaysText(const keno::PaytableEntry& e) {
  std::string s;
  for (int i = 0; i < e.Rows(); ++i) {
    if (!s.empty()) s += ' ';
    s += e.hits[size_t(i)] + ":" + std::to_string(e.WinCoins(i));
  }
  return s;
}

std::string OneIn(double rate) {
  // Comes before the division, which a zero rate would turn into infinity.
  if (rate <= 0) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, "1 in %.0f", 1.0 / rate);
  return buf;
}

}  // namespace keno_sim
