/*
 * Turns keno-drive's argument words into a CommandLine, or into one line of error text. Define
 * binds every option to a callback that writes straight into the CommandLine it is given, so both
 * entry points describe the same options. ParseCommandLine runs the parser and passes a Problem
 * through Wording; options read before a bad word may already be set, so check the error before
 * using them.
 */
#include "app/drive/CommandLine.h"

#include <charconv>
#include <cstdint>

#include "app/cli/ArgParser.h"

namespace drive {

namespace {

const char* const kDescription =
    "usage: keno-drive [--data-dir DIR] [--seed N] [--log-stderr] [SCRIPT]\n"
    "Runs the game headless with a virtual clock, reading commands from SCRIPT (or standard\n"
    "input when SCRIPT is absent or '-'), one per line; '#' starts a comment. Queries print one\n"
    "line each; an unknown command or object prints 'error: line N: ...' and makes the exit\n"
    "status 1, and the script goes on.\n";

// The callbacks keep a reference to `o`, so it must outlive any Parse on this parser.
void Define(cli::ArgParser& parser, CommandLine& o) {
  parser.Value("--data-dir", "DIR",
               "keep the settings store in DIR (default, and with an empty DIR: in\nmemory, nothing written)",
               [&o](const std::string& v) {
                 // An empty value names no directory: nothing is written, as without the option.
                 o.boot.dataDir = v;
                 o.boot.memorySettings = v.empty();
               });
  parser.Value("--seed", "N", "seed of the game's random generator (default 1)", [&o](const std::string& v) {
    uint64_t seed = 0;
    // from_chars takes no sign or leading space for an unsigned type, so "-1" and an empty value
    // are refused, as is a number beyond 64 bits. The end check refuses "12x", which would
    // otherwise read as 12.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (ec != std::errc() || end != v.data() + v.size())
      throw cli::Refusal("--seed wants a whole number, got '" + v + "'");
    o.boot.seed = seed;
  });
  parser.Flag("--log-stderr", "also write every debug log line to standard error as it is logged",
              [&o] { o.logStderr = true; });
  parser.FlagThatStopsReading("-h,--help", "this text", [&o] { o.help = true; });
  parser.Positional("script", [&o](const std::string& v) { o.script = v; });
}

std::string Wording(const cli::Problem& p) {
  using Kind = cli::Problem::Kind;
  switch (p.kind) {
    case Kind::kMissingValue:
      // Only --seed and --data-dir take a value, so whatever is not --seed wants a directory.
      return p.subject + (p.subject == "--seed" ? " needs a number" : " needs a directory");
    case Kind::kFlagWithValue:
      return p.subject + " takes no value";
    case Kind::kUnknownOption:
      return "unknown option '" + p.subject + "' (see --help)";
    case Kind::kStrayArgument:
      return "only one script may be given";
    case Kind::kRefused:
    case Kind::kExcluded:
    case Kind::kNone:
      break;
  }
  // A refusal carries the callback's own full sentence, such as the one thrown for --seed.
  return p.message;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  cli::ArgParser parser(kDescription, "Commands:\n", 19);
  Define(parser, r.options);
  if (const cli::Problem p = parser.Parse(args)) r.error = Wording(p);
  return r;
}

std::string HelpText() {
  // Help only lists the options and runs no callback, so this target stays untouched.
  CommandLine unused;
  cli::ArgParser parser(kDescription, "Commands:\n", 19);
  Define(parser, unused);
  return parser.Help();
}

}  // namespace drive
