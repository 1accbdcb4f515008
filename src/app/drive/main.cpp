// keno-drive: the game on the headless back end, driven by a script.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/Boot.h"
#include "app/drive/CommandLine.h"
#include "app/drive/Driver.h"
#include "app/drive/Extensions.h"
#include "platform/DebugLog.h"
#include "platform/World.h"

int main(int argc, char** argv) {
  const drive::ParsedCommandLine parsed = drive::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "keno-drive: " << parsed.error << "\n";
    return 2;
  }
  const drive::CommandLine& cl = parsed.options;
  if (cl.help) {
    eng::World w;
    std::ostringstream sink;
    drive::Driver d(w, sink);
    drive::AddExtensions(d);
    std::cout << drive::HelpText() << d.Usage();
    return 0;
  }
  if (cl.logStderr) eng::Debug::EchoToStderr(true);
  const app::Options& opt = cl.boot;
  const std::string& script = cl.script;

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
