// keno-drive: the game on the headless back end, driven by a script.
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <iostream>

#include "app/boot/Boot.h"
#include "app/drive/Driver.h"
#include "app/drive/Extensions.h"
#include "platform/DebugLog.h"
#include "platform/World.h"

namespace {

const char* kHelp =
    "usage: keno-drive [--data-dir DIR] [--seed N] [--log-stderr] [SCRIPT]\n"
    "Runs the game headless with a virtual clock, reading commands from SCRIPT (or standard\n"
    "input when SCRIPT is absent or '-'), one per line; '#' starts a comment. Queries print one\n"
    "line each; an unknown command or object prints 'error: line N: ...' and makes the exit\n"
    "status 1, and the script goes on.\n"
    "  --data-dir DIR   keep the settings store in DIR (default, and with an empty DIR: in\n"
    "                   memory, nothing written)\n"
    "  --seed N         seed of the game's random generator (default 1)\n"
    "  --log-stderr     also write every debug log line to standard error as it is logged\n"
    "  --help           this text\n"
    "Commands:\n";

}  // namespace

int main(int argc, char** argv) {
  app::Options opt = app::Options::Headless(1);
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "keno-drive: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      eng::World w;
      std::ostringstream sink;
      drive::Driver d(w, sink);
      drive::AddExtensions(d);
      std::cout << kHelp << d.Usage();
      return 0;
    } else if (a == "--data-dir") {
      // An empty value names no directory: nothing is written, as without the option.
      opt.dataDir = value("a directory");
      opt.memorySettings = opt.dataDir.empty();
    } else if (a == "--log-stderr") {
      eng::Debug::EchoToStderr(true);
    } else if (a == "--seed") {
      const std::string v = value("a number");
      uint64_t seed = 0;
      auto res = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (res.ec != std::errc() || res.ptr != v.data() + v.size()) {
        std::cerr << "keno-drive: --seed wants a whole number, got '" << v << "'\n";
        return 2;
      }
      opt.seed = seed;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::cerr << "keno-drive: unknown option '" << a << "' (see --help)\n";
      return 2;
    } else if (script.empty()) {
      script = a;
    } else {
      std::cerr << "keno-drive: only one script may be given\n";
      return 2;
    }
  }

  eng::World world;
  const app::BootResult booted = app::Boot(world, opt);
  if (!booted.ok()) {
    std::cout << "error: " << booted.error << "\n";
    return 1;
  }
  if (!booted.warning.empty()) std::cerr << "keno-drive: warning: " << booted.warning << "\n";
  drive::Driver driver(world, std::cout);
  drive::AddExtensions(driver);

  int errors = 0;
  if (script.empty() || script == "-") {
    errors = driver.Run(std::cin);
  } else {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "keno-drive: cannot read script '" << script << "': " << std::strerror(errno) << "\n";
      return 2;
    }
    errors = driver.Run(in);
  }
  if (!world.quitRequested()) world.Quit();
  return errors > 0 ? 1 : 0;
}
