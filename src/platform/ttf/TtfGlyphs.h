#pragma once
// The pictures' text rasterised with SDL_ttf from the DejaVu fonts. Fonts open on first use and
// stay open; without the font files every mask is empty (pictures then lack their text, nothing
// fails).
#include "platform/GlyphRasterizer.h"

namespace ttf {

inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The one rasteriser of the process; it lives until exit, as the art makers' workers may use it
// to the end.
eng::GlyphRasterizer& Glyphs();

}  // namespace ttf
