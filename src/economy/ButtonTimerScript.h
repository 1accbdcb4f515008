#pragma once
// A self-contained wait for one button: its text counts down and reads "WATCH ADS" once the wait
// (four hours unless the scene sets another) is over, when the button becomes pressable again.
// Shares the free bonus's stored time ("LastButtonOpen"), read when it starts; pays nothing
// itself: what else a press does is bound in the scene.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class ButtonTimerScript : public eng::Component {
 public:
  static constexpr const char* kReadyText = "WATCH ADS";

  eng::Ref<eng::Button> chestButton;  // the button on this object, found at start
  uint64_t lastChestOpen = 0;
  float msToWait = 14400000.0f;
  eng::Ref<eng::Text> chestTimer;

  bool IsChestReady();
  void TimerScript();
  void ButtonClick();

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "ButtonTimerScript"; }
};
