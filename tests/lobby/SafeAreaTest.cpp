// Safe-area fitting: the tall-screen test and the anchors, on a one-panel scene and on the lobby.
#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "lobby/SafeArea.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

// Checks how SafeArea decides that a screen is tall and how it turns the safe area into panel
// anchors. Screen() feeds the plain aspect check with a safe area that covers the whole screen.
// The SafeAreaScene tests set size and safe area first, then call Start(), whose single frame does
// the fitting, and read the anchors back as fractions of the screen size. The last test follows
// the same path in the real lobby.
eng::FixedScreen Screen(float w, float h) {
  eng::FixedScreen s;
  s.size = {w, h};
  s.safeArea = {0, 0, w, h};
  return s;
}

TEST(SafeAreaAspect, OnlyScreensLongerThanOnePointSevenEightAreTall) {
  struct Case {
    float w, h;
    bool tall;
  };
  // The longer side is divided by the shorter, so 1080x2160 counts as 2.0. The limit itself is not
  // tall: 1780/1000 is exactly 1.78, 1781/1000 is just over. A zero side must give false.
  for (const Case& c : {Case{1920, 1080, false}, Case{2160, 1080, true}, Case{1080, 2160, true},
                        Case{1780, 1000, false}, Case{1781, 1000, true}, Case{2436, 1125, true},
                        Case{1024, 768, false}, Case{0, 0, false}, Case{1920, 0, false}})
    EXPECT_EQ(SafeArea::IsIPhoneXAspect(Screen(c.w, c.h)), c.tall) << c.w << "x" << c.h;
}

class SafeAreaScene : public ::testing::Test {
 protected:
  // The world owns the screen; the raw pointer is kept so that tests can change it later. The safe
  // and panel pointers stay null until Start() builds the scene.
  void SetUp() override {
    auto s = std::make_unique<eng::FixedScreen>();
    screen = s.get();
    world.SetScreen(std::move(s));
    world.RegisterScene("s", [this](eng::World& w) {
      eng::GameObject& o = w.CreateObject("Panel");
      o.rect.anchorMin = {0, 0};
      o.rect.anchorMax = {1, 1};
      o.rect.sizeDelta = {-20, -10};
      safe = &o.AddComponent<SafeArea>();
      panel = &o;
    });
  }
  void Start() {
    world.LoadSceneNow("s");
    world.RunFrames(1);
  }
  eng::World world;
  eng::FixedScreen* screen = nullptr;
  SafeArea* safe = nullptr;
  eng::GameObject* panel = nullptr;
};

TEST_F(SafeAreaScene, AnOrdinaryScreenKeepsTheSceneLayout) {
  screen->size = {1920, 1080};
  // 1920/1080 is about 1.777, below the limit, so the 100 pixel inset must be ignored.
  screen->safeArea = {100, 0, 1720, 1080};
  Start();
  EXPECT_EQ(safe->Panel, &panel->rect);
  EXPECT_EQ(panel->rect.anchorMin, (eng::Vec2{0, 0}));
  EXPECT_EQ(panel->rect.anchorMax, (eng::Vec2{1, 1}));
  EXPECT_EQ(safe->LastSafeArea, (eng::Rect{0, 0, 0, 0}));
}

TEST_F(SafeAreaScene, ATallScreenFitsThePanelToItsSafeAreaKeepingOffsets) {
  screen->size = {2400, 1080};
  screen->safeArea = {132, 63, 2136, 1017};
  Start();
  EXPECT_FLOAT_EQ(panel->rect.anchorMin.x, 132.0f / 2400.0f);
  EXPECT_FLOAT_EQ(panel->rect.anchorMin.y, 63.0f / 1080.0f);
  // The right edge is x plus width: 132 + 2136 = 2268, or 0.945 of 2400. Vertically 63 + 1017
  // reaches the full 1080, hence 1.
  EXPECT_FLOAT_EQ(panel->rect.anchorMax.x, (132.0f + 2136.0f) / 2400.0f);
  EXPECT_FLOAT_EQ(panel->rect.anchorMax.y, 1.0f);
  EXPECT_EQ(panel->rect.sizeDelta, (eng::Vec2{-20, -10}));
  EXPECT_EQ(safe->LastSafeArea, screen->safeArea);
}

TEST_F(SafeAreaScene, AWholeScreenSafeAreaGivesTheFullAnchors) {
  screen->size = {2160, 1080};
  screen->safeArea = {0, 0, 2160, 1080};
  Start();
  EXPECT_EQ(panel->rect.anchorMin, (eng::Vec2{0, 0}));
  EXPECT_EQ(panel->rect.anchorMax, (eng::Vec2{1, 1}));
  // The anchors equal the scene's own, so only this value shows that a fit took place.
  EXPECT_EQ(safe->LastSafeArea, screen->safeArea);
}

TEST_F(SafeAreaScene, RotatingAppliesTheNewSafeAreaOnTheNextFrameOnly) {
  screen->size = {2160, 1080};
  screen->safeArea = {80, 0, 2000, 1080};
  Start();
  // Something else moves the anchors: an unchanged safe area leaves them alone.
  panel->rect.anchorMin = {0.25f, 0.25f};
  world.RunFrames(3);
  // A new fit would have put x back to 80/2160, about 0.037.
  EXPECT_EQ(panel->rect.anchorMin, (eng::Vec2{0.25f, 0.25f}));

  screen->size = {1080, 2160};
  screen->safeArea = {0, 90, 1080, 1980};
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(panel->rect.anchorMin.x, 0.0f);
  EXPECT_FLOAT_EQ(panel->rect.anchorMin.y, 90.0f / 2160.0f);
  EXPECT_FLOAT_EQ(panel->rect.anchorMax.y, 2070.0f / 2160.0f);
}

using lobby_test::LobbyFixture;

TEST_F(LobbyFixture, TheLobbysScreenPanelFollowsATallScreen) {
  auto s = std::make_unique<eng::FixedScreen>();
  s->size = {2340, 1080};
  s->safeArea = {90, 0, 2160, 1080};
  world->SetScreen(std::move(s));
  GoToLobby();
  const eng::RectTransform& r = Obj("Lobby/SafeArea").rect;
  EXPECT_FLOAT_EQ(r.anchorMin.x, 90.0f / 2340.0f);
  EXPECT_FLOAT_EQ(r.anchorMax.x, 2250.0f / 2340.0f);
  EXPECT_FLOAT_EQ(r.anchorMax.y, 1.0f);
}

}  // namespace
