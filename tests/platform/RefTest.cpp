/*
 * Checks that an eng::Ref reads as absent once its target is gone, after a change of scene or the
 * end of the World. Single keeps a static Ref to its first live copy, and later copies destroy
 * themselves when they find it set. That Ref outlives each test's World, so the tests also depend
 * on it being emptied at teardown.
 */
#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// A kept singleton in the usual style: a second live copy destroys its own object.
struct Single : eng::Component {
  static inline eng::Ref<Single> Instance;
  int id = 0;
  void Awake() override {
    world().DontDestroyOnLoad(gameObject());
    // An Instance left over from an earlier World has to read false here, or the first copy in a
    // new World would destroy itself.
    if (Instance && Instance.get() != this) {
      world().Destroy(gameObject());
      return;
    }
    Instance = this;
  }
};

struct Plain : eng::Component {};

TEST(Ref, ReadsAbsentAfterDestroyAndSceneUnload) {
  eng::World world;
  world.RegisterScene("a", [](eng::World& w) {
    w.CreateObject("S").AddComponent<Single>().id = 1;
    w.CreateObject("P").AddComponent<Plain>();
  });
  world.RegisterScene("b", [](eng::World& w) {
    w.CreateObject("S").AddComponent<Single>().id = 2;  // the scene's own copy
  });
  world.LoadSceneNow("a");
  eng::Ref<Plain> plain(world.Find("P")->GetComponent<Plain>());
  eng::Ref<eng::GameObject> plainObj(world.Find("P"));
  ASSERT_TRUE(plain);
  ASSERT_EQ(Single::Instance->id, 1);

  world.LoadScene("b");
  // The load asked for above takes effect at the end of this frame.
  world.RunFrames(1);
  EXPECT_FALSE(plain);
  EXPECT_FALSE(plainObj);
  ASSERT_TRUE(Single::Instance);
  EXPECT_EQ(Single::Instance->id, 1);  // the kept one stays, the newcomer went
  // The newcomer asked for its destruction in Awake, while the last frame was ending. One more
  // frame lets it leave the roots before the copies are counted.
  world.RunFrames(1);
  int copies = 0;
  for (auto& r : world.roots()) copies += r->GetComponent<Single>() != nullptr;
  EXPECT_EQ(copies, 1);
}

TEST(Ref, LoadingTheOwnSceneAloneLetsItsCopyServe) {
  eng::World world;
  world.RegisterScene("b", [](eng::World& w) { w.CreateObject("S").AddComponent<Single>().id = 2; });
  world.LoadSceneNow("b");
  ASSERT_TRUE(Single::Instance);
  // No kept copy is around, so the scene's own one becomes the Instance.
  EXPECT_EQ(Single::Instance->id, 2);
}

TEST(Ref, WorldTeardownLeavesStaticLinksAbsent) {
  {
    eng::World world;
    world.RegisterScene("b", [](eng::World& w) { w.CreateObject("S").AddComponent<Single>(); });
    world.LoadSceneNow("b");
    ASSERT_TRUE(Single::Instance);
  }
  EXPECT_FALSE(Single::Instance);
}

}  // namespace
