// Layout rectangles: scale carries down to children, and a ScaleToFit object shrinks whole to fit
// its parent.
#include <gtest/gtest.h>

#include "platform/ScaleToFit.h"
#include "platform/World.h"

namespace {

TEST(Layout, ChildrenLayOutInTheirParentsScaledUnits) {
  eng::World world;
  auto& panel = world.CreateObject("Panel");  // centred on the canvas, 800 x 400
  panel.rect.sizeDelta = {800, 400};
  panel.rect.scale = {0.5f, 0.5f};
  auto& child = panel.CreateChild("Child");
  child.rect.anchoredPosition = {200, 100};
  child.rect.sizeDelta = {100, 60};
  auto& edge = panel.CreateChild("Edge");  // along the panel's top, 20 below it
  edge.rect.anchorMin = {0, 1};
  edge.rect.anchorMax = {1, 1};
  edge.rect.sizeDelta = {-40, 40};
  edge.rect.anchoredPosition = {0, -40};
  auto& leaf = child.CreateChild("Leaf");
  leaf.rect.sizeDelta = {10, 10};
  leaf.rect.scale = {2, 2};

  EXPECT_EQ(world.CanvasRect(panel), (eng::Rect{760, 440, 400, 200}));
  EXPECT_EQ(world.CanvasRect(child), (eng::Rect{960 + 100 - 25, 540 + 50 - 15, 50, 30}));
  EXPECT_EQ(world.CanvasRect(edge), (eng::Rect{770, 610, 380, 20}));
  eng::Vec2 scale;
  EXPECT_EQ(world.CanvasRect(leaf, &scale), (eng::Rect{1060 - 5, 590 - 5, 10, 10}));
  EXPECT_EQ(scale, (eng::Vec2{1, 1}));
}

TEST(Layout, ScaleToFitShrinksWholeToItsParentAndNeverGrows) {
  eng::World world;
  eng::GameObject* area = nullptr;
  eng::GameObject* board = nullptr;
  world.RegisterScene("s", [&](eng::World& w) {
    area = &w.CreateObject("Area");
    area->rect.sizeDelta = {1000, 800};
    board = &area->CreateChild("Board");
    board->AddComponent<eng::ScaleToFit>().designSize = {2000, 500};
  });
  world.LoadSceneNow("s");
  world.RunFrames(1);
  EXPECT_EQ(board->rect.scale, (eng::Vec2{0.5f, 0.5f}));  // the width decides
  EXPECT_EQ(world.CanvasRect(*board), (eng::Rect{460, 415, 1000, 250}));

  area->rect.sizeDelta = {1800, 300};  // now the height does, from the next frame
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(board->rect.scale.x, 0.6f);
  area->rect.sizeDelta = {4000, 2000};
  world.RunFrames(1);
  EXPECT_EQ(board->rect.scale, (eng::Vec2{1, 1}));
  EXPECT_EQ(board->rect.sizeDelta, (eng::Vec2{2000, 500}));
}

}  // namespace
