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
    world.RegisterScene("s", [this](eng::World& w) {
      auto& root = w.CreateObject("Root");
      root.rect.anchorMin = {0, 0};
      root.rect.anchorMax = {1, 1};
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
  EXPECT_EQ(r.Resolve(parent), (eng::Rect{960 + 10 - 50, 540 - 20 - 25, 100, 50}));
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.sizeDelta = {-40, 120};
  r.anchoredPosition = {0, 0};
  EXPECT_EQ(r.Resolve(parent), (eng::Rect{20, 0, 1880, 120}));
}

}  // namespace
