/*
 * Checks when a World calls the hooks of its components, using Probe components that write each
 * call to a Journal. A test registers a small scene, loads it, runs single frames and compares the
 * lines gathered since it last took them. Covered are waking and starting, switching off,
 * destruction, change of scene, pause and quit; the last test looks at the copy of a template
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "Probe.h"

using testing_support::Journal;
using testing_support::Probe;
using Lines = std::vector<std::string>;

namespace {

struct LifecycleTest : ::testing::Test {
  Journal j;  // outlives the World, whose teardown still reports OnDestroy
  eng::World world;
  // Swapping leaves the journal empty, so each comparison sees only what happened since the one
  // before.
  Lines Take() {
    Lines out;
    out.swap(j.lines);
    return out;
  }
};

TEST_F(LifecycleTest, SceneBuildWakesInBuildOrderAndStartsBeforeFirstUpdate) {
  world.RegisterScene("s", [this](eng::World& w) {
    auto& a = w.CreateObject("A");
    a.AddComponent<Probe>(j, "a1");
    a.CreateChild("A child").AddComponent<Probe>(j, "child");
    // Added after the child but expected to wake before it: an object's own components come first,
    // then its children.
    a.AddComponent<Probe>(j, "a2");
    w.CreateObject("B").AddComponent<Probe>(j, "b");
    auto& hidden = w.CreateObject("Hidden");
    hidden.AddComponent<Probe>(j, "hidden");
    hidden.SetActive(false);
    // Nothing runs while the builder is still at work.
    EXPECT_TRUE(j.lines.empty());
  });
  world.LoadSceneNow("s");
  // Awake and OnEnable run as a pair for one component before the next one wakes. Hidden is absent
  // because it was switched off before the builder returned.
  EXPECT_EQ(Take(), (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "child.Awake", "child.OnEnable",
                           "b.Awake", "b.OnEnable"}));
  world.RunFrames(1);
  // Every Start of the frame comes before the first Update, so an Update may count on the others
  // having started.
  EXPECT_EQ(Take(), (Lines{"a1.Start", "a2.Start", "child.Start", "b.Start", "a1.Update", "a2.Update",
                           "child.Update", "b.Update"}));
  // An inactive object wakes when it is first activated, and starts at the next frame.
  world.Find("A")->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"a1.OnDisable", "a2.OnDisable", "child.OnDisable"}));
  // Roots are kept in creation order, A, B, Hidden, so index 2 is the hidden one.
  auto* hidden = world.roots()[2].get();
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"hidden.Awake", "hidden.OnEnable"}));
  world.RunFrames(1);
  // A is still off and gets no Update. The newly woken probe starts before b updates, but updates
  // after it, in root order.
  EXPECT_EQ(Take(), (Lines{"hidden.Start", "b.Update", "hidden.Update"}));
  world.Find("B")->GetComponent<Probe>()->SetEnabled(false);
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"b.OnDisable", "hidden.Update"}));
}

TEST_F(LifecycleTest, DestroyStopsHooksAtOnceAndRunsOnDestroyAtFrameEnd) {
  world.RegisterScene("s", [this](eng::World& w) { w.CreateObject("A").AddComponent<Probe>(j, "a"); });
  world.LoadSceneNow("s");
  world.RunFrames(1);
  Take();
  auto* probe = world.roots()[0]->GetComponent<Probe>();
  eng::Ref<Probe> link(probe);
  world.Destroy(*world.roots()[0]);
  // The link reads absent straight after Destroy, although the object is only taken out of the
  // roots at the end of the next frame.
  EXPECT_FALSE(link);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
  world.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"a.OnDestroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifecycleTest, ComponentDestroyedInAwakeNeverEnablesOrStarts) {
  world.RegisterScene("s", [this](eng::World& w) {
    auto& p = w.CreateObject("Dup").AddComponent<Probe>(j, "dup");
    // Setting the flag after AddComponent is early enough, because Awake waits until the builder
    // has returned.
    p.destroyInAwake = true;
    w.CreateObject("Other").AddComponent<Probe>(j, "other");
  });
  world.LoadSceneNow("s");
  world.RunFrames(1);
  // Other wakes, starts and updates as usual between dup's Awake and its OnDestroy, which waits
  // for the end of the frame.
  EXPECT_EQ(Take(), (Lines{"dup.Awake", "other.Awake", "other.OnEnable", "other.Start", "other.Update",
                           "dup.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadIsDeferredToFrameEndAndKeepsObjects) {
  world.RegisterScene("one", [this](eng::World& w) {
    auto& kept = w.CreateObject("Kept");
    kept.AddComponent<Probe>(j, "kept");
    w.DontDestroyOnLoad(kept);
    w.CreateObject("Gone").AddComponent<Probe>(j, "gone");
  });
  world.RegisterScene("two", [this](eng::World& w) { w.CreateObject("New").AddComponent<Probe>(j, "new"); });
  world.LoadSceneNow("one");
  world.RunFrames(1);
  Take();
  eng::Ref<Probe> gone(world.Find("Gone")->GetComponent<Probe>());

  // Asked for during a frame: the frame finishes first.
  struct Loader : eng::Component {
    void Update() override {
      // LoadScene only notes the request, so the active scene's name must still be the old one on
      // the next line.
      world().LoadScene("two");
      loadedDuringUpdate = world().activeSceneName() == "two";
    }
    // Starts out true, so the false expected below also proves that Update ran.
    bool loadedDuringUpdate = true;
  };
  auto& loader = world.Find("Kept")->AddComponent<Loader>();
  world.RunFrames(1);
  EXPECT_FALSE(loader.loadedDuringUpdate);
  EXPECT_EQ(world.activeSceneName(), "two");
  EXPECT_FALSE(gone);
  EXPECT_NE(world.Find("Kept"), nullptr);
  EXPECT_NE(world.Find("New"), nullptr);
  EXPECT_EQ(world.Find("Gone"), nullptr);
  const Lines got = Take();
  // The lines before these belong to the frame that had to finish first. The last four show that
  // the old scene is torn down completely before anything in the new one wakes.
  const Lines tail(got.end() - 4, got.end());
  EXPECT_EQ(tail, (Lines{"gone.OnDisable", "gone.OnDestroy", "new.Awake", "new.OnEnable"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
  world.RegisterScene("s", [this](eng::World& w) {
    w.CreateObject("A").AddComponent<Probe>(j, "a");
    auto& off = w.CreateObject("Off");
    off.AddComponent<Probe>(j, "off");
    off.SetActive(false);
  });
  world.LoadSceneNow("s");
  // Drops the lines from waking. Off never woke, so none of the three calls below may reach it.
  Take();
  world.Pause(true);
  world.Pause(false);
  world.Quit();
  EXPECT_EQ(Take(), (Lines{"a.Pause", "a.Resume", "a.Quit"}));
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(LifecycleTest, InstantiateCopiesTemplateAndWakesTheCopy) {
  world.RegisterScene("s", [](eng::World& w) {
    auto& root = w.CreateObject("Root");
    auto& tmpl = root.CreateChild("Piece");
    tmpl.rect.sizeDelta = {12, 8};
    tmpl.AddComponent<eng::Image>().color = eng::Colors::Red;
    tmpl.CreateChild("Label").AddComponent<eng::Text>().text = "x";
    tmpl.SetActive(false);
  });
  world.LoadSceneNow("s");
  auto* root = world.Find("Root");
  // The template is inactive, so the copy is switched on separately. Size, colour and the child
  // with its text must all come across, and the template stays in place, which makes two children.
  auto& copy = world.Instantiate(*root->Child(0), *root);
  copy.SetActive(true);
  EXPECT_EQ(copy.rect.sizeDelta, (eng::Vec2{12, 8}));
  EXPECT_EQ(copy.GetComponent<eng::Image>()->color, eng::Colors::Red);
  EXPECT_EQ(copy.Child(0)->GetComponent<eng::Text>()->text, "x");
  EXPECT_EQ(root->children().size(), 2u);
}

}  // namespace
