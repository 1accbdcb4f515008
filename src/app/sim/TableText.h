#pragma once
// Cells of keno-sim's tables, shared by the simulated and the exact ones.
#include <string>

#include "rules/Paytable.h"

namespace keno_sim {

// "4:1 5:2 6:3": each paying hit count and its pay in coins.
std::string PaysText(const keno::PaytableEntry& e);

// "1 in 38" for a rate per game; "-" for none.
std::string OneIn(double rate);

}  // namespace keno_sim
