/*
 * Sends pointer and wheel input to a World in canvas coordinates and counts which button callbacks
 * fire. The fixture's scene has a large button, a smaller one over its middle, and an inactive
 * image covering the whole canvas on a higher layer; the tests lock, hide or show these and tap
 * again. The World picks the target at the press and decides at the release whether it was a
 * click. One test needs no World and checks the rectangle arithmetic of RectTransform by itself.
 */
#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

struct HitTestTest : ::testing::Test {
  eng::World world;
  eng::GameObject* under = nullptr;
  eng::GameObject* over = nullptr;
  eng::GameObject* blocker = nullptr;
  int underClicks = 0, overClicks = 0;
  void SetUp() override {
    // The builder fills in under, over and blocker, so they are null until LoadSceneNow has run
    // and point into the scene it built.
    world.RegisterScene("s", [this](eng::World& w) {
      auto& root = w.CreateObject("Root");
      root.rect.anchorMin = {0, 0};
      root.rect.anchorMax = {1, 1};
      // With anchors at opposite corners, a size of zero means no difference from the parent, so
      // Root fills the canvas.
      root.rect.sizeDelta = {0, 0};
      under = &root.CreateChild("Under");
      under->rect.sizeDelta = {400, 400};
      under->AddComponent<eng::Image>();
      under->AddComponent<eng::Button>().AddListener([this] { ++underClicks; });
      over = &root.CreateChild("Over");
      over->rect.sizeDelta = {100, 100};
      over->AddComponent<eng::Image>();
      over->AddComponent<eng::Button>().AddListener([this] { ++overClicks; });
      auto& label = over->CreateChild("Label");
      label.AddComponent<eng::Text>().text = "go";  // texts do not catch the pointer
      blocker = &w.CreateObject("Modal");
      blocker->sortingLayer = 10;
      blocker->rect.anchorMin = {0, 0};
      blocker->rect.anchorMax = {1, 1};
      blocker->rect.sizeDelta = {0, 0};
      blocker->AddComponent<eng::Image>().color = {0, 0, 0, 0.5f};
      blocker->SetActive(false);
    });
    world.LoadSceneNow("s");
  }
  void Tap(eng::Vec2 p) {
    world.PointerDown(p);
    world.PointerUp(p);
  }
};

// The centre lies in both buttons. A point 150 to the right is outside Over, which reaches 50 from
// the centre, but inside Under, which reaches 200.
constexpr eng::Vec2 kCentre{960, 540}, kUnderOnly{960 + 150, 540};

TEST_F(HitTestTest, TopmostButtonTakesTheClick) {
  Tap(kCentre);
  Tap(kUnderOnly);
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 1);
  Tap({10, 10});  // nothing there
  EXPECT_EQ(overClicks + underClicks, 2);
}

TEST_F(HitTestTest, LockedOrHiddenButtonsAndModalsDecide) {
  over->GetComponent<eng::Button>()->interactable = false;
  Tap(kCentre);  // the locked button still covers the one below
  EXPECT_EQ(overClicks + underClicks, 0);
  over->SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(underClicks, 1);
  under->GetComponent<eng::Button>()->SetEnabled(false);
  Tap(kCentre);
  EXPECT_EQ(underClicks, 1);
  // Enabled again first, so that the click missing below can only be the modal's doing.
  under->GetComponent<eng::Button>()->SetEnabled(true);
  blocker->SetActive(true);  // a higher layer blocks everything below
  Tap(kCentre);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(HitTestTest, ClickNeedsDownAndUpOnTheSameButton) {
  world.PointerDown(kCentre);
  world.PointerUp(kUnderOnly);
  EXPECT_EQ(overClicks + underClicks, 0);
  int downs = 0, ups = 0;
  auto* b = over->GetComponent<eng::Button>();
  b->onPointerDown.push_back([&] { ++downs; });
  b->onPointerUp.push_back([&] { ++ups; });
  world.PointerDown(kCentre);
  world.PointerUp(kCentre);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(overClicks, 1);
}

TEST(RectTransform, AnchorsPivotAndStretch) {
  const eng::Rect parent{0, 0, 1920, 1080};
  eng::RectTransform r;
  r.sizeDelta = {100, 50};
  r.anchoredPosition = {10, -20};
  // Both anchors default to the parent's centre, as does the pivot to the rectangle's: x is 960 +
  // 10 - 50 = 920 and y is 540 - 20 - 25 = 495.
  EXPECT_EQ(r.Resolve(parent), (eng::Rect{960 + 10 - 50, 540 - 20 - 25, 100, 50}));
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.sizeDelta = {-40, 120};
  r.anchoredPosition = {0, 0};
  // The anchors span the parent's width, so sizeDelta is added to it: 1920 - 40 = 1880. The middle
  // pivot splits the missing 40 evenly, which puts x at 20, and the pivot at the bottom keeps y at
  // 0.
  EXPECT_EQ(r.Resolve(parent), (eng::Rect{20, 0, 1880, 120}));
}

// "Over" lies inside "Under": a drag or the wheel on it reaches the nearest button above that
// takes them, and a press that moved past the slop is no click.
TEST_F(HitTestTest, DragsAndTheWheelGoToTheNearestButtonThatTakesThem) {
  // A row button inside "Under", which scrolls: drags and the wheel on the row reach "Under".
  eng::GameObject& row = under->CreateChild("Row");
  // This centres the row on kUnderOnly. It starts at x 1080, clear of Over, which ends at 1010.
  row.rect.anchoredPosition = {150, 0};
  row.rect.sizeDelta = {60, 60};
  row.AddComponent<eng::Image>();
  int rowClicks = 0;
  row.AddComponent<eng::Button>().AddListener([&] { ++rowClicks; });
  eng::Button& list = *under->GetComponent<eng::Button>();
  eng::Vec2 dragged{0, 0};
  float turned = 0;
  // Handlers get the movement since the last event and not a position, so the test adds the steps
  // up.
  list.onDrag.push_back([&](eng::Vec2 d) { dragged = {dragged.x + d.x, dragged.y + d.y}; });
  list.onWheel.push_back([&](float n) { turned += n; });

  world.PointerDown(kUnderOnly);
  world.PointerMove({kUnderOnly.x, kUnderOnly.y + 5});
  world.PointerUp({kUnderOnly.x, kUnderOnly.y + 5});
  EXPECT_EQ(rowClicks, 1) << "a move within the slop is still a tap";
  // The 5 units are still passed to the drag handler: the slop only decides about the click.
  EXPECT_FLOAT_EQ(dragged.y, 5);

  world.PointerDown(kUnderOnly);
  for (int i = 0; i < 4; ++i) world.PointerMove({kUnderOnly.x, kUnderOnly.y - 10 * float(i + 1)});
  world.PointerUp({kUnderOnly.x, kUnderOnly.y - 40});
  EXPECT_EQ(rowClicks, 1) << "a drag is no click";
  // The total carries on from the first press: 5 plus four steps of -10 is -35.
  EXPECT_FLOAT_EQ(dragged.y, -35);
  // Under took the drag, but that must not turn into a click on it either.
  EXPECT_EQ(underClicks, 0);

  world.Wheel(kUnderOnly, 2);
  world.Wheel(kCentre, 1);  // "Over" covers "Under" there and scrolls nothing
  world.Wheel({10, 10}, 1);
  EXPECT_FLOAT_EQ(turned, 2);
  world.PointerMove(kCentre);  // no press: no drag
  EXPECT_FLOAT_EQ(dragged.y, -35);
}

}  // namespace
