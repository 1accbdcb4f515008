#pragma once
// A program's command line as read: its options, or what was wrong with it.
#include <string>

namespace cli {

template <class Options>
struct Parsed {
  Options options;
  std::string error;  // empty when the arguments are good
  bool ok() const { return error.empty(); }
};

}  // namespace cli
