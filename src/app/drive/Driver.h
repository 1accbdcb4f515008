#pragma once
// The headless driver: runs the game on the headless back end with a virtual clock, reading
// commands one per line ('#' starts a comment) and printing one line per query. Other parts of the
// game add commands of their own with Add().
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace drive {

class Driver {
 public:
  using Args = std::vector<std::string>;
  using Handler = std::function<void(Driver&, const Args&)>;

  Driver(eng::World& world, std::ostream& out);

  // Registers a command; `usage` is shown by the help listing ("tap NAME   click a button").
  void Add(const std::string& name, const std::string& usage, Handler handler);

  // Runs every line of the stream; returns the number of errors.
  int Run(std::istream& in);
  // Runs one line (without the line counter moving); returns false on an error.
  bool RunLine(const std::string& line);

  eng::World& world() { return world_; }
  void Print(const std::string& line);
  // Reports an error for the current line; the script goes on and the exit status becomes 1.
  void Error(const std::string& message);
  int errors() const { return errors_; }
  bool quit() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  std::string Usage() const;

  // Resolves NAME (or PARENT/CHILD) in the active tree; reports the error itself when absent.
  eng::GameObject* Need(const std::string& name);
  // Like Need but also finds inactive objects (for "active NAME").
  eng::GameObject* NeedAny(const std::string& name);
  // Moves game time on by whole 1/60 s frames; the virtual wall clock follows.
  void RunFrames(int n);

 private:
  void AddBuiltins();
  eng::World& world_;
  std::ostream& out_;
  std::map<std::string, std::pair<std::string, Handler>> commands_;
  std::vector<std::string> order_;
  int line_ = 0;
  int errors_ = 0;
  bool quit_ = false;
};

// Formats a float the shortest way that reads back as the same float ("25.01", "26.000004").
std::string FormatFloat(float v);
// Splits a command line into words; "double quoted" words may hold spaces.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace drive
