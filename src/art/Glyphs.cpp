/*
 * Passes text drawing and measuring to the installed glyph rasteriser, looked up afresh on each
 * call, and wraps the coverage it returns in a Mask.
 */
#include "art/Glyphs.h"

#include "platform/GlyphRasterizer.h"

namespace art {

namespace {
// FaceOf converts by number, so both enums must keep the same order; this checks the last entry.
static_assert(int(Face::SerifBold) == int(eng::GlyphFace::SerifBold));
eng::GlyphFace FaceOf(Face face) { return eng::GlyphFace(int(face)); }
}  // namespace

Mask TextMask(const std::string& utf8, Face face, int size, int outline) {
  eng::GlyphRasterizer* r = eng::InstalledGlyphRasterizer();
  if (!r || utf8.empty() || size <= 0) return {};
  eng::GlyphCoverage g = r->Rasterize(utf8, FaceOf(face), size, outline);
  if (g.coverage.empty()) return {};
  return Mask(g.width, g.height, std::move(g.coverage));
}

int FitSize(const std::string& utf8, Face face, int size, int maxWidth) {
  eng::GlyphRasterizer* r = eng::InstalledGlyphRasterizer();
  if (!r) return size;
  // A negative width ends the search at the current size, and the search stops at 6 even if the
  // text is still too wide.
  for (; size > 6; size -= 1) {
    const int w = r->Width(utf8, FaceOf(face), size);
    if (w < 0 || w <= maxWidth) break;
  }
  return size;
}

void OpenFonts() {
  if (eng::GlyphRasterizer* r = eng::InstalledGlyphRasterizer()) r->OpenAll();
}

bool TextSupported() { return eng::InstalledGlyphRasterizer() != nullptr; }

bool FontsAvailable() {
  eng::GlyphRasterizer* r = eng::InstalledGlyphRasterizer();
  return r && r->FontsAvailable();
}

}  // namespace art
