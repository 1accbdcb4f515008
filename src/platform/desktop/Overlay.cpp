/*
 * Builds a layer of interface objects in the world: a stretched root that dims the screen, a panel
 * on it, and texts and buttons as children of the panel. The object tree belongs to the world, and
 * Overlay holds references to the root and the panel, so Close is what removes it. AddText and
 * AddButton need the panel and must come before Close.
 */
#include "platform/desktop/Overlay.h"

#include <utility>

#include "platform/World.h"

namespace desktop {

namespace {

void Stretch(eng::GameObject& o) {
  o.rect.anchorMin = {0, 0};
  o.rect.anchorMax = {1, 1};
  o.rect.sizeDelta = {0, 0};
  o.rect.anchoredPosition = {0, 0};
}

eng::Image& Picture(eng::World& world, eng::GameObject& o, const std::string& sprite, eng::Color fallback) {
  auto& img = o.AddComponent<eng::Image>();
  if (!sprite.empty()) img.sprite = world.resources().LoadPicture(sprite);
  // White leaves the picture's own colours unchanged; the fallback is for an empty name or a
  // picture that did not load.
  img.color = img.sprite ? eng::Colors::White : fallback;
  return img;
}

}  // namespace

Overlay::Overlay(eng::World& world, const std::string& name, const OverlayStyle& style) : world_(world), style_(style) {
  eng::GameObject& root = world.CreateObject(name);
  root.sortingLayer = kSortingLayer;
  world.DontDestroyOnLoad(root);
  Stretch(root);
  // The dim takes every pointer that misses the panel's buttons.
  Picture(world, root, style.dimSprite, eng::Color::Rgb255(0, 0, 0, 210)).raycastTarget = true;
  eng::GameObject& panel = root.CreateChild("Panel");
  panel.rect.sizeDelta = {1100, 640};
  Picture(world, panel, style.panelSprite, eng::Color::Rgb255(24, 52, 40));
  root_ = &root;
  panel_ = &panel;
}

eng::Text& Overlay::AddText(const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                            float fontSize, eng::Color color) {
  eng::GameObject& o = panel_->CreateChild(name);
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = true;
  return t;
}

eng::Button& Overlay::AddButton(const std::string& name, const std::string& caption, eng::Vec2 pos, bool main,
                                std::function<void()> onClick) {
  eng::GameObject& o = panel_->CreateChild(name);
  o.rect.anchoredPosition = pos;
  // The width is fixed, so two buttons placed 360 apart, as at -180 and 180 in the purchase
  // dialog, have a gap of 60 between them.
  o.rect.sizeDelta = {300, 96};
  Picture(world_, o, main ? style_.buttonSprite : style_.secondButtonSprite,
          main ? eng::Color::Rgb255(40, 160, 70) : eng::Color::Rgb255(180, 40, 40));
  eng::GameObject& label = o.CreateChild("Label");
  label.rect.sizeDelta = {280, 84};
  auto& t = label.AddComponent<eng::Text>();
  t.text = caption;
  t.fontSize = 36;
  t.bold = true;
  auto& b = o.AddComponent<eng::Button>();
  b.AddListener(std::move(onClick));
  return b;
}

void Overlay::Close() {
  if (eng::GameObject* r = root_.get()) world_.Destroy(*r);
  // Destroy acts at the end of the frame; clearing the references makes open() false at once and a
  // second Close do nothing.
  root_ = nullptr;
  panel_ = nullptr;
}

}  // namespace desktop
