#pragma once
// The full-screen layer a desktop stand-in puts over the game while the platform "owns" the
// screen (an ad, a purchase confirmation): a root object on a high sorting layer, kept across
// scene loads, with a dim that swallows the pointer, a panel, texts and buttons. Ordinary
// objects, drawn by the normal renderer and found by name like any other.
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

namespace eng {
class World;
}

namespace desktop {

// Pictures the overlays use; any left empty draws as a plain coloured rectangle.
struct OverlayStyle {
  std::string dimSprite;
  std::string panelSprite;
  std::string buttonSprite;       // the main action
  std::string secondButtonSprite;  // closing or cancelling
};

class Overlay {
 public:
  static constexpr int kSortingLayer = 1000;

  Overlay(eng::World& world, const std::string& name, const OverlayStyle& style);

  eng::Text& AddText(const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size, float fontSize,
                     eng::Color color);
  eng::Button& AddButton(const std::string& name, const std::string& caption, eng::Vec2 pos, bool main,
                         std::function<void()> onClick);

  eng::GameObject* root() const { return root_.get(); }
  bool open() const { return bool(root_); }
  // Takes the layer away (at the end of the frame; links to it read as absent at once).
  void Close();

 private:
  eng::World& world_;
  OverlayStyle style_;
  eng::Ref<eng::GameObject> root_;
  eng::Ref<eng::GameObject> panel_;
};

}  // namespace desktop
