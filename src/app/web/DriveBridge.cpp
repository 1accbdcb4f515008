// The test build's bridge from the page to the driver: the same command language and answers
// as keno-drive, on the page's own game or on a session of its own.
#include <emscripten.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/drive/Driver.h"
#include "app/drive/Extensions.h"
#include "app/drive/Session.h"
#include "app/web/Page.h"
#include "platform/DebugLog.h"
#include "platform/Rng.h"

namespace {

std::string answer;  // the last call's output; the page copies it out before the next call

}  // namespace

// Runs the lines on the game the page shows, as typed one after another into one driver (its
// line numbers go on across calls). Returns the answers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_drive(const char* lines) {
  static std::ostringstream out;
  static std::unique_ptr<drive::Driver> driver;
  out.str("");
  eng::World* world = web::PageWorld();
  if (!world) return (answer = "error: the game has not started\n").c_str();
  if (!driver) {
    driver = std::make_unique<drive::Driver>(*world, out);
    drive::AddExtensions(*driver);
  }
  std::istringstream in(lines);
  driver->Run(in);
  web::AfterOutsideStep();
  answer = out.str();
  return answer.c_str();
}

// Runs a whole script as keno-drive --seed SEED does: a headless game of its own with settings
// in memory and a virtual clock. Returns its output, then "exit N" with keno-drive's status.
extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_drive_session(const char* script, double seed) {
  // The page's game goes on afterwards with its own random series and log.
  const eng::Rng pageRandom = eng::Random::Shared();
  const auto pageLog = eng::Debug::Drain();
  std::ostringstream out, err;
  std::istringstream in(script);
  const int status = drive::RunSession(app::Options::Headless(uint64_t(seed)), in, out, err);
  eng::Random::Shared() = pageRandom;
  eng::Debug::Drain();
  for (const auto& line : pageLog) eng::Debug::Log(line);
  answer = out.str() + err.str() + "exit " + std::to_string(status) + "\n";
  return answer.c_str();
}

// The allocator's own figures for the measure script: "inuse N peak N" in bytes, peak being the
// most the heap has held from the system at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_web_memory() {
  const struct mallinfo m = mallinfo();
  answer = "inuse " + std::to_string(size_t(m.uordblks)) + " peak " + std::to_string(size_t(m.usmblks));
  return answer.c_str();
}
