/*
 * Turns the game's arguments into a CommandLine and produces the matching help text. Define
 * declares the options once, and both ParseCommandLine and HelpText run it over a fresh parser, so
 * what is accepted and what is listed stay in step. Its callbacks write straight into the
 * CommandLine they are given and turn down a bad value by throwing cli::Refusal. What Parse
 * reports comes back as a Problem, which Wording makes into the error message.
 */
#include "app/game/CommandLine.h"

#include <charconv>

#include "app/cli/ArgParser.h"

namespace keno_game {

namespace {

bool ParseUint(const std::string& s, uint64_t* out) {
  if (s.empty() || s[0] == '+' || s[0] == '-') return false;
  // from_chars stops at the first character that is not a digit, so "12a" leaves end short of the
  // word and fails, though *out already holds 12. Callers therefore parse into a local and copy it
  // only on success.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "1280x720" (an 'X' also accepted); each side 1..16384.
bool ParseSize(const std::string& s, int* w, int* h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!ParseUint(s.substr(0, x), &a) || !ParseUint(s.substr(x + 1), &b)) return false;
  // The limits are tested while the values are still 64 bits wide, so the conversions to int lose
  // nothing. Nothing is stored until both sides pass: 20000x10 leaves *w and *h as they were.
  if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  *w = int(a);
  *h = int(b);
  return true;
}

// The options, read into `o`, with the help text around them.
void Define(cli::ArgParser& parser, CommandLine& o) {
  // The callbacks hold `o` by reference, so it has to live until parsing is over.
  parser.Value("--data-dir", "DIR", "keep the saved game in DIR (default: the per-user data directory)",
               [&o](const std::string& v) {
                 // An empty dataDir means the default directory, so accepting an empty value would
                 // quietly open the wrong saved game.
                 if (v.empty()) throw cli::Refusal("option --data-dir needs a directory");
                 o.dataDir = v;
               });
  parser.Value("--seed", "N", "seed the random generator with N (repeatable draws)", [&o](const std::string& v) {
    uint64_t seed = 0;
    if (!ParseUint(v, &seed))
      throw cli::Refusal("option --seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    // The field is optional, which keeps --seed 0 distinct from no seed at all.
    o.seed = seed;
  });
  parser.Value("--windowed", "WxH", "open a window of W x H pixels (default 1280x720)", [&o](const std::string& v) {
    if (!ParseSize(v, &o.window.width, &o.window.height))
      throw cli::Refusal("option --windowed needs a size like 1280x720, not '" + v + "'");
    o.window.sizeGiven = true;
  });
  parser.Flag("--fullscreen", "start in full screen", [&o] { o.window.fullscreen = true; });
  parser.Exclude("--windowed", "--fullscreen");
  parser.Flag("--software", "draw with the software renderer", [&o] { o.window.software = true; });
  parser.Flag("--mute", "play no sound", [&o] { o.mute = true; });
  parser.Flag("--print-startup", "print the time to the first frame on standard error\n(also KENO_PRINT_STARTUP=1)",
              [&o] { o.printStartup = true; });
  parser.Value("--export-history", "FILE", "write the game history to FILE as CSV and exit",
               [&o](const std::string& v) {
                 // An empty exportHistory means that no export was asked for, so an empty value
                 // let through would start the game instead.
                 if (v.empty()) throw cli::Refusal("option --export-history needs a file");
                 o.exportHistory = v;
               });
  parser.Flag("-h,--help", "show this help and exit", [&o] { o.help = true; });
  parser.Flag("--version", "show the version and exit", [&o] { o.version = true; });
}

std::string Description(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Keno, played with virtual money.\n"
         "\n"
         "Options:\n";
}

const char* const kKeys =
    "\n"
    "Keys:\n"
    "  Space             start a game; hold it for automatic play\n"
    "  Q                 quick pick\n"
    "  E                 erase the ticket\n"
    "  B                 bet one more coin\n"
    "  M                 bet the maximum\n"
    "  H                 hot and cold numbers on or off\n"
    "  U                 music on or off\n"
    "  F                 sound effects on or off\n"
    "  D                 draw speed: normal, fast, one ball a frame, in turn\n"
    "  Esc               close the open panel, otherwise back to the lobby\n"
    "  F11, Alt+Enter    toggle full screen\n"
    "  Ctrl+Q            quit\n"
    "\n"
    "Mouse or touch: click numbers to mark them and buttons to press them.\n";

constexpr size_t kHelpColumn = 20;

std::string Wording(const cli::Problem& p) {
  using Kind = cli::Problem::Kind;
  switch (p.kind) {
    case Kind::kMissingValue:
      return "option " + p.subject + " needs a value";
    case Kind::kFlagWithValue:
      return "option " + p.subject + " takes no value";
    case Kind::kUnknownOption:
      return "unknown option " + p.subject;
    case Kind::kStrayArgument:
      return "unexpected argument '" + p.subject + "'";
    case Kind::kExcluded:
      // The pair is named outright and p.subject is not used, so a second Exclude in Define would
      // need wording of its own.
      return "options --windowed and --fullscreen exclude each other";
    // A refusal already carries the full sentence its callback threw, so it is passed on as it is.
    case Kind::kRefused:
    case Kind::kNone:
      break;
  }
  return p.message;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  cli::ArgParser parser(Description("keno"), kKeys, kHelpColumn);
  Define(parser, r.options);
  // Options read before the problem may already be in r.options, so callers have to look at ok()
  // before using them.
  if (const cli::Problem p = parser.Parse(args)) r.error = Wording(p);
  return r;
}

std::string HelpText(const std::string& program) {
  // Define needs a target for its callbacks, but no arguments are parsed here, so this one keeps
  // its defaults.
  CommandLine unused;
  cli::ArgParser parser(Description(program), kKeys, kHelpColumn);
  Define(parser, unused);
  return parser.Help();
}

}  // namespace keno_game
