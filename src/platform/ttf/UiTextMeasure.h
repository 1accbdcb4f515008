#pragma once
// Measures widget texts headless, with the fonts and settings the renderer draws them with
// (DejaVu Sans and Sans Bold, default hinting), so best fit gives the same sizes in tests and
// the driver as on screen. The fonts open on first use, on the frame thread, apart from the
// ones the art makers share with their workers.
#include <string>

#include "platform/TextFit.h"

namespace ttf {

class UiTextMeasure : public eng::TextMeasure {
 public:
  UiTextMeasure() = default;
  ~UiTextMeasure() override;
  UiTextMeasure(const UiTextMeasure&) = delete;
  UiTextMeasure& operator=(const UiTextMeasure&) = delete;

  eng::Vec2 Measure(const std::string& line, bool bold, int pixelSize) const override;

 private:
  void Open() const;
  mutable bool tried_ = false, ttf_ = false;
  mutable void* regular_ = nullptr;
  mutable void* bold_ = nullptr;
};

}  // namespace ttf
