#pragma once
// Text rasterised into coverage masks by the rasteriser the back end installed
// (platform/GlyphRasterizer.h); without one, or without its fonts, every mask is empty (pictures
// then lack their text, nothing fails).
#include <string>

#include "art/Mask.h"

namespace art {

enum class Face { Sans, SansBold, SansCondensedBold, SerifBold };

// UTF-8 text at a pixel size (em height); outline > 0 gives the stroked silhouette instead,
// grown by `outline` pixels on every side.
Mask TextMask(const std::string& utf8, Face face, int size, int outline = 0);

// Largest size up to `size` whose text fits `maxWidth` pixels.
int FitSize(const std::string& utf8, Face face, int size, int maxWidth);

// Opens every face now (the fonts otherwise open on first use): afterwards text can be drawn
// on another thread without opening a font there.
void OpenFonts();

// Whether a rasteriser is installed at all, and whether it found the fonts.
bool TextSupported();
bool FontsAvailable();

}  // namespace art
