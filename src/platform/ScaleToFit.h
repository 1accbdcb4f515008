#pragma once
// Keeps its object at a design size, centred on its anchors, and scales it uniformly (never
// above 1) so that it fits inside its parent's rectangle: content laid out for the full canvas
// then fits a smaller area (a safe area, the space between two bars) whole, its children scaled
// with it. Checked every frame, so it follows a parent that changes size; set it on an object
// built after whatever resizes the parent, so it fits in the same frame.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class ScaleToFit : public Cloneable<ScaleToFit> {
 public:
  Vec2 designSize{100, 100};

  // Applies the fit now.
  void Fit();
  void Update() override { Fit(); }
  const char* TypeName() const override { return "ScaleToFit"; }
};

}  // namespace eng
