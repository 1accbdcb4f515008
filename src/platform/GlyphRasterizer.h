#pragma once
// Text turned into coverage masks, for the pictures the game draws itself. The engine only keeps
// the slot: a back end with a font library fills it at start, and without one pictures simply
// lack their text.
#include <string>
#include <vector>

namespace eng {

enum class GlyphFace { Sans, SansBold, SansCondensedBold, SerifBold };

// Coverage (0..1) of each pixel, row by row.
struct GlyphCoverage {
  int width = 0, height = 0;
  std::vector<float> coverage;
};

class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;
  // UTF-8 text at a pixel size (em height); outline > 0 gives the stroked silhouette instead,
  // grown by `outline` pixels on every side. Empty when it cannot be drawn.
  virtual GlyphCoverage Rasterize(const std::string& utf8, GlyphFace face, int size, int outline) = 0;
  // Width in pixels of the unstroked text; negative when it cannot be measured.
  virtual int Width(const std::string& utf8, GlyphFace face, int size) = 0;
  // Opens every face now: afterwards text can be drawn on another thread without opening a
  // font there.
  virtual void OpenAll() = 0;
  virtual bool FontsAvailable() = 0;
};

// The process's rasteriser, or null. Install it once at start, before any worker draws text;
// it must outlive every user (back ends hand out one that lives until exit).
void InstallGlyphRasterizer(GlyphRasterizer* rasterizer);
GlyphRasterizer* InstalledGlyphRasterizer();

}  // namespace eng
