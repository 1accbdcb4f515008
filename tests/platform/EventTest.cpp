#include <gtest/gtest.h>

#include "platform/Event.h"

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string tag;
  eng::Event<int>* ev = nullptr;
  Listener* addDuringRaise = nullptr;
  Listener* removeDuringRaise = nullptr;
  void On(int v) {
    log->push_back(tag + std::to_string(v));
    if (addDuringRaise) ev->Add(addDuringRaise, &Listener::On);
    if (removeDuringRaise) ev->Remove(removeDuringRaise, &Listener::On);
  }
  void Other(int v) { log->push_back(tag + "other" + std::to_string(v)); }
};

struct EventTest : ::testing::Test {
  std::vector<std::string> log;
  eng::Event<int> ev;
  Listener a{&log, "a", &ev}, b{&log, "b", &ev}, c{&log, "c", &ev};
};

TEST_F(EventTest, RaisesInAddOrderAndTwiceAddedRunsTwice) {
  ev.Add(&a, &Listener::On);
  ev.Add(&b, &Listener::On);
  ev.Add(&a, &Listener::On);
  ev.Raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "a7"}));
}

TEST_F(EventTest, RemoveTakesTheMostRecentEqualPairOnly) {
  ev.Add(&a, &Listener::On);
  ev.Add(&b, &Listener::On);
  ev.Add(&a, &Listener::Other);
  ev.Add(&a, &Listener::On);
  ev.Remove(&a, &Listener::On);
  ev.Remove(&c, &Listener::On);  // never added: nothing happens
  ev.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "aother1"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  a.addDuringRaise = &c;
  a.removeDuringRaise = &b;
  ev.Add(&a, &Listener::On);
  ev.Add(&b, &Listener::On);
  ev.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
  a.addDuringRaise = a.removeDuringRaise = nullptr;
  log.clear();
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2"}));
}

TEST_F(EventTest, RaisesNestInsideTheOuterRaise) {
  eng::Event<> outer;
  struct Nester {
    std::vector<std::string>* log;
    eng::Event<int>* inner;
    void Outer() {
      log->push_back("outer begins");
      inner->Raise(5);
      log->push_back("outer continues");
    }
  } n{&log, &ev};
  outer.Add(&n, &Nester::Outer);
  ev.Add(&a, &Listener::On);
  outer.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "a5", "outer continues"}));
  eng::Event<> empty;
  empty.Raise();  // no handlers: nothing, no failure
}

}  // namespace
