/*
 * Has listeners write to a shared log and compares its lines to see which handlers an eng::Event
 * called and in what order. A listener can also add or remove another one from inside its handler,
 * which shows how a raise copes with changes under way. The later tests cover Subscriptions, which
 * adds handlers on a caller's behalf and takes them out again on Clear or destruction, while
 * Forget drops its records and leaves the events untouched.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Event.h"
#include "platform/Subscriptions.h"

namespace {

// On logs before it changes the event, so its own line is written in either case. The ev pointer
// is needed only when one of the two DuringRaise pointers is set.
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
  // Two equal pairs are present and the later one goes, so a1 stays ahead of b1. Taking the
  // earlier one would give b1, aother1, a1. The same object with another method is a different
  // pair.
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
  // The raise works through the handlers as they stood when it began: b is removed while a runs
  // but is still called, and c, added at the same moment, has to wait.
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
      // The inner raise finishes before this handler goes on, so a5 lands between the two outer
      // lines.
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

TEST_F(EventTest, SubscriptionsRemoveExactlyWhatTheyAddedAcrossEvents) {
  eng::Event<> other;
  struct Pinger {
    std::vector<std::string>* log;
    void Ping() { log->push_back("ping"); }
  } p{&log};
  ev.Add(&a, &Listener::On);  // added by hand: stays
  {
    eng::Subscriptions subs;
    subs.Add(ev, &b, &Listener::On);
    subs.Add(other, &p, &Pinger::Ping);
    // The same pair is now in the event twice, once by hand and once through subs. Clear must take
    // out just one of them, which leaves a count of 1.
    subs.Add(ev, &a, &Listener::On);
    EXPECT_EQ(subs.size(), 3u);
    ev.Raise(1);
    other.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "ping"}));
    subs.Clear();
    EXPECT_TRUE(subs.empty());
    EXPECT_EQ(ev.Count(), 1u);
    EXPECT_EQ(other.Count(), 0u);
    // Added again after a clear, and taken out by the destructor.
    subs.Add(ev, &c, &Listener::On);
    EXPECT_EQ(ev.Count(), 2u);
  }
  log.clear();
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

TEST_F(EventTest, ForgottenSubscriptionsLeaveTheEventAlone) {
  auto gone = std::make_unique<eng::Event<int>>();
  eng::Subscriptions subs;
  subs.Add(*gone, &a, &Listener::On);
  subs.Add(ev, &b, &Listener::On);
  gone.reset();  // an event that went away with its owner
  // subs still has a record of the destroyed event, and its destructor would try to remove the
  // handler there. Forgetting first prevents that; the price is that b stays in ev.
  subs.Forget();
  EXPECT_TRUE(subs.empty());
  EXPECT_EQ(ev.Count(), 1u);
}

}  // namespace
