#include "art/Glyphs.h"

#ifdef ART_HAVE_TTF
#include <SDL.h>
#include <SDL_ttf.h>
#endif

namespace art {

#ifdef ART_HAVE_TTF
namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// One open font per face. Changing a font's size or outline empties its glyph cache, so the
// current settings are remembered and only changed when they differ.
struct OpenFont {
  TTF_Font* font = nullptr;
  bool tried = false;
  int size = 32, outline = 0;
};

TTF_Font* FontFor(Face face, int size, int outline) {
  static bool ready = TTF_Init() == 0;  // counted: never undoes another user's init
  static OpenFont fonts[4];
  if (!ready) return nullptr;
  OpenFont& f = fonts[int(face)];
  if (!f.tried) {
    f.tried = true;
    static const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                   "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf"};
    f.font = TTF_OpenFont((std::string(kFontDir) + files[int(face)]).c_str(), f.size);
    if (f.font) TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
  }
  if (!f.font) return nullptr;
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
}  // namespace

Mask TextMask(const std::string& utf8, Face face, int size, int outline) {
  if (utf8.empty() || size <= 0) return {};
  TTF_Font* font = FontFor(face, size, outline);
  if (!font) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  SDL_Surface* conv = s;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return {};
  }
  Mask m(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < conv->w; ++x) m.at(x, y) = float(row[x] >> 24) / 255.0f;
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return m;
}

int FitSize(const std::string& utf8, Face face, int size, int maxWidth) {
  for (; size > 6; size -= 1) {
    TTF_Font* font = FontFor(face, size, 0);
    if (!font) return size;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0 || w <= maxWidth) break;
  }
  return size;
}

void OpenFonts() {
  for (Face f : {Face::Sans, Face::SansBold, Face::SansCondensedBold, Face::SerifBold}) FontFor(f, 0, 0);
}

bool TextSupported() { return true; }
bool FontsAvailable() { return FontFor(Face::Sans, 0, 0) != nullptr; }

#else
Mask TextMask(const std::string&, Face, int, int) { return {}; }
int FitSize(const std::string&, Face, int size, int) { return size; }
void OpenFonts() {}
bool TextSupported() { return false; }
bool FontsAvailable() { return false; }
#endif

}  // namespace art
