#pragma once
// Text rasterised from the DejaVu fonts into coverage masks. Fonts open on first use and stay
// open; without SDL_ttf or the font files every mask is empty (pictures then lack their text,
// nothing fails).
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

// Whether this build rasterises text at all, and whether the fonts were found.
bool TextSupported();
bool FontsAvailable();

}  // namespace art
