#pragma once
// Best fit of a Text in its box: the measuring a back end provides (one line at a pixel size, as
// it draws it) and the one rule both the renderer and headless queries apply with it, so what a
// test reads is what the screen shows.
#include <string>

#include "platform/Math.h"

namespace eng {

class Text;

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width and height in pixels of one line (no line break in it) at a pixel size; {0, 0} when
  // nothing can be measured (no fonts), which fits everywhere.
  virtual Vec2 Measure(const std::string& line, bool bold, int pixelSize) const = 0;
};

// The largest pixel size from maxPixels down to minPixels at which every line of `text` (its
// own line breaks, no wrapping) fits a box of boxW x boxH pixels; minPixels when none does.
int BestFitPixels(const TextMeasure& measure, const std::string& text, bool bold, int maxPixels, int minPixels,
                  float boxW, float boxH);

// The pixel size `text` is drawn at in a box of boxW x boxH pixels, `scale` pixels to the canvas
// unit: its font size scaled, or with best fit the size that fits the box.
int DrawnPixelSize(const Text& text, float boxW, float boxH, float scale, const TextMeasure* measure);

// The size a text on a live object is drawn at on the canvas (scales above and best fit
// applied), measured with the World's TextMeasure; its scaled font size when the World has none.
float FittedFontSize(const Text& text);

}  // namespace eng
