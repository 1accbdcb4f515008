#pragma once
// The size of one line of text at a pixel size. The renderer's text cache and the headless
// measure both call this, so best fit chooses the same sizes in tests and the driver as on screen.
#include <SDL_ttf.h>

#include <string>

#include "platform/Math.h"

namespace ttf {

inline constexpr int kMaxPixelSize = 512;  // larger sizes are drawn at this one

// {0, 0} without a font or for a size of 0 or less; an empty line is one line high.
eng::Vec2 MeasureLine(TTF_Font* font, const std::string& line, int pixelSize);

}  // namespace ttf
