#pragma once
// Long press on the table's start button: every pointer-down schedules "CheckForLongPress"
// 1.25 s later (nothing withdraws it); the check starts automatic play if the button is down at
// that moment. Hooks the pointer notifications of the Button on its own object when it wakes,
// so scenes must not wire them again.
#include "platform/Component.h"

class MyButton : public eng::Component {
 public:
  static constexpr float kLongPressSeconds = 1.25f;

  bool buttonPressed = false;

  void OnPointerDown();
  void OnPointerUp();
  void CheckForLongPress();

  void Awake() override;
  const char* TypeName() const override { return "MyButton"; }
};
