// Routines, delayed calls and tweens: the three timed facilities and their owners' lifetimes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/DebugLog.h"
#include "platform/Ease.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

// A component that records what happens to it, as "text@frame" entries, so a test can compare a
// whole run with one list of strings. Its routines do nothing until a test passes them to
// StartCoroutine.
struct Timed : eng::Component {
  std::vector<std::string> log;
  std::vector<std::string>* keep = nullptr;  // receives the log when the component goes
  const char* TypeName() const override { return "Timed"; }
  void OnDestroy() override {
    // The log dies with the component, so a test that destroys it can read only this copy. The
    // vector keep points to must still exist when the object is destroyed.
    if (keep) *keep = log;
  }
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(world().frameCount())); }
  eng::Routine Waits() {
    Note("begin");
    co_await eng::NextFrame();
    Note("next");
    co_await eng::WaitForSeconds(0.1f);
    Note("0.1s");
    co_await eng::WaitForEndOfFrame();
    Note("eof");
  }
  // Throws only once a frame resumes it, so the exception rises inside the world's frame and not
  // in the StartCoroutine call; ThrowsAtOnce covers the other moment.
  eng::Routine ThrowsNextFrame() {
    co_await eng::NextFrame();
    throw std::runtime_error("boom");
  }
  eng::Routine ThrowsAtOnce() {
    throw std::runtime_error("boom");
    // Never reached, but its presence makes this function a coroutine. Without it the throw would
    // leave the plain call, before StartCoroutine had a routine to run.
    co_return;
  }
  eng::Routine DestroysItsObject() {
    Note("before");
    co_await eng::NextFrame();
    world().Destroy(gameObject());
    Note("after");  // the routine runs on to its next wait, and no further
    co_await eng::NextFrame();
    Note("never");
  }
  eng::Routine Forever() {
    for (;;) {
      co_await eng::NextFrame();
      Note("tick");
    }
  }
};

// Each test gets a fresh world whose one scene holds a single Timed on object "T". The world's
// renderer is replaced by one that only logs "draw", which shows where drawing falls among the
// other entries.
struct SchedulerTest : ::testing::Test {
  eng::World world;
  Timed* timed = nullptr;
  std::vector<std::string> drawn;
  void SetUp() override {
    world.RegisterScene("s", [this](eng::World& w) { timed = &w.CreateObject("T").AddComponent<Timed>(); });
    world.LoadSceneNow("s");
    // The Ref is made after the scene has loaded, when timed is set. It turns false once the
    // component is destroyed, whereas the raw pointer would dangle; tests that destroy the object
    // go on running frames and so depend on this check.
    world.renderer = [this, link = eng::Ref<Timed>(timed)](eng::World&) {
      if (link) timed->Note("draw");
    };
  }
  std::vector<std::string> Without(const std::string& skip) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "draw" drops "draw@8" but would keep a line that has the word further on.
    for (auto& l : timed->log)
      if (l.rfind(skip, 0) != 0) out.push_back(l);
    return out;
  }
};

TEST_F(SchedulerTest, RoutineWaitsResumeOnTheFramesTheyShould) {
  world.RunFrames(1);  // frame 1
  // Starting runs the body up to its first wait at once, which is why "begin" carries frame 1 and
  // not 2.
  timed->StartCoroutine(timed->Waits());
  world.RunFrames(10);
  // 0.1 s after frame 2 at 1/60 s per frame is frame 8: float sums of frame times would make it 9.
  EXPECT_EQ(Without("draw"), (std::vector<std::string>{"begin@1", "next@2", "0.1s@8", "eof@8"}));
  // The end-of-frame wait resumes after drawing.
  auto it = std::find(timed->log.begin(), timed->log.end(), "0.1s@8");
  // Read from the unfiltered log: the entry right after "0.1s@8" is the drawing of the same frame,
  // so "eof@8" can only come after it.
  EXPECT_EQ(*(it + 1), "draw@8");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(SchedulerTest, RoutinesAreDroppedWhenTheirObjectIsDeactivated) {
  timed->StartCoroutine(timed->Forever());
  world.RunFrames(2);
  timed->gameObject().SetActive(false);
  world.RunFrames(3);
  // Reactivating does not bring the routine back. It ticked in frames 1 and 2, and none of the six
  // later frames adds an entry.
  timed->gameObject().SetActive(true);
  world.RunFrames(3);
  EXPECT_EQ(Without("draw"), (std::vector<std::string>{"tick@1", "tick@2"}));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(SchedulerTest, DelayedCallsSurviveDeactivationAndAreSkippedAfterDestruction) {
  int calls = 0;
  timed->RegisterInvokable("Ping", [&] { ++calls; });
  timed->Invoke("Ping", 0.5f);
  timed->gameObject().SetActive(false);
  // 29 frames are about 0.483 s, just short of the delay, so the call must still be waiting
  // although its object is inactive.
  world.RunFrames(29);
  EXPECT_EQ(calls, 0);
  world.RunFrames(1);  // 30 frames = 0.5 s
  EXPECT_EQ(calls, 1);

  timed->Invoke("Ping", 0.25f);
  timed->Invoke("Ping", 0.5f);
  EXPECT_TRUE(timed->IsInvoking("Ping"));
  world.Destroy(timed->gameObject());
  // 60 frames pass both due times, 0.25 s and 0.5 s, so a call that outlived its owner would show
  // up in the count.
  world.RunSeconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world.PendingInvokeCount(), 0u);
}

TEST_F(SchedulerTest, DelayedCallsCanBeWithdrawnAndRunInDueOrder) {
  std::string order;
  timed->RegisterInvokable("A", [&] { order += "A"; });
  timed->RegisterInvokable("B", [&] { order += "B"; });
  timed->Invoke("B", 0.2f);
  timed->Invoke("A", 0.1f);
  timed->Invoke("A", 0.2f);
  // Withdraws by name: B goes, while the A due at the same 0.2 s stays, so both A calls still run.
  timed->CancelInvoke("B");
  world.RunSeconds(1);
  EXPECT_EQ(order, "AA");
  timed->Invoke("Unknown", 0.1f);  // not registered: refused, logged
  EXPECT_EQ(world.PendingInvokeCount(), 0u);
}

TEST_F(SchedulerTest, TweenWithOutBounceEndsOnTargetAndCallsBackInOrder) {
  auto& ball = timed->gameObject();
  ball.rect.anchoredPosition = {5, 600};
  std::vector<std::string> calls;
  world.tweens()
      .MoveY(ball, -367, 1.5f)
      .SetEase(eng::Ease::OutBounce)
      .SetDelay(0.45f)
      .OnStart([&] { calls.push_back("start@" + std::to_string(world.frameCount())); })
      .OnComplete([&] { calls.push_back("done@" + std::to_string(world.frameCount())); });
  // 26 frames are about 0.433 s, inside the delay, so not even OnStart may have run.
  world.RunFrames(26);
  EXPECT_TRUE(calls.empty());
  world.RunFrames(1);  // 27 frames = 0.45 s
  ASSERT_EQ(calls.size(), 1u);
  // On its starting frame the tween has not yet moved the object: the delay used up the whole 0.45
  // s.
  EXPECT_FLOAT_EQ(ball.rect.anchoredPosition.y, 600);
  // Brings the total to 116 frames, one short of the end at 1.95 s x 60 = 117, so only the start
  // callback has been called.
  world.RunFrames(89);  // 0.45 + 1.5 s = 117 frames
  EXPECT_EQ(calls.size(), 1u);
  world.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start@27", "done@117"}));
  EXPECT_FLOAT_EQ(ball.rect.anchoredPosition.y, -367);
  EXPECT_FLOAT_EQ(ball.rect.anchoredPosition.x, 5);
}

TEST_F(SchedulerTest, TweenOfADestroyedTargetIsDroppedSilently) {
  bool completed = false;
  world.tweens().MoveX(timed->gameObject(), 100, 0.5f).OnComplete([&] { completed = true; });
  world.RunFrames(5);
  world.Destroy(timed->gameObject());
  // The tween would have ended at frame 30. Running well past that shows that a destroyed target
  // drops the tween without calling OnComplete.
  world.RunSeconds(1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(SchedulerTest, FadeMovesAlpha) {
  auto& img = timed->gameObject().AddComponent<eng::Image>();
  img.color.a = 0;
  world.tweens().Fade(img, 1.0f, 1.0f);
  // 30 of the fade's 60 frames: alpha has gone half the way from 0 to 1. The tolerance allows for
  // float rounding.
  world.RunFrames(30);
  EXPECT_NEAR(img.color.a, 0.5f, 1e-4);
  world.RunFrames(30);
  EXPECT_FLOAT_EQ(img.color.a, 1.0f);
}

TEST_F(SchedulerTest, TweenHandleHeldPastItsEndDoesNothing) {
  auto& obj = timed->gameObject();
  int completed = 0;
  auto&& ended = world.tweens().MoveX(obj, 100, 0.1f).OnComplete([&] { ++completed; });
  auto&& killed = world.tweens().MoveY(obj, 50, 1.0f).OnComplete([&] { completed += 100; });
  // Long enough for the 0.1 s tween to end and add 1, but only half of the 1 s one, which is
  // therefore still there to be killed.
  world.RunSeconds(0.5);
  EXPECT_EQ(completed, 1);
  killed.Kill();  // still running: this stops it
  world.RunFrames(1);
  // Both have ended now; their handles do nothing, even once other tweens take their places.
  world.tweens().MoveX(obj, 200, 0.1f).OnComplete([&] { completed += 10; });
  for (auto* handle : {&ended, &killed}) {
    // If an old handle reached the new tween, the 5 s delay would push its end past the run below,
    // the new callback would add 1000, and Kill would keep x from reaching 200.
    handle->SetDelay(5).SetEase(eng::Ease::OutBack).OnComplete([&] { completed += 1000; });
    handle->Kill();
  }
  world.RunSeconds(0.5);
  // 1 from the first tween and 10 from the last. Kill does not call OnComplete, or the killed
  // tween's 100 would be in the sum.
  EXPECT_EQ(completed, 11);
  EXPECT_FLOAT_EQ(obj.rect.anchoredPosition.x, 200);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

// Whatever throws is logged and ends only itself: the frame goes on to drawing, its neighbours
// run, and the world is out of its frame afterwards.
TEST_F(SchedulerTest, AThrowIsLoggedAndEndsOnlyWhatThrew) {
  // One kind of failure per row. arrange sets up something that throws and, beside it, a neighbour
  // that must add exactly one to the counter within two frames.
  struct Case {
    const char* what;
    std::function<void(SchedulerTest&, int& neighbour)> arrange;
  };
  // In the delayed-call and tween rows the thrower is added before its neighbour, so a failure
  // that cut the rest of the queue short would leave the counter at 0. Rows that use "N" register
  // it afresh, because the earlier callback refers to the counter of a finished pass.
  const Case cases[] = {
      {"routine",
       [](SchedulerTest& t, int& n) {
         t.timed->StartCoroutine(t.timed->ThrowsNextFrame());
         t.timed->RegisterInvokable("N", [&n] { ++n; });
         t.timed->Invoke("N", 0);
       }},
      {"routine at its start",
       [](SchedulerTest& t, int& n) {
         t.timed->StartCoroutine(t.timed->ThrowsAtOnce());
         t.timed->RegisterInvokable("N", [&n] { ++n; });
         t.timed->Invoke("N", 0);
       }},
      {"delayed call",
       [](SchedulerTest& t, int& n) {
         t.timed->RegisterInvokable("Bad", [] { throw std::runtime_error("boom"); });
         t.timed->RegisterInvokable("N", [&n] { ++n; });
         t.timed->Invoke("Bad", 0);
         t.timed->Invoke("N", 0);
       }},
      {"tween start",
       [](SchedulerTest& t, int& n) {
         // Lasts 30 frames if left alone, so the tween count of 0 after two frames shows that the
         // throw in OnStart ended it.
         t.world.tweens().MoveX(t.timed->gameObject(), 10, 0.5f).OnStart([] { throw std::runtime_error("boom"); });
         t.world.tweens().MoveY(t.timed->gameObject(), 10, 0).OnComplete([&n] { ++n; });
       }},
      {"tween end",
       [](SchedulerTest& t, int& n) {
         t.world.tweens().MoveX(t.timed->gameObject(), 10, 0).OnComplete([] { throw std::runtime_error("boom"); });
         t.world.tweens().MoveY(t.timed->gameObject(), 10, 0).OnComplete([&n] { ++n; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both logs are emptied for each row; otherwise the "boom" of an earlier row would satisfy the
    // check below, and old draw entries would spoil the comparison.
    eng::Debug::Clear();
    timed->log.clear();
    int neighbour = 0;
    // arrange stands inside the check too, since the routine that throws at its start does so
    // during StartCoroutine, before any frame runs.
    EXPECT_NO_THROW({
      c.arrange(*this, neighbour);
      world.RunFrames(2);
    });
    EXPECT_FALSE(world.InFrame());
    EXPECT_EQ(neighbour, 1);
    // Exactly the two frames just run, each drawn once: a throw earlier in the frame did not cost
    // it its drawing.
    EXPECT_EQ(Without("tick"), (std::vector<std::string>{"draw@" + std::to_string(world.frameCount() - 1),
                                                         "draw@" + std::to_string(world.frameCount())}));
    EXPECT_TRUE(eng::Debug::Contains("boom")) << c.what;
    EXPECT_EQ(world.RoutineCount(), 0u);
    EXPECT_EQ(world.tweens().Count(), 0u);
  }
  // The component itself lives on and can start routines again.
  timed->StartCoroutine(timed->Forever());
  world.RunFrames(2);
  EXPECT_EQ(world.RoutineCount(), 1u);
}

// A misspelt name is reported at the call that carries it: an error in the log and the call
// refused, or, in strict mode, an exception thrown from that call.
TEST_F(SchedulerTest, AnUnregisteredNameIsReportedAtTheCall) {
  timed->RegisterInvokable("Ping", [] {});
  // The calls that take a name, behind one signature, so each goes through the same checks in both
  // modes.
  const std::function<void(eng::Component&, const std::string&)> calls[] = {
      [](eng::Component& c, const std::string& name) { c.Invoke(name, 0.5f); },
      [](eng::Component& c, const std::string& name) { c.CancelInvoke(name); },
      [](eng::Component& c, const std::string& name) { (void)c.IsInvoking(name); },
  };
  for (const auto& call : calls) {
    eng::Debug::Clear();
    call(*timed, "Pnig");
    // The message has to carry the component's TypeName, the wrong name and the names that are
    // registered, so a slip can be corrected from the log alone.
    EXPECT_TRUE(eng::Debug::Contains("error: ") && eng::Debug::Contains("Timed has no method named Pnig (registered: Ping)"));
  }
  EXPECT_EQ(world.PendingInvokeCount(), 0u);

  world.scheduler().SetStrictNames(true);
  for (const auto& call : calls) {
    EXPECT_THROW(call(*timed, "Pnig"), eng::UsageError);
    // The right name passes in strict mode as well. Across the loop, Invoke queues a Ping and the
    // CancelInvoke that follows withdraws it, so none is left over for the frame run below.
    EXPECT_NO_THROW(call(*timed, "Ping"));
  }
  // Made from a delayed call, the slip is not contained with the call's own failures.
  timed->RegisterInvokable("Slip", [this] { timed->Invoke("Pnig", 0); });
  timed->Invoke("Slip", 0);
  // Unlike the runtime_error thrown from a delayed call in the test above, a UsageError travels
  // out through RunFrames. The world must still have left its frame afterwards.
  EXPECT_THROW(world.RunFrames(1), eng::UsageError);
  EXPECT_FALSE(world.InFrame());
}

TEST_F(SchedulerTest, CancelAllWithdrawsEverythingOfOneOwnerAndNothingElse) {
  auto& other = world.CreateObject("Other").AddComponent<Timed>();
  auto& img = timed->gameObject().AddComponent<eng::Image>();
  int pings = 0;
  // Both owners get the same call name and the same routine, so cancelling by name or by routine
  // alone, without regard to the owner, would show in the other's results.
  for (Timed* t : {timed, &other}) {
    t->RegisterInvokable("Ping", [&pings] { ++pings; });
    t->Invoke("Ping", 0.1f);
    t->StartCoroutine(t->Forever());
  }
  img.color.a = 0;
  auto fade = world.tweens().Fade(img, 1, 0.5f);
  world.tweens().MoveX(other.gameObject(), 10, 0.5f);
  world.scheduler().CancelAll(*timed);
  // The fade belongs to the image it changes, not to the Timed on the same object, so it needs a
  // call of its own.
  world.scheduler().CancelAll(img);
  EXPECT_FALSE(fade.IsActive());
  world.RunSeconds(1);
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(Without("draw"), std::vector<std::string>{});
  // One tick for each of the 60 frames. There are no draw entries here, because the renderer notes
  // only on the fixture's own component.
  EXPECT_EQ(other.log.size(), 60u);
  // Cancelled before its first frame, the fade never touched the alpha.
  EXPECT_EQ(img.color.a, 0);
  EXPECT_FLOAT_EQ(other.gameObject().rect.anchoredPosition.x, 10);
  EXPECT_EQ(world.RoutineCount(), 1u);
}

TEST_F(SchedulerTest, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
  auto& other = world.CreateObject("Other").AddComponent<Timed>();
  other.StartCoroutine(other.Forever());
  timed->RegisterInvokable("Ping", [this] { timed->Note("ping"); });
  timed->Invoke("Ping", 0.5f);
  world.tweens().MoveX(timed->gameObject(), 10, 1);
  std::vector<std::string> kept;
  timed->keep = &kept;
  timed->StartCoroutine(timed->DestroysItsObject());
  world.RunFrames(1);
  // "before" is logged at the start, in frame 0. "after@1" is in the copy made by OnDestroy, so
  // the component outlasted the routine's run to its next wait; the missing "draw@1" shows it
  // counted as gone by the time of drawing.
  EXPECT_EQ(kept, (std::vector<std::string>{"before@0", "after@1"}));
  EXPECT_EQ(world.RoutineCount(), 1u);  // the other component's
  EXPECT_EQ(world.PendingInvokeCount(), 0u);
  world.RunSeconds(1);
  // One tick in the first frame and 60 in the second that follows: the other component's routine
  // missed none.
  EXPECT_EQ(other.log.size(), 61u);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(SchedulerTest, FindFollowsPathsThroughActiveObjectsInDrawingOrder) {
  // Back: A{ X{ B "deep" }, B "direct" }, Hidden{ B }; drawn above it: A{ C{ B "top" } }.
  auto& a = world.CreateObject("A");
  a.CreateChild("X").CreateChild("B").rect.sizeDelta = {1, 1};
  a.CreateChild("B").rect.sizeDelta = {2, 2};
  auto& hidden = world.CreateObject("Hidden");
  hidden.CreateChild("B");
  hidden.SetActive(false);
  auto& top = world.CreateObject("A");
  top.sortingLayer = 1;
  top.CreateChild("C").CreateChild("B").rect.sizeDelta = {3, 3};
  // Each B has its own width, so the number tells which one was found; -1 stands for no match.
  auto sizeOf = [&](const char* path) {
    const eng::GameObject* o = world.Find(path);
    return o ? o->rect.sizeDelta.x : -1.0f;
  };
  EXPECT_EQ(sizeOf("B"), 1);      // depth first: under X before A's own child
  EXPECT_EQ(sizeOf("A/B"), 1);    // any depth below A
  EXPECT_EQ(sizeOf("A/X/B"), 1);
  EXPECT_EQ(sizeOf("A/C/B"), 3);  // the first A has no C: the search goes on to the next
  EXPECT_EQ(sizeOf("C/B"), 3);
  // X and C both exist but under different roots, and a path must run down a single branch.
  EXPECT_EQ(sizeOf("X/C"), -1);
  EXPECT_EQ(sizeOf("Hidden"), -1);
  EXPECT_EQ(sizeOf("Hidden/B"), -1);
  // The two objects named A are both roots, neither inside the other, so nothing matches.
  EXPECT_EQ(sizeOf("A/A/B"), -1);
  // Child 0 is X. With it inactive its whole subtree is passed over, and the same path now finds
  // A's direct child.
  a.Child(0)->SetActive(false);
  EXPECT_EQ(sizeOf("A/B"), 2);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (auto e : {eng::Ease::Linear, eng::Ease::InQuad, eng::Ease::OutQuad, eng::Ease::InOutQuad, eng::Ease::OutCubic,
                 eng::Ease::InOutSine, eng::Ease::OutBack, eng::Ease::OutBounce}) {
    EXPECT_FLOAT_EQ(eng::Evaluate(e, 0), 0);
    // OutBack overshoots on its way and OutBounce falls back several times, yet both must finish
    // on 1 for a tween to land on its target.
    EXPECT_FLOAT_EQ(eng::Evaluate(e, 1), 1);
  }
  // The bounces touch the floor at the joins of the parabolas.
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5);
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5);
  // Lies in the second parabola, between 1/2.75 and 2/2.75: 7.5625 x (0.5 - 1.5/2.75)² + 0.75 =
  // 0.015625 + 0.75.
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 0.5f), 0.765625f, 1e-5);
}

}  // namespace
