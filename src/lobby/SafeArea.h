#pragma once
// Fits a screen panel into the platform's safe area on tall screens (long side more than 1.78
// times the short one), so notches and rounded corners cut nothing off. Elsewhere the panel
// keeps its scene layout. Touches the layout only when the reported safe area changes.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {
class Screen;
}

class SafeArea : public eng::Component {
 public:
  static constexpr float kTallAspect = 1.78f;

  eng::RectTransform* Panel = nullptr;
  eng::Rect LastSafeArea{0, 0, 0, 0};

  // True when the longer side over the shorter one exceeds 1.78 (a screen without size is not).
  static bool IsIPhoneXAspect(const eng::Screen& screen);
  void Refresh();
  eng::Rect GetSafeArea() const;
  void ApplySafeArea(const eng::Rect& r);

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "SafeArea"; }
};
