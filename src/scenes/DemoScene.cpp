/*
 * Builds a small demo screen: a click counter, a falling square and a ticking label. BuildDemo
 * creates the objects and hands each component the text it writes to; from then on clicks, a tween
 * and a coroutine drive the changes.
 */
#include <string>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// Counts clicks on its button into a label.
class DemoCounter : public eng::Component {
 public:
  eng::Text* label = nullptr;
  int clicks = 0;
  // Uses the label unchecked, so the builder must set it before Start runs.
  void Start() override { label->SetText("clicks 0"); }
  void OnClick() { label->SetText("clicks " + std::to_string(++clicks)); }
  const char* TypeName() const override { return "DemoCounter"; }
};

// Blinks its label once a second with a routine.
class DemoBlinker : public eng::Component {
 public:
  eng::Text* label = nullptr;
  void Start() override { StartCoroutine(Blink()); }
  const char* TypeName() const override { return "DemoBlinker"; }

 private:
  eng::Routine Blink() {
    // Never finishes by itself; counting starts at 1 because the builder has already written "tick
    // 0".
    for (int n = 1;; ++n) {
      co_await eng::WaitForSeconds(1.0f);
      label->SetText("tick " + std::to_string(n));
    }
  }
};

}  // namespace

void BuildDemo(eng::World& world) {
  auto& root = world.CreateObject("DemoRoot");
  // Anchors on opposite corners with no extra size make the root fill its parent area.
  root.rect.anchorMin = {0, 0};
  root.rect.anchorMax = {1, 1};
  root.rect.sizeDelta = {0, 0};
  root.AddComponent<eng::Image>().color = eng::Color::Rgb255(10, 70, 40);

  auto& title = root.CreateChild("Title");
  title.rect.anchoredPosition = {0, 400};
  title.rect.sizeDelta = {1200, 100};
  auto& titleText = title.AddComponent<eng::Text>();
  titleText.text = "Demo";
  titleText.fontSize = 64;

  auto& button = root.CreateChild("CountButton");
  button.rect.sizeDelta = {400, 120};
  button.AddComponent<eng::Image>().color = eng::Color::Rgb255(200, 160, 40);
  auto& label = button.CreateChild("Label");
  label.rect.sizeDelta = {400, 120};
  auto& labelText = label.AddComponent<eng::Text>();
  auto& counter = root.AddComponent<DemoCounter>();
  counter.label = &labelText;
  // The capture refers to the component itself, not to a local of this function, so it stays valid
  // after BuildDemo returns for as long as the counter exists.
  button.AddComponent<eng::Button>().AddListener([&counter] { counter.OnClick(); });

  auto& mover = root.CreateChild("Mover");
  mover.rect.sizeDelta = {80, 80};
  mover.rect.anchoredPosition = {-600, 300};
  mover.AddComponent<eng::Image>().color = eng::Colors::White;
  // After half a second the square drops from y 300 to -300 in 1.5 seconds, with x staying at
  // -600.
  world.tweens().MoveY(mover, -300, 1.5f).SetEase(eng::Ease::OutBounce).SetDelay(0.5f);

  auto& blink = root.CreateChild("Ticker");
  blink.rect.anchoredPosition = {0, -300};
  blink.rect.sizeDelta = {600, 80};
  auto& tickText = blink.AddComponent<eng::Text>();
  tickText.text = "tick 0";
  blink.AddComponent<DemoBlinker>().label = &tickText;
}

}  // namespace scenes
