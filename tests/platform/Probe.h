/*
 * Lets a test read back the order of lifecycle calls as plain text such as "a1.Awake". Several
 * probes can share one Journal, so their lines interleave just as the calls were made; the tag
 * tells them apart.
 */
#pragma once
// A component that records every hook it receives, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace testing_support {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
};

class Probe : public eng::Component {
 public:
  Probe(Journal& j, std::string name) : journal(&j), tag(std::move(name)) {}
  // Not owned: it must outlive the probe, which still writes to it from OnDestroy.
  Journal* journal;
  std::string tag;
  bool destroyInAwake = false;
  void Awake() override {
    journal->Add(tag + ".Awake");
    // The line is logged first, so the journal shows the Awake that led to the destruction.
    if (destroyInAwake) world().Destroy(gameObject());
  }
  void OnEnable() override { journal->Add(tag + ".OnEnable"); }
  void Start() override { journal->Add(tag + ".Start"); }
  void Update() override { journal->Add(tag + ".Update"); }
  void OnDisable() override { journal->Add(tag + ".OnDisable"); }
  void OnDestroy() override { journal->Add(tag + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { journal->Add(tag + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { journal->Add(tag + ".Quit"); }
  const char* TypeName() const override { return "Probe"; }
};

}  // namespace testing_support
