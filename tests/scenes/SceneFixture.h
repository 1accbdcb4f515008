/*
 * Looks objects up by name or by a slash-separated path, walking the world's trees depth first and
 * ignoring whether an object is active. FindAny matches the first part of the path under each root
 * not being destroyed, then hands the rest to FindBelow, which matches one part per call. Parts
 * may lie several levels apart, and null means no match.
 */
#pragma once
// A booted game (GameFixture) that also finds hidden objects, for checks of what a scene builds.
#include <functional>
#include <string>

#include "fixture/GameFixture.h"

namespace scenes_test {

class SceneFixture : public testing_support::GameFixture {
 protected:
  // Finds inactive objects too ("A/B" is B somewhere below A).
  eng::GameObject* FindAny(const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    std::function<eng::GameObject*(eng::GameObject&, const std::string&)> find =
        [&](eng::GameObject& o, const std::string& name) -> eng::GameObject* {
      if (o.name == name) return &o;
      for (auto& ch : o.children())
        if (auto* f = find(*ch, name)) return f;
      return nullptr;
    };
    for (auto& root : world->roots()) {
      if (root->IsDestroying()) continue;
      eng::GameObject* top = find(*root, first);
      if (!top) continue;
      if (slash == std::string::npos) return top;
      if (auto* f = FindBelow(*top, path.substr(slash + 1), find)) return f;
    }
    return nullptr;
  }

 private:
  template <class Find>
  static eng::GameObject* FindBelow(eng::GameObject& top, const std::string& rest, Find& find) {
    const auto slash = rest.find('/');
    for (auto& ch : top.children()) {
      // Starts at the children, so an object never matches itself; a dead end moves on to the next
      // child.
      eng::GameObject* f = find(*ch, rest.substr(0, slash));
      if (!f) continue;
      if (slash == std::string::npos) return f;
      if (auto* g = FindBelow(*f, rest.substr(slash + 1), find)) return g;
    }
    return nullptr;
  }
};

}  // namespace scenes_test
