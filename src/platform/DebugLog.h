#pragma once
// The debug log: free-text lines written by components. Lines carry no behaviour; tests and the
// driver read them. Process-wide, like standard error, and echoed there when asked.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Debug {
 public:
  static void Log(const std::string& line);
  static void LogWarning(const std::string& line);
  static void LogError(const std::string& line);

  // Lines since the last Drain ("warning: " / "error: " prefixed for those levels).
  static std::vector<std::string> Drain();
  // Every line still held (not drained), for assertions.
  static const std::vector<std::string>& Lines();
  static bool Contains(const std::string& fragment);
  static void Clear();
  static void EchoToStderr(bool on);
};

// A slip in the calling code (a misspelt name) that strict mode turns into an exception. It is
// never contained: it is meant to reach the test that made it.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Runs f; an exception it throws is logged as an error ("<who()> threw: <what>") and goes no
// further, a UsageError excepted. False when f threw. For the engine's callbacks, so one failing
// callback cannot take the frame down with it.
template <class F, class Who>
bool RunContained(F&& f, Who&& who) {
  try {
    f();
    return true;
  } catch (const UsageError&) {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(who() + " threw: " + e.what());
  } catch (...) {
    Debug::LogError(who() + " threw");
  }
  return false;
}

}  // namespace eng
