#include <gtest/gtest.h>

#include "platform/Singleton.h"
#include "platform/World.h"
#include "Probe.h"

using testing_support::Journal;
using testing_support::Probe;
using Lines = std::vector<std::string>;

namespace {

// A one-of-a-kind component as the game's controllers are: kept across loads, claimed in Awake.
class Solo : public Probe {
 public:
  using Probe::Probe;
  static inline eng::Ref<Solo> Instance;
  void Awake() override {
    Probe::Awake();
    world().DontDestroyOnLoad(gameObject());
    if (!eng::ClaimInstance(Instance, *this)) return;
    journal->Add(tag + ".Claimed");
  }
};

TEST(SingletonTest, ACopyDestroysItsOwnObjectWhileTheFirstLives) {
  Journal j;  // outlives the World, whose teardown still reports OnDestroy
  eng::World world;
  auto take = [&j] {
    Lines out;
    out.swap(j.lines);
    return out;
  };
  world.RegisterScene("s", [&j](eng::World& w) {
    w.CreateObject("First").AddComponent<Solo>(j, "first");
    auto& second = w.CreateObject("Second");
    second.AddComponent<Solo>(j, "second");
    second.CreateChild("Child").AddComponent<Probe>(j, "child");
  });
  world.LoadSceneNow("s");
  world.RunFrames(1);
  EXPECT_EQ(take(), (Lines{"first.Awake", "first.Claimed", "first.OnEnable", "second.Awake", "first.Start",
                           "first.Update", "second.OnDestroy"}));
  ASSERT_TRUE(Solo::Instance);
  EXPECT_EQ(Solo::Instance->tag, "first");
  EXPECT_EQ(world.Find("Second"), nullptr);

  // The next scene's copy loses to the kept one; once that one is gone a new copy claims.
  world.LoadSceneNow("s");
  EXPECT_EQ(Solo::Instance->tag, "first");
  world.Destroy(Solo::Instance->gameObject());
  EXPECT_FALSE(Solo::Instance);
  world.RunFrames(1);
  take();
  world.RegisterScene("t", [&j](eng::World& w) { w.CreateObject("Later").AddComponent<Solo>(j, "later"); });
  world.LoadSceneNow("t");
  EXPECT_EQ(take(), (Lines{"later.Awake", "later.Claimed", "later.OnEnable"}));
  EXPECT_EQ(Solo::Instance->tag, "later");
}

}  // namespace
