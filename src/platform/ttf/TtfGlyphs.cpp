/*
 * Turns text into coverage masks and widths, using one font per face that opens on first need.
 * Rasterize and Width both go through FontFor, which brings the shared font to the asked size and
 * outline and leaves it so for the next call. OpenAll tries every face up front, after which
 * FontFor opens no more files.
 */
#include "platform/ttf/TtfGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

namespace ttf {

namespace {

class TtfGlyphs final : public eng::GlyphRasterizer {
 public:
  eng::GlyphCoverage Rasterize(const std::string& utf8, eng::GlyphFace face, int size, int outline) override {
    if (utf8.empty() || size <= 0) return {};
    TTF_Font* font = FontFor(face, size, outline);
    if (!font) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    SDL_Surface* conv = s;
    // The loop below takes alpha from the top byte of a 32-bit pixel, which holds for ARGB8888.
    // The first surface is freed whether or not the conversion works, so one surface at most is
    // left to free.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!conv) return {};
    }
    eng::GlyphCoverage m;
    m.width = conv->w;
    m.height = conv->h;
    m.coverage.resize(size_t(conv->w) * size_t(conv->h));
    SDL_LockSurface(conv);
    float* out = m.coverage.data();
    for (int y = 0; y < conv->h; ++y) {
      // Rows are stepped by the pitch, in bytes, because a surface may pad its rows beyond width *
      // 4.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
      // The text is drawn in white, so its shape is in alpha alone: 255 becomes 1.0 and 51 becomes
      // 0.2.
      for (int x = 0; x < conv->w; ++x) *out++ = float(row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return m;
  }

  int Width(const std::string& utf8, eng::GlyphFace face, int size) override {
    // Measured without an outline, whatever outline Rasterize used last.
    TTF_Font* font = FontFor(face, size, 0);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return -1;
    return w;
  }

  void OpenAll() override {
    for (eng::GlyphFace f : {eng::GlyphFace::Sans, eng::GlyphFace::SansBold, eng::GlyphFace::SansCondensedBold,
                             eng::GlyphFace::SerifBold})
      FontFor(f, 0, 0);
  }

  bool FontsAvailable() override { return FontFor(eng::GlyphFace::Sans, 0, 0) != nullptr; }

 private:
  // One open font per face. Changing a font's size or outline empties its glyph cache, so the
  // current settings are remembered and only changed when they differ.
  struct OpenFont {
    TTF_Font* font = nullptr;
    bool tried = false;
    // These must match the state of a newly opened font, or FontFor would skip the first change it
    // needs.
    int size = 32, outline = 0;
  };

  TTF_Font* FontFor(eng::GlyphFace face, int size, int outline) {
    if (!ready_) return nullptr;
    OpenFont& f = fonts_[int(face)];
    if (!f.tried) {
      // Set before the open, so a missing file is tried once and not at every call.
      f.tried = true;
      // Indexed by the face's number, so the order has to follow GlyphFace.
      static const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
                                     "DejaVuSerif-Bold.ttf"};
      f.font = TTF_OpenFont((std::string(kFontDir) + files[int(face)]).c_str(), f.size);
      if (f.font) TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
    }
    if (!f.font) return nullptr;
    // Size 0 means any size will do: OpenAll and FontsAvailable open a face without resizing it.
    if (size > 0 && size != f.size) {
      TTF_SetFontSize(f.font, size);
      f.size = size;
    }
    if (outline != f.outline) {
      TTF_SetFontOutline(f.font, outline);
      f.outline = outline;
    }
    return f.font;
  }

  bool ready_ = TTF_Init() == 0;  // counted: never undoes another user's init
  OpenFont fonts_[4];
};

}  // namespace

eng::GlyphRasterizer& Glyphs() {
  static TtfGlyphs* glyphs = new TtfGlyphs;  // never destroyed: workers may draw text until exit
  return *glyphs;
}

}  // namespace ttf
