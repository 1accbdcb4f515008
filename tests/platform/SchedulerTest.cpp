// Routines, delayed calls and tweens: the three timed facilities and their owners' lifetimes.
#include <gtest/gtest.h>

#include "platform/Ease.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

struct Timed : eng::Component {
  std::vector<std::string> log;
  eng::World* w = nullptr;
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
  eng::Routine Forever() {
    for (;;) {
      co_await eng::NextFrame();
      Note("tick");
    }
  }
};

struct SchedulerTest : ::testing::Test {
  eng::World world;
  Timed* timed = nullptr;
  std::vector<std::string> drawn;
  void SetUp() override {
    world.RegisterScene("s", [this](eng::World& w) { timed = &w.CreateObject("T").AddComponent<Timed>(); });
    world.LoadSceneNow("s");
    world.renderer = [this, link = eng::Ref<Timed>(timed)](eng::World&) {
      if (link) timed->Note("draw");
    };
  }
  std::vector<std::string> Without(const std::string& skip) {
    std::vector<std::string> out;
    for (auto& l : timed->log)
      if (l.rfind(skip, 0) != 0) out.push_back(l);
    return out;
  }
};

TEST_F(SchedulerTest, RoutineWaitsResumeOnTheFramesTheyShould) {
  world.RunFrames(1);  // frame 1
  timed->StartCoroutine(timed->Waits());
  world.RunFrames(10);
  // 0.1 s after frame 2 at 1/60 s per frame is frame 8: float sums of frame times would make it 9.
  EXPECT_EQ(Without("draw"), (std::vector<std::string>{"begin@1", "next@2", "0.1s@8", "eof@8"}));
  // The end-of-frame wait resumes after drawing.
  auto it = std::find(timed->log.begin(), timed->log.end(), "0.1s@8");
  EXPECT_EQ(*(it + 1), "draw@8");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(SchedulerTest, RoutinesAreDroppedWhenTheirObjectIsDeactivated) {
  timed->StartCoroutine(timed->Forever());
  world.RunFrames(2);
  timed->gameObject().SetActive(false);
  world.RunFrames(3);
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
  world.RunFrames(29);
  EXPECT_EQ(calls, 0);
  world.RunFrames(1);  // 30 frames = 0.5 s
  EXPECT_EQ(calls, 1);

  timed->Invoke("Ping", 0.25f);
  timed->Invoke("Ping", 0.5f);
  EXPECT_TRUE(timed->IsInvoking("Ping"));
  world.Destroy(timed->gameObject());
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
  world.RunFrames(26);
  EXPECT_TRUE(calls.empty());
  world.RunFrames(1);  // 27 frames = 0.45 s
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(ball.rect.anchoredPosition.y, 600);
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
  world.RunSeconds(1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(SchedulerTest, FadeMovesAlpha) {
  auto& img = timed->gameObject().AddComponent<eng::Image>();
  img.color.a = 0;
  world.tweens().Fade(img, 1.0f, 1.0f);
  world.RunFrames(30);
  EXPECT_NEAR(img.color.a, 0.5f, 1e-4);
  world.RunFrames(30);
  EXPECT_FLOAT_EQ(img.color.a, 1.0f);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (auto e : {eng::Ease::Linear, eng::Ease::InQuad, eng::Ease::OutQuad, eng::Ease::InOutQuad, eng::Ease::OutCubic,
                 eng::Ease::InOutSine, eng::Ease::OutBack, eng::Ease::OutBounce}) {
    EXPECT_FLOAT_EQ(eng::Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(eng::Evaluate(e, 1), 1);
  }
  // The bounces touch the floor at the joins of the parabolas.
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5);
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5);
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 0.5f), 0.765625f, 1e-5);
}

}  // namespace
