// The art tests letter their pictures with the rasteriser the game's boot installs.
#include "platform/ttf/TtfGlyphs.h"

namespace {
const bool installed = (eng::InstallGlyphRasterizer(&ttf::Glyphs()), true);
}  // namespace
