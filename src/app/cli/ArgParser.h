#pragma once
// The three programs read their command lines through this one reader, over CLI11 (only
// ArgParser.cpp sees the library: it is large to compile). One way for all of them:
//   - an option's value is the next word (whatever it looks like: --seed -1 reads "-1") or
//     follows '='; an empty value after '=' stays empty rather than taking the next word;
//   - a flag takes no value; a repeated option's last value counts;
//   - every option is taken as it is read, left to right: its callback checks the value and
//     refuses it with the program's own message (Refusal), so the first bad word is reported;
//   - what the library finds wrong (a value missing, an unknown option, a stray word) comes back
//     as a Problem for each program to word in its own way;
//   - help is the program's own text, its option lines written from the options themselves.
// The programs differ in one thing: keno reports a bad word anywhere before it gives help, the
// driver and the simulator give help as soon as they read --help (a flag that stops reading).
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace cli {

// Thrown by an option's callback: the whole message for a value the program refuses.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What stopped a command line.
struct Problem {
  enum class Kind {
    kNone,
    kRefused,        // an option's callback refused its value: message says why
    kMissingValue,   // subject, the last word, wants a value
    kFlagWithValue,  // subject was given a value with '='
    kUnknownOption,  // subject starts with '-' and names no option
    kStrayArgument,  // subject is a word the program takes no more of
    kExcluded,       // two options that exclude each other were both given
  };
  Kind kind = Kind::kNone;
  std::string subject;  // the option as it was written, without any "=value", or the stray word
  std::string message;  // kRefused: the callback's; otherwise the library's
  explicit operator bool() const { return kind != Kind::kNone; }
};

class ArgParser {
 public:
  // The help text is `description`, the option lines (what an option does starting at
  // `helpColumn`) and `footer`.
  ArgParser(const std::string& description, const std::string& footer, std::size_t helpColumn);
  ~ArgParser();
  ArgParser(const ArgParser&) = delete;
  ArgParser& operator=(const ArgParser&) = delete;

  // names: "--seed" or "-h,--help"; word: the value's name in the help ("N", "DIR").
  void Value(const std::string& names, const std::string& word, const std::string& help,
             std::function<void(const std::string&)> take);
  void Flag(const std::string& names, const std::string& help, std::function<void()> set);
  // A flag that ends the reading where it stands: what follows it is not read (an unknown option
  // before it is still reported).
  void FlagThatStopsReading(const std::string& names, const std::string& help, std::function<void()> set);
  // The words that are not options, in order; without one, any such word is stray.
  void Positional(const std::string& name, std::function<void(const std::string&)> take);
  // Giving both options is a problem.
  void Exclude(const std::string& option, const std::string& other);

  // Reads `args` (the program name left out).
  Problem Parse(const std::vector<std::string>& args);
  std::string Help() const;

 private:
  std::unique_ptr<CLI::App> app_;
};

}  // namespace cli
