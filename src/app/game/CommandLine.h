#pragma once
// The game's command line:
//   keno [--data-dir DIR] [--seed N] [--windowed WxH] [--fullscreen] [--software] [--mute]
//        [--print-startup] [--export-history FILE] [--help] [--version]
// Options take their value as the next word or after '=' (--seed=7).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/Parsed.h"
#include "platform/sdl/GameWindow.h"

namespace keno_game {

struct CommandLine {
  std::string dataDir;
  std::optional<uint64_t> seed;
  sdl::WindowOptions window;
  bool mute = false;
  bool printStartup = false;
  std::string exportHistory;  // write the game history to this CSV file and exit
  bool help = false;
  bool version = false;
};

using ParsedCommandLine = cli::Parsed<CommandLine>;

// args excludes the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text, keys included.
std::string HelpText(const std::string& program);

}  // namespace keno_game
