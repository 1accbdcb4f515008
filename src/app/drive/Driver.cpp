/*
 * Runs a text script against a World, one command per line, and writes the answers to a stream.
 * Run numbers the lines and hands them to RunLine, which cuts the comment, splits the words and
 * calls the handler registered under the first one. Handlers return nothing: they answer through
 * Print and fail through Error, whose running count gives both RunLine's result and Run's return
 * value. Among the built-in commands only frames, wait and drag call RunFrames, so a script must
 * ask for frames itself after a tap.
 */
#include "app/drive/Driver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/Audio.h"
#include "platform/DebugLog.h"
#include "platform/FloatChars.h"
#include "platform/GameObject.h"
#include "platform/TextFit.h"
#include "platform/Widgets.h"
#include "platform/Rng.h"
#include "platform/World.h"

namespace drive {

std::string FormatFloat(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  return std::string(buf, eng::FloatToChars(buf, buf + sizeof buf, v));
}

// A quote opens a quoted word only at the start of a word, and there are no escapes: `"a b" c`
// gives `a b` and `c`, while `x"a b"` gives `x"a` and `b"`. An empty pair of quotes gives an empty
// word, which is how a script passes an empty string.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') w += line[i++];
      // Steps over the closing quote. When the quote is never closed the word takes the rest of
      // the line and i ends one past the size, which the outer loop's test still stops at.
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

namespace {

// Newlines are written as \n so that an answer stays on one line, and quotes and backslashes are
// escaped so that its end can be told.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Clamped before scaling, so a channel above 1 reads 255; halves round up, so 0.5 (127.5) gives
// 128.
int To255(float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// The whole word must be a number: strtod stops at the first character it can't use, so "1.5x"
// leaves end short of the terminator. The isfinite test refuses "inf", "nan" and values too large
// for a double.
bool ParseDouble(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(v);
}

// Accepts a leading minus but no plus sign or space; a value beyond 64 bits comes back as an error
// code instead of wrapping.
bool ParseInt(const std::string& s, long long& v) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// An inactive object hides everything below it, so testing activeSelf at each level is enough: the
// recursion only arrives through active parents.
void Tree(std::ostream& out, const eng::GameObject& o, int depth) {
  if (!o.activeSelf() || o.IsDestroying()) return;
  std::string line(size_t(depth) * 2, ' ');
  line += o.name;
  std::string types;
  for (auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    if (!types.empty()) types += ", ";
    types += c->TypeName();
  }
  if (!types.empty()) line += " [" + types + "]";
  out << line << "\n";
  for (auto& ch : o.children()) Tree(out, *ch, depth + 1);
}

// Finds an object including inactive ones: depth first, "A/B" finds B below A.
eng::GameObject* FindAny(eng::World& w, const std::string& path) {
  // An empty path gives no parts and finds nothing.
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
  if (parts.empty()) return nullptr;
  // k is the part of the path wanted next. Levels between two parts may be left out: for "A/C"
  // with C below B below A, A matches part 0, B does not match part 1, but its children are still
  // searched for part 1 and C is found.
  std::function<eng::GameObject*(eng::GameObject&, size_t)> search = [&](eng::GameObject& o, size_t k) -> eng::GameObject* {
    if (o.IsDestroying()) return nullptr;
    if (o.name == parts[k]) {
      if (k + 1 == parts.size()) return &o;
      for (auto& ch : o.children())
        if (auto* f = search(*ch, k + 1)) return f;
    }
    // Reached when the name differs, or when it matched but the rest of the path was not below it;
    // a deeper object may still match the same part.
    for (auto& ch : o.children())
      if (auto* f = search(*ch, k)) return f;
    return nullptr;
  };
  for (eng::GameObject* r : w.RootsInDrawOrder())
    if (auto* f = search(*r, 0)) return f;
  return nullptr;
}

}  // namespace

Driver::Driver(eng::World& world, std::ostream& out) : world_(world), out_(out) { AddBuiltins(); }

void Driver::Add(const std::string& name, const std::string& usage, Handler handler) {
  // Adding a name again replaces its usage and handler but keeps its place in the help, and does
  // not list it twice.
  if (!commands_.count(name)) order_.push_back(name);
  commands_[name] = {usage, std::move(handler)};
}

std::string Driver::Usage() const {
  std::string s;
  for (const auto& name : order_) s += "  " + commands_.at(name).first + "\n";
  return s;
}

// Flushed line by line, so a program reading through a pipe gets each answer without waiting for
// the buffer to fill.
void Driver::Print(const std::string& line) { out_ << line << "\n" << std::flush; }

// Handlers must report failures here, since the count is the only sign of failure RunLine sees.
// Run advances line_, RunLine does not.
void Driver::Error(const std::string& message) {
  ++errors_;
  out_ << "error: line " << line_ << ": " << message << "\n" << std::flush;
}

// Reports the missing object itself, so a caller only has to return on null.
eng::GameObject* Driver::Need(const std::string& name) {
  if (auto* o = world_.Find(name)) return o;
  Error("no active object named '" + name + "'");
  return nullptr;
}

eng::GameObject* Driver::NeedAny(const std::string& name) {
  if (auto* o = FindAny(world_, name)) return o;
  Error("no object named '" + name + "'");
  return nullptr;
}

void Driver::RunFrames(int n) { world_.RunFrames(n); }

int Driver::Run(std::istream& in) {
  // quit_ is tested before getline, so once it is set no further line is taken from the stream.
  for (std::string line; !quit_ && std::getline(in, line);) {
    ++line_;
    RunLine(line);
  }
  return errors_;
}

// Returns false if the line raised an error; a blank line or a lone comment counts as success.
bool Driver::RunLine(const std::string& raw) {
  std::string line = raw;
  if (auto hash = line.find('#'); hash != std::string::npos) {
    // A '#' inside double quotes belongs to the text.
    bool quoted = false;
    // Finds the first '#' outside quotes: in `setpref string k "a#b" # note` the one in a#b is
    // passed over and the line is cut before the second.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == '#' && !quoted) {
        line.resize(i);
        break;
      }
    }
  }
  Args words = SplitWords(line);
  if (words.empty()) return true;
  // A copy, because the erase below shifts the arguments down and a reference would then name the
  // first of them.
  const std::string cmd = words.front();
  words.erase(words.begin());
  auto it = commands_.find(cmd);
  if (it == commands_.end()) {
    Error("unknown command '" + cmd + "'");
    return false;
  }
  // The count runs over the whole script, so only its change across the call tells whether this
  // command failed.
  const int before = errors_;
  it->second.second(*this, words);
  return errors_ == before;
}

void Driver::AddBuiltins() {
  // Wants exactly n arguments. The handlers capture this lambda by value, since they stay in
  // commands_ after AddBuiltins has returned.
  auto needArgs = [](Driver& d, const Args& a, size_t n, const char* usage) {
    if (a.size() != n) {
      d.Error(std::string("usage: ") + usage);
      return false;
    }
    return true;
  };

  Add("load", "load SCENE             load a scene (at once)", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "load SCENE")) return;
    // Tested first so that a misspelt scene becomes a script error and LoadSceneNow is not called
    // with it.
    if (!d.world().HasScene(a[0])) return d.Error("unknown scene '" + a[0] + "'");
    d.world().LoadSceneNow(a[0]);
  });
  Add("frames", "frames N               run N frames of 1/60 s", [=](Driver& d, const Args& a) {
    long long n = 0;
    if (!needArgs(d, a, 1, "frames N")) return;
    // The upper bound also keeps the cast to int below in range.
    if (!ParseInt(a[0], n) || n < 0 || n > 100'000'000) return d.Error("frames wants a whole number");
    d.RunFrames(int(n));
  });
  Add("wait", "wait SECONDS           run game time in 1/60 s frames", [=](Driver& d, const Args& a) {
    double s = 0;
    if (!needArgs(d, a, 1, "wait SECONDS")) return;
    if (!ParseDouble(a[0], s) || s < 0 || s > 1e7) return d.Error("wait wants a number of seconds");
    // Rounded to the nearest frame: 0.5 s gives 30 frames, while 0.005 s gives 0.3 and so none.
    // The limit of 1e7 s makes 6e8 frames, which still fits an int.
    d.RunFrames(int(std::llround(s * 60.0)));
  });

  // A game already running (the browser page's own) gets repeatable draws from here on.
  Add("seed", "seed N                 seed the random generator again", [=](Driver& d, const Args& a) {
    // Read as a signed number, so the largest seed here is 2^63 - 1, while the --seed option takes
    // the full unsigned range.
    long long n = 0;
    if (!needArgs(d, a, 1, "seed N")) return;
    if (!ParseInt(a[0], n) || n < 0) return d.Error("seed wants a whole number of 0 or more");
    eng::Random::Seed(uint64_t(n));
  });

  // `what` is 0 for a tap, 1 for down and 2 for up. The pointer goes to the centre of the object's
  // canvas rectangle.
  auto pointer = [](Driver& d, const Args& a, int what) {
    if (a.size() != 1) return d.Error("usage: tap|down|up NAME");
    eng::GameObject* o = d.Need(a[0]);
    if (!o) return;
    const eng::Vec2 c = d.world().CanvasRect(*o).Center();
    auto* target = o->GetComponent<eng::Button>();
    // A press that would miss the button gets a note, not an error: the press is still sent and
    // the exit status is unaffected, so a script can try a locked or covered button on purpose. A
    // release is not checked.
    if ((what == 0 || what == 1) && (!target || d.world().HitTest(c) != target))
      d.Print("note: " + a[0] + " does not take the pointer (not interactable or covered)");
    // A tap runs both of these lines, with no frame between press and release.
    if (what == 0 || what == 1) d.world().PointerDown(c);
    if (what == 0 || what == 2) d.world().PointerUp(c);
  };
  Add("tap", "tap NAME               press and release a button", [=](Driver& d, const Args& a) { pointer(d, a, 0); });
  Add("down", "down NAME              press a button and keep it down", [=](Driver& d, const Args& a) { pointer(d, a, 1); });
  Add("up", "up NAME                release the pointer over a button", [=](Driver& d, const Args& a) { pointer(d, a, 2); });
  Add("drag", "drag NAME DX DY        press NAME, move by DX DY canvas units (y up) in 10 steps, release",
      [=](Driver& d, const Args& a) {
        double dx = 0, dy = 0;
        if (!needArgs(d, a, 3, "drag NAME DX DY")) return;
        if (!ParseDouble(a[1], dx) || !ParseDouble(a[2], dy) || std::fabs(dx) > 1e5 || std::fabs(dy) > 1e5)
          return d.Error("drag wants two distances");
        eng::GameObject* o = d.Need(a[0]);
        if (!o) return;
        // Taken once; the moves below add to this point and do not follow the object if it moves
        // along with the pointer.
        eng::Vec2 p = d.world().CanvasRect(*o).Center();
        d.world().PointerDown(p);
        for (int i = 0; i < 10; ++i) {
          // One tenth of the way per frame: a DX of 50 moves 5 units ten times, and the whole drag
          // takes 10/60 s of game time.
          p = {p.x + float(dx / 10), p.y + float(dy / 10)};
          d.world().PointerMove(p);
          d.RunFrames(1);
        }
        d.world().PointerUp(p);
      });
  Add("wheel", "wheel NAME N           turn the wheel N notches over NAME (positive: away from you)",
      [=](Driver& d, const Args& a) {
        double n = 0;
        if (!needArgs(d, a, 2, "wheel NAME N")) return;
        if (!ParseDouble(a[1], n) || std::fabs(n) > 1000) return d.Error("wheel wants a number of notches");
        eng::GameObject* o = d.Need(a[0]);
        if (o) d.world().Wheel(d.world().CanvasRect(*o).Center(), float(n));
      });

  Add("text", "text NAME              -> text NAME = \"...\"", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "text NAME")) return;
    eng::GameObject* o = d.Need(a[0]);
    if (!o) return;
    auto* t = o->GetComponent<eng::Text>();
    // An object without text of its own answers with one found below it, so a button can be asked
    // for its label by the button's name.
    if (!t) t = o->GetComponentInChildren<eng::Text>();
    if (!t) return d.Error("'" + a[0] + "' has no text");
    d.Print("text " + a[0] + " = " + Quote(t->text));
  });
  Add("fontsize", "fontsize NAME          -> fontsize NAME = N, the size its text is drawn at on the canvas",
      [=](Driver& d, const Args& a) {
        if (!needArgs(d, a, 1, "fontsize NAME")) return;
        eng::GameObject* o = d.Need(a[0]);
        if (!o) return;
        auto* t = o->GetComponent<eng::Text>();
        if (!t) t = o->GetComponentInChildren<eng::Text>();
        if (!t) return d.Error("'" + a[0] + "' has no text");
        d.Print("fontsize " + a[0] + " = " + FormatFloat(eng::FittedFontSize(*t)));
      });
  Add("active", "active NAME            -> active NAME = true|false", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "active NAME")) return;
    // NeedAny also finds inactive objects, so a hidden one answers false instead of raising an
    // error.
    eng::GameObject* o = d.NeedAny(a[0]);
    if (!o) return;
    d.Print("active " + a[0] + " = " + (o->activeInHierarchy() ? "true" : "false"));
  });
  Add("interactable", "interactable NAME      -> interactable NAME = true|false", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "interactable NAME")) return;
    eng::GameObject* o = d.Need(a[0]);
    if (!o) return;
    auto* b = o->GetComponent<eng::Button>();
    if (!b) return d.Error("'" + a[0] + "' has no button");
    // Both the button's own flag and the component must be on. Whether something covers the button
    // is not considered here; tap tests that.
    d.Print("interactable " + a[0] + " = " + (b->interactable && b->enabled() ? "true" : "false"));
  });
  Add("color", "color NAME             -> color NAME = (r,g,b,a), 0-255, as drawn", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "color NAME")) return;
    eng::GameObject* o = d.Need(a[0]);
    if (!o) return;
    eng::Color c;
    // An object with both an image and a text answers with the image's color.
    if (auto* img = o->GetComponent<eng::Image>()) c = img->color;
    else if (auto* t = o->GetComponent<eng::Text>()) c = t->color;
    else return d.Error("'" + a[0] + "' has no image or text");
    c = c * eng::DrawTint(*o);  // a locked button is drawn dimmed
    d.Print("color " + a[0] + " = (" + std::to_string(To255(c.r)) + "," + std::to_string(To255(c.g)) + "," +
            std::to_string(To255(c.b)) + "," + std::to_string(To255(c.a)) + ")");
  });
  Add("pos", "pos NAME               -> pos NAME = (x,y), the anchored position", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "pos NAME")) return;
    eng::GameObject* o = d.Need(a[0]);
    if (!o) return;
    const eng::Vec2 p = o->rect.anchoredPosition;
    d.Print("pos " + a[0] + " = (" + FormatFloat(p.x) + "," + FormatFloat(p.y) + ")");
  });
  Add("tree", "tree                   the active object tree with component types", [](Driver& d, const Args&) {
    std::ostringstream s;
    for (eng::GameObject* r : d.world().RootsInDrawOrder()) Tree(s, *r, 0);
    std::string text = s.str();
    // Print adds its own line end, so the last one from Tree is dropped to avoid a blank line in
    // the answer.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    d.Print(text);
  });
  Add("pref", "pref KEY               -> pref KEY = VALUE | <absent>", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 1, "pref KEY")) return;
    auto& s = d.world().settings();
    const std::string& k = a[0];
    std::string value = "<absent>";
    // The type is found by reading the key twice with different defaults: a stored int 7 gives 7
    // both times, while a string read as an int gives 0 and then 1, which differ. Float is tried
    // next the same way, and what is left is shown as a quoted string.
    if (s.HasKey(k)) {
      // The store keeps each key's type; a read of another type gives the default back.
      if (s.GetInt(k, 0) == s.GetInt(k, 1)) value = std::to_string(s.GetInt(k, 0));
      else if (s.GetFloat(k, 0.0f) == s.GetFloat(k, 1.0f)) value = FormatFloat(s.GetFloat(k, 0.0f));
      else value = Quote(s.GetString(k, ""));
    }
    d.Print("pref " + k + " = " + value);
  });
  Add("setpref", "setpref int|float|string KEY VALUE", [=](Driver& d, const Args& a) {
    if (!needArgs(d, a, 3, "setpref int|float|string KEY VALUE")) return;
    auto& s = d.world().settings();
    if (a[0] == "int") {
      long long v = 0;
      // The range test comes before the cast, which would otherwise change a larger number without
      // notice.
      if (!ParseInt(a[2], v) || v < INT32_MIN || v > INT32_MAX) return d.Error("not a 32-bit integer: " + a[2]);
      s.SetInt(a[1], int32_t(v));
    } else if (a[0] == "float") {
      char* end = nullptr;
      const float v = std::strtof(a[2].c_str(), &end);
      // The empty word is tested on its own, because strtof stops at its terminator at once and it
      // would pass as 0.
      if (a[2].empty() || *end != '\0') return d.Error("not a number: " + a[2]);
      s.SetFloat(a[1], v);
    } else if (a[0] == "string") {
      s.SetString(a[1], a[2]);
    } else {
      return d.Error("setpref wants int, float or string");
    }
    // Reached only after a value was set; the bad cases return earlier.
    s.Save();
  });
  Add("sounds", "sounds                 sound calls since last asked (\"source N play NAME\")", [](Driver& d, const Args&) {
    // Only the headless audio records its calls; with any other kind the command prints nothing
    // and is no error.
    if (auto* audio = dynamic_cast<eng::HeadlessAudio*>(&d.world().audio()))
      for (const auto& l : audio->Drain()) d.Print(l);
  });
  Add("log", "log                    debug log lines since last asked", [](Driver& d, const Args&) {
    for (const auto& l : eng::Debug::Drain()) d.Print("log: " + l);
  });
  Add("pause", "pause                  the app goes to the background", [](Driver& d, const Args&) { d.world().Pause(true); });
  Add("resume", "resume                 the app comes back", [](Driver& d, const Args&) { d.world().Pause(false); });
  Add("quit", "quit                   orderly exit", [](Driver& d, const Args&) {
    d.world().Quit();
    d.RequestQuit();
  });
  Add("scenes", "scenes                 the active scene's name", [](Driver& d, const Args&) {
    d.Print("scene = " + d.world().activeSceneName());
  });
}

}  // namespace drive
