#pragma once
// keno-drive's command line: keno-drive [--data-dir DIR] [--seed N] [--log-stderr] [SCRIPT]
#include <string>
#include <vector>

#include "app/cli/Parsed.h"
#include "app/boot/Boot.h"

namespace drive {

struct CommandLine {
  app::Options boot = app::Options::Headless(1);  // settings in memory unless --data-dir names a directory
  std::string script;                             // empty or "-": standard input
  bool logStderr = false;
  bool help = false;
};

using ParsedCommandLine = cli::Parsed<CommandLine>;

// args excludes the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text up to the list of commands, which the Driver gives (Driver::Usage).
std::string HelpText();

}  // namespace drive
