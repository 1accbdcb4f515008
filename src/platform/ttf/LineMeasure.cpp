/*
 * Sets the caller's font to the clamped size, which stays set afterwards, and asks SDL_ttf for the
 * line's width and height.
 */
#include "platform/ttf/LineMeasure.h"

#include <algorithm>

namespace ttf {

eng::Vec2 MeasureLine(TTF_Font* font, const std::string& line, int pixelSize) {
  if (!font || pixelSize <= 0) return {0, 0};
  TTF_SetFontSize(font, std::clamp(pixelSize, 1, kMaxPixelSize));
  int w = 0, h = 0;
  if (line.empty()) h = TTF_FontHeight(font);
  else if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return {0, 0};
  return {float(w), float(h)};
}

}  // namespace ttf
