#pragma once
// keno-sim --exact: the simulator's table, the return by visit length and their charts, from
// the exact computation of the rules instead of played games.
#include "app/sim/CommandLine.h"
#include "rules/Paytable.h"

namespace keno_sim {

// Prints what the command line asks for; returns the exit code.
int RunExact(const CommandLine& command, const keno::Paytable& table);

}  // namespace keno_sim
