#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "platform/DebugLog.h"

namespace sdl {

namespace {
constexpr int kMaxPixelSize = 512;
}

TextCache::TextCache(SDL_Renderer* renderer, const std::string& fontDir) : renderer_(renderer) {
  ttfInit_ = TTF_Init() == 0;
  if (!ttfInit_) {
    eng::Debug::LogError(std::string("text: SDL_ttf unavailable: ") + TTF_GetError());
    return;
  }
  regular_ = TTF_OpenFont((fontDir + "/DejaVuSans.ttf").c_str(), 36);
  bold_ = TTF_OpenFont((fontDir + "/DejaVuSans-Bold.ttf").c_str(), 36);
  if (!regular_) {
    eng::Debug::LogError("text: no font in " + fontDir + " (" + TTF_GetError() + "), texts are not drawn");
    if (bold_) std::swap(regular_, bold_);
  }
}

TextCache::~TextCache() {
  Clear();
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttfInit_) TTF_Quit();
}

void TextCache::Clear() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

SDL_Texture* TextCache::Render(const std::string& s, bool bold, int pixelSize, int wrapWidth, eng::TextAlign align,
                               int* w, int* h) {
  TTF_Font* font = bold && bold_ ? bold_ : regular_;
  if (!font || s.empty()) return nullptr;
  TTF_SetFontSize(font, pixelSize);
  const SDL_Color white{255, 255, 255, 255};
  int tw = 0, th = 0;
  TTF_SizeUTF8(font, s.c_str(), &tw, &th);
  SDL_Surface* surf = nullptr;
  // Wrap only what does not fit on one line: a one-line label keeps its exact width.
  if (s.find('\n') == std::string::npos && (wrapWidth <= 0 || tw <= wrapWidth)) {
    surf = TTF_RenderUTF8_Blended(font, s.c_str(), white);
  } else {
    TTF_SetFontWrappedAlign(font, align == eng::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, Uint32(std::max(wrapWidth, 0)));
  }
  if (!surf) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
  *w = surf->w;
  *h = surf->h;
  SDL_FreeSurface(surf);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  ++renders_;
  return tex;
}

const TextCache::Entry& TextCache::Get(const eng::Text& text, int pixelSize, int wrapWidth) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Entry& e = entries_[&text];
  e.lastUsed = tick_;
  const bool same = e.token == text.Token() && e.version == text.Version() && e.pixelSize == pixelSize &&
                    e.wrapWidth == wrapWidth && e.bold == text.bold && e.align == text.align;
  if (same) return e;
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = Render(text.text, text.bold, pixelSize, wrapWidth, text.align, &e.width, &e.height);
  if (!e.texture) e.width = e.height = 0;
  e.token = text.Token();
  e.version = text.Version();
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  e.bold = text.bold;
  e.align = text.align;
  e.serial = ++serial_;
  return e;
}

void TextCache::Sweep(uint64_t maxIdle) {
  ++tick_;
  if (tick_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& e = it->second;
    if (!e.token->alive || tick_ - e.lastUsed > maxIdle) {
      if (e.texture) SDL_DestroyTexture(e.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
