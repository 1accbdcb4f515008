#pragma once
// The debug log: free-text lines written by components. Lines carry no behaviour; tests and the
// driver read them. Process-wide, like standard error, and echoed there when asked.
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

}  // namespace eng
