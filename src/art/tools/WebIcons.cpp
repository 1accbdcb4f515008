// Build tool of the browser build, compiled to wasm and run by node: draws the page's icons
// with the same art code as the desktop icon. scripts/web-site.mjs calls keno_web_icon and
// writes the pixels as PNG files.
#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "art/Icon.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ttf/TtfGlyphs.h"

namespace {
std::shared_ptr<eng::Picture> last;  // the pixels handed out, kept until the next call
}  // namespace

// The icon of `size` pixels square as RGBA rows from the top, or null; `maskable` asks for the
// full-bleed one that launchers cut to their shape.
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t* keno_web_icon(int size, int maskable) {
  if (!eng::InstalledGlyphRasterizer()) eng::InstallGlyphRasterizer(&ttf::Glyphs());
  if (size <= 0 || size > 4096) return nullptr;
  last = maskable ? art::MaskableAppIcon(size) : art::AppIcon(size);
  return last ? last->pixels.data() : nullptr;
}

// True when the fonts were found, so the icon carries its number.
extern "C" EMSCRIPTEN_KEEPALIVE int keno_web_icon_fonts() {
  if (!eng::InstalledGlyphRasterizer()) eng::InstallGlyphRasterizer(&ttf::Glyphs());
  return eng::InstalledGlyphRasterizer()->FontsAvailable() ? 1 : 0;
}
