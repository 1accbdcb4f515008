/*
 * Turns the program's arguments into a set of options or one error message, and builds the usage
 * text. The parser walks the arguments once, left to right, and stops at the first error, so
 * options set before it stay filled in and callers need to check ok() first. Numbers and sizes go
 * through two strict helpers that accept a string only as a whole. Nothing is printed or exited
 * here; help and version are just flags for the caller.
 */
#include "platform/sdl/CommandLine.h"

#include <charconv>

namespace sdl {

namespace {

// Decimal digits only, to the end of the string: "12x" fails because the parse stops at the x, and
// a value above 64 bits fails through ec. *out may already be written when this returns false (12
// in that example), so use it only on true.
bool ParseUint(const std::string& s, uint64_t* out) {
  if (s.empty() || s[0] == '+' || s[0] == '-') return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "1280x720" (an 'X' also accepted); each side 1..16384.
bool ParseSize(const std::string& s, int* w, int* h) {
  // Splitting at the first x leaves "2x3" as the height of "1x2x3", which ParseUint then refuses;
  // "x720" fails on its empty width.
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!ParseUint(s.substr(0, x), &a) || !ParseUint(s.substr(x + 1), &b)) return false;
  // Checked while still 64 bits wide, so the casts to int below cannot overflow.
  if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  *w = int(a);
  *h = int(b);
  return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  CommandLine& o = r.options;
  bool windowed = false;
  for (size_t i = 0; i < args.size() && r.ok(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (name.rfind("--", 0) == 0) {
      // The first '=' splits, so "--data-dir=a=b" gives the value "a=b".
      if (const size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        inlineValue = true;
      }
    }
    // Without an inline value this takes the next argument, whatever it looks like, and moves i
    // past it so the loop does not read it as an option.
    auto needValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        r.error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    auto flag = [&](bool* target) {
      if (inlineValue) r.error = "option " + name + " takes no value";
      else *target = true;
    };
    if (name == "--data-dir") {
      if (!needValue()) break;
      if (value.empty()) r.error = "option --data-dir needs a directory";
      else o.dataDir = value;
    } else if (name == "--seed") {
      if (!needValue()) break;
      uint64_t seed = 0;
      if (!ParseUint(value, &seed)) r.error = "option --seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
      else o.seed = seed;
    } else if (name == "--windowed") {
      if (!needValue()) break;
      if (!ParseSize(value, &o.window.width, &o.window.height))
        r.error = "option --windowed needs a size like 1280x720, not '" + value + "'";
      else o.window.sizeGiven = windowed = true;
    } else if (name == "--fullscreen") {
      flag(&o.window.fullscreen);
    } else if (name == "--software") {
      flag(&o.window.software);
    } else if (name == "--mute") {
      flag(&o.mute);
    } else if (name == "--print-startup") {
      flag(&o.printStartup);
    } else if (name == "--help" || name == "-h") {
      flag(&o.help);
    } else if (name == "--version") {
      flag(&o.version);
    } else if (name.rfind("-", 0) == 0) {
      r.error = "unknown option " + name;
    } else {
      r.error = "unexpected argument '" + name + "'";
    }
  }
  // Tested after the loop so that the order of the two options does not matter.
  if (r.ok() && windowed && o.window.fullscreen) r.error = "options --windowed and --fullscreen exclude each other";
  return r;
}

// Written by hand apart from the parser: an option added or changed there must be changed here
// too.
std::string HelpText(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Keno, played with virtual money.\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR    keep the saved game in DIR (default: the per-user data directory)\n"
         "  --seed N          seed the random generator with N (repeatable draws)\n"
         "  --windowed WxH    open a window of W x H pixels (default 1280x720)\n"
         "  --fullscreen      start in full screen\n"
         "  --software        draw with the software renderer\n"
         "  --mute            play no sound\n"
         "  --print-startup   print the time to the first frame on standard error\n"
         "                    (also KENO_PRINT_STARTUP=1)\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Keys:\n"
         "  Space             start a game; hold it for automatic play\n"
         "  Q                 quick pick\n"
         "  E                 erase the ticket\n"
         "  B                 bet one more coin\n"
         "  M                 bet the maximum\n"
         "  Esc               close the open panel, otherwise back to the lobby\n"
         "  F11, Alt+Enter    toggle full screen\n"
         "  Ctrl+Q            quit\n"
         "\n"
         "Mouse or touch: click numbers to mark them and buttons to press them.\n";
}

}  // namespace sdl
