#pragma once
// The three programs read their command lines with CLI11, set up one way for all of them:
//   - an option's value is the next word (whatever it looks like: --seed -1 reads "-1") or
//     follows '='; an empty value after '=' stays empty rather than taking the next word;
//   - a flag takes no value; a repeated option keeps its last value;
//   - each option checks its value in its own callback as it is read, and refuses it with the
//     program's own message (Refusal), so the first bad word on the line is the one reported;
//   - what the library finds wrong (a value missing, an unknown option, a stray word) comes back
//     as a Problem for each program to word in its own way;
//   - help is the program's own text, its option lines written from the options themselves.
// The programs differ in one thing: keno reports a bad word anywhere before it gives help, the
// driver and the simulator give help as soon as they read --help (StopReading).
#include <CLI/CLI.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Thrown by an option's callback: the whole message for a value the program refuses.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown by a flag's callback (read as it comes: trigger_on_parse) to end the reading where the
// flag stands, as keno-drive and keno-sim have always read --help: what follows it is not read,
// though an unknown option before it is still reported.
struct StopReading {};

// What stopped a command line.
struct Problem {
  enum class Kind {
    kNone,
    kRefused,         // an option's callback refused its value: message says why
    kMissingValue,    // subject, the last word, wants a value
    kFlagWithValue,   // subject was given a value with '='
    kUnknownOption,   // subject starts with '-' and names no option
    kStrayArgument,   // subject is a word the program takes no more of
    kExcluded,        // two options that exclude each other: message, the library's
  };
  Kind kind = Kind::kNone;
  std::string subject;  // the option as it was written, without any "=value", or the stray word
  std::string message;
  explicit operator bool() const { return kind != Kind::kNone; }
};

// Sets an app up as described above; call it before adding options. Help lines put what an
// option does at `helpColumn`.
void Configure(CLI::App& app, std::size_t helpColumn);

// Reads `args` (the program name left out).
Problem Parse(CLI::App& app, const std::vector<std::string>& args);

// The app's help: its description, one line per option ("  --seed N", then what it does at the
// help column; a description's further lines indented to it), then its footer.
std::string Help(const CLI::App& app);

}  // namespace cli
