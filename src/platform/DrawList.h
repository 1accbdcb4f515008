#pragma once
// What a frame would draw, without a back end: every enabled image and text of the active tree,
// in drawing order (roots by sorting layer, each object before its children, components in the
// order they were added), placed by the engine's layout. A back end paints it; headless tests
// read it to see what would be drawn, where and in which order. Everything is clipped to the
// canvas.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace eng {

class World;

struct DrawItem {
  const Image* image = nullptr;  // one of the two
  const Text* text = nullptr;
  Rect rect;           // the object's canvas rectangle, before turning
  Vec2 pivot;          // what it turns about, on the canvas
  float rotation = 0;  // degrees counter-clockwise, as the object's rotationZ
  float scale = 1;     // the vertical scale of the object and those above: texts and borders grow with it
  Color tint;          // multiplies the component's own colour (the locked buttons above)

  Color color() const { return (image ? image->color : text->color) * tint; }
};

class DrawList {
 public:
  // Lists the world's active tree afresh. The items point into the tree: valid until it changes.
  void Build(const World& world);
  const std::vector<DrawItem>& items() const { return items_; }

 private:
  void Visit(const GameObject& obj, const Rect& parent, Vec2 parentScale, const Color& tint);
  std::vector<DrawItem> items_;
};

}  // namespace eng
