// keno-drive: the game on the headless back end, driven by a script.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/CommandLine.h"
#include "app/drive/Driver.h"
#include "app/drive/Extensions.h"
#include "app/drive/Session.h"
#include "platform/DebugLog.h"
#include "platform/World.h"

int main(int argc, char** argv) {
  const drive::ParsedCommandLine parsed = drive::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // Status 2 stands for a bad command line or an unreadable script, which leaves 1 to RunSession
  // for a refused boot or failed lines.
  if (!parsed.ok()) {
    std::cerr << "keno-drive: " << parsed.error << "\n";
    return 2;
  }
  const drive::CommandLine& cl = parsed.options;
  if (cl.help) {
    // The command list exists only once commands are registered, so the help builds a throwaway
    // Driver over a World that is never booted. The sink is there because a Driver needs a stream.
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

  // Without a script name, or with "-", the commands come from standard input.
  if (script.empty() || script == "-") return drive::RunSession(opt, std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "keno-drive: cannot read script '" << script << "': " << std::strerror(errno) << "\n";
    return 2;
  }
  return drive::RunSession(opt, in, std::cout, std::cerr);
}
