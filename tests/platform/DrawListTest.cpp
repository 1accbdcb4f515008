/*
 * Builds small object trees in a World, has a DrawList flatten them, and compares the items with
 * an expected sequence and with the placement the World works out itself. One test covers which
 * components are listed and in what order, the other the rectangle, pivot, rotation, scale and
 * tint of a single nested image. Both create the objects, call Build once and then read items().
 * No scene is loaded and no frame is run, so Build must work from the tree as it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/World.h"

namespace {

eng::GameObject& Node(eng::World& world, eng::GameObject* parent, const std::string& name) {
  return parent ? parent->CreateChild(name) : world.CreateObject(name);
}

// An item is taken to carry an image or else a text, and one of them must be set because the
// component is dereferenced. The suffix tells two components of one object apart, as in
// Bottom:image and Bottom:text.
std::string NameOf(const eng::DrawItem& d) {
  const eng::Component* c = d.image ? static_cast<const eng::Component*>(d.image) : d.text;
  return c->gameObject().name + (d.image ? ":image" : ":text");
}

TEST(DrawList, ListsTheActiveTreeInDrawingOrder) {
  eng::World world;
  eng::GameObject& top = Node(world, nullptr, "Top");
  // Top is created first yet expected last: the sorting layer outranks creation order.
  top.sortingLayer = 2;
  top.AddComponent<eng::Image>();
  eng::GameObject& bottom = Node(world, nullptr, "Bottom");
  bottom.AddComponent<eng::Image>();
  bottom.AddComponent<eng::Text>().text = "caption";  // after its image: above it
  eng::GameObject& child = Node(world, &bottom, "Child");
  child.AddComponent<eng::Image>();
  Node(world, &child, "Grandchild").AddComponent<eng::Text>().text = "x";
  eng::GameObject& hidden = Node(world, &bottom, "Hidden");
  hidden.AddComponent<eng::Image>();
  Node(world, &hidden, "UnderHidden").AddComponent<eng::Image>();
  // Switching off Hidden must also drop the image of UnderHidden, which was never switched off
  // itself.
  hidden.SetActive(false);
  Node(world, &bottom, "Disabled").AddComponent<eng::Image>().SetEnabled(false);
  Node(world, &bottom, "Later").AddComponent<eng::Image>();

  eng::DrawList list;
  list.Build(world);
  std::vector<std::string> got;
  for (const eng::DrawItem& d : list.items()) got.push_back(NameOf(d));
  // Depth first within a layer: an object's own components, then its children with all they hold,
  // then the next sibling.
  const std::vector<std::string> want = {"Bottom:image", "Bottom:text", "Child:image", "Grandchild:text",
                                         "Later:image",  "Top:image"};
  EXPECT_EQ(got, want);
}

TEST(DrawList, PlacesItemsAsTheLayoutDoesWithTheirTurnScaleAndTint) {
  eng::World world;
  eng::GameObject& panel = Node(world, nullptr, "Panel");
  panel.rect.anchoredPosition = {100, -50};
  panel.rect.sizeDelta = {800, 400};
  panel.rect.scale = {0.5f, 0.5f};
  auto& lock = panel.AddComponent<eng::Button>();
  lock.interactable = false;  // everything below is drawn dimmed
  eng::GameObject& icon = Node(world, &panel, "Icon");
  icon.rect.anchorMin = icon.rect.anchorMax = {1, 1};
  icon.rect.pivot = {0, 1};
  icon.rect.anchoredPosition = {-40, -20};
  icon.rect.sizeDelta = {60, 30};
  icon.rect.scale = {2, -3};
  icon.rect.rotationZ = 30;
  auto& img = icon.AddComponent<eng::Image>();
  img.color = {1, 0.5f, 1, 0.8f};

  eng::DrawList list;
  list.Build(world);
  ASSERT_EQ(list.items().size(), 1u);
  const eng::DrawItem& d = list.items()[0];
  EXPECT_EQ(d.image, &img);
  const eng::Rect r = world.CanvasRect(icon);
  EXPECT_FLOAT_EQ(d.rect.x, r.x);
  EXPECT_FLOAT_EQ(d.rect.y, r.y);
  EXPECT_FLOAT_EQ(d.rect.width, r.width);
  EXPECT_FLOAT_EQ(d.rect.height, r.height);
  // The pivot is the icon's top-left corner before its own scale: the parent's top right, moved
  // by its offsets in the parent's half-size units.
  const eng::Rect p = world.CanvasRect(panel);
  // The panel's scale halves its children's units, so the offset of -40 moves the pivot by -20 and
  // the one of -20 by -10.
  EXPECT_FLOAT_EQ(d.pivot.x, p.x + p.width - 20);
  EXPECT_FLOAT_EQ(d.pivot.y, p.y + p.height - 10);
  EXPECT_FLOAT_EQ(d.rotation, 30);
  // One number stands for both axes: x gives 0.5 * 2 = 1 and y gives 1.5 in size, and the larger
  // is expected.
  EXPECT_FLOAT_EQ(d.scale, 1.5f);  // |0.5 * -3|
  const eng::Color c = d.color();
  // The image's red is 1, so the product is the button's disabled red alone; green and alpha show
  // the multiplication.
  EXPECT_FLOAT_EQ(c.r, lock.disabledColor.r);
  EXPECT_FLOAT_EQ(c.g, 0.5f * lock.disabledColor.g);
  EXPECT_FLOAT_EQ(c.a, 0.8f * lock.disabledColor.a);
}

}  // namespace
