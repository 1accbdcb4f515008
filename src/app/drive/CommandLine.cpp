#include "app/drive/CommandLine.h"

#include <charconv>
#include <cstdint>

#include "app/cli/ArgParser.h"

namespace drive {

namespace {

void Define(CLI::App& app, CommandLine& o) {
  cli::Configure(app, 19);
  app.description(
      "usage: keno-drive [--data-dir DIR] [--seed N] [--log-stderr] [SCRIPT]\n"
      "Runs the game headless with a virtual clock, reading commands from SCRIPT (or standard\n"
      "input when SCRIPT is absent or '-'), one per line; '#' starts a comment. Queries print one\n"
      "line each; an unknown command or object prints 'error: line N: ...' and makes the exit\n"
      "status 1, and the script goes on.\n");
  app.add_option_function<std::string>(
         "--data-dir",
         [&o](const std::string& v) {
           // An empty value names no directory: nothing is written, as without the option.
           o.boot.dataDir = v;
           o.boot.memorySettings = v.empty();
         },
         "keep the settings store in DIR (default, and with an empty DIR: in\nmemory, nothing written)")
      ->type_name("DIR")
      ->trigger_on_parse();
  app.add_option_function<std::string>(
         "--seed",
         [&o](const std::string& v) {
           uint64_t seed = 0;
           const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
           if (ec != std::errc() || end != v.data() + v.size())
             throw cli::Refusal("--seed wants a whole number, got '" + v + "'");
           o.boot.seed = seed;
         },
         "seed of the game's random generator (default 1)")
      ->type_name("N")
      ->trigger_on_parse();
  app.add_flag("--log-stderr", o.logStderr, "also write every debug log line to standard error as it is logged");
  app.add_flag_callback(
         "-h,--help",
         [&o] {
           o.help = true;
           throw cli::StopReading();
         },
         "this text")
      ->trigger_on_parse();
  app.add_option("script", o.script);
  app.footer("Commands:\n");
}

std::string Wording(const cli::Problem& p) {
  using Kind = cli::Problem::Kind;
  switch (p.kind) {
    case Kind::kMissingValue:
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
  return p.message;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  CLI::App app;
  Define(app, r.options);
  if (const cli::Problem p = cli::Parse(app, args)) r.error = Wording(p);
  return r;
}

std::string HelpText() {
  CommandLine unused;
  CLI::App app;
  Define(app, unused);
  return cli::Help(app);
}

}  // namespace drive
