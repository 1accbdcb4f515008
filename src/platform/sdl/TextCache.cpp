/*
 * Turns texts into SDL textures and redraws one only when something that affects its pixels
 * changes. A request finds the entry keyed by the text's address, works out a pixel size, and on a
 * mismatch renders a surface that is copied either into a slot on a shared atlas page or into a
 * texture of its own. Entries on a page only borrow its texture, and the page counts them. Sweep
 * must be called regularly: it advances the clock that ages entries and frees the stale ones.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "platform/DebugLog.h"
#include "platform/ttf/LineMeasure.h"

namespace sdl {

using ttf::kMaxPixelSize;

// With only the bold face found, it moves into the regular place and bold_ becomes null, so every
// later font choice falls back to regular_.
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

// The renderer must still exist here, since the textures belong to it; fonts close before SDL_ttf
// quits.
TextCache::~TextCache() {
  Clear();
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttfInit_) TTF_Quit();
}

void TextCache::Clear() {
  // An entry with a page number shares that page's texture, so destroying it here would free it
  // twice.
  for (auto& [key, e] : entries_)
    if (e.texture && e.page < 0) SDL_DestroyTexture(e.texture);
  entries_.clear();
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
}

// Existing entries move over lazily: their shared flag no longer matches at the next request,
// which redraws them.
void TextCache::SetAtlas(bool on) { atlas_ = on; }

eng::Vec2 TextCache::Measure(const std::string& line, bool bold, int pixelSize) const {
  return ttf::MeasureLine(bold && bold_ ? bold_ : regular_, line, pixelSize);
}

// Remembers the last best-fit search per entry. Box sizes are compared as whole pixels, so a box
// going from 200.1 to 200.3 wide keeps its result.
int TextCache::FittedPixels(Entry& e, const eng::Text& text, int base, float boxW, float boxH, float scale) {
  Entry::Fit& f = e.fit;
  const int minPx = int(std::lround(std::min(text.minFontSize, text.fontSize) * scale));
  const int w = int(std::lround(boxW)), h = int(std::lround(boxH));
  if (f.token == text.Token() && f.version == text.Version() && f.basePixels == base && f.minPixels == minPx &&
      f.boxW == w && f.boxH == h && f.bold == text.bold && f.bestFit)
    return f.pixels;
  f = {text.Version(), text.Token(), base, minPx, w, h, text.bold, true,
       eng::DrawnPixelSize(text, boxW, boxH, scale, this)};
  return f.pixels;
}

const TextCache::Entry* TextCache::Find(const eng::Text& text) const {
  const auto it = entries_.find(&text);
  return it == entries_.end() ? nullptr : &it->second;
}

// The caller frees the returned surface; an empty string or missing font gives nullptr. Ink is
// read as 0xRRGGBB, so 0xFF8000 draws as 255, 128, 0, and any higher bits are ignored.
SDL_Surface* TextCache::Render(const std::string& s, bool bold, int pixelSize, int wrapWidth, eng::TextAlign align,
                               Uint32 ink) {
  TTF_Font* font = bold && bold_ ? bold_ : regular_;
  if (!font || s.empty()) return nullptr;
  TTF_SetFontSize(font, pixelSize);
  const SDL_Color colour{Uint8(ink >> 16), Uint8(ink >> 8), Uint8(ink), 255};
  int tw = 0, th = 0;
  TTF_SizeUTF8(font, s.c_str(), &tw, &th);
  SDL_Surface* surf = nullptr;
  // Wrap only what does not fit on one line: a one-line label keeps its exact width.
  if (s.find('\n') == std::string::npos && (wrapWidth <= 0 || tw <= wrapWidth)) {
    surf = TTF_RenderUTF8_Blended(font, s.c_str(), colour);
  } else {
    TTF_SetFontWrappedAlign(font, align == eng::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap width of 0 breaks lines only at newlines.
    surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), colour, Uint32(std::max(wrapWidth, 0)));
  }
  if (surf) ++renders_;
  return surf;
}

// Leaves the entry without texture or page, so releasing it twice does no harm.
void TextCache::Release(Entry& e) {
  if (e.page >= 0) {
    Page& p = pages_[size_t(e.page)];
    p.free.push_back(e.slot);
    if (--p.live == 0) {  // an empty page starts afresh, unfragmented
      p.shelves.clear();
      p.free.clear();
      p.top = 0;
    }
  } else if (e.texture) {
    SDL_DestroyTexture(e.texture);
  }
  e.texture = nullptr;
  e.page = -1;
  e.src = e.slot = {0, 0, 0, 0};
}

// Expects w and h to be at most kPageSize. A 50 x 21 text asks for a 56 x 24 slot; a returned slot
// then qualifies up to 48 high and 5376 pixels in area, and the smallest such slot wins.
bool TextCache::Allocate(int w, int h, int* page, SDL_Rect* slot) {
  // Slots are a little larger than the text, so a text that grows slightly stays in place.
  const int sw = std::min((w + 7) & ~7, kPageSize), sh = std::min((h + 3) & ~3, kPageSize);
  // A slot given back, if it fits without wasting most of it.
  int bestPage = -1;
  size_t bestSlot = 0;
  int64_t bestArea = 0;
  for (size_t p = 0; p < pages_.size(); ++p)
    for (size_t k = 0; k < pages_[p].free.size(); ++k) {
      const SDL_Rect& f = pages_[p].free[k];
      const int64_t area = int64_t(f.w) * f.h;
      if (f.w >= w && f.h >= h && f.h <= 2 * sh && area <= 4 * int64_t(sw) * sh && (bestPage < 0 || area < bestArea)) {
        bestPage = int(p);
        bestSlot = k;
        bestArea = area;
      }
    }
  if (bestPage >= 0) {
    auto& free = pages_[size_t(bestPage)].free;
    *page = bestPage;
    *slot = free[bestSlot];
    // Order in the free list does not matter, so the last slot fills the gap.
    free[bestSlot] = free.back();
    free.pop_back();
    return true;
  }
  // The index may run one past the existing pages; that extra step creates a new page, until
  // kMaxPages is reached.
  for (size_t p = 0; p <= pages_.size() && p < size_t(kMaxPages); ++p) {
    if (p == pages_.size()) {
      Page fresh;
      fresh.texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
      if (!fresh.texture) return false;
      SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
      pages_.push_back(std::move(fresh));
    }
    Page& pg = pages_[p];
    // A shelf of about this height with room left, else a new shelf.
    Shelf* shelf = nullptr;
    // For a slot 24 high, shelves from 24 to 34 high are accepted, which limits the space lost
    // above short texts.
    for (Shelf& s : pg.shelves)
      if (s.height >= sh && s.height <= sh + sh / 4 + 4 && s.used + sw <= kPageSize) {
        shelf = &s;
        break;
      }
    if (!shelf && pg.top + sh <= kPageSize) {
      pg.shelves.push_back({pg.top, sh, 0});
      pg.top += sh;
      shelf = &pg.shelves.back();
    }
    if (!shelf) continue;
    *page = int(p);
    *slot = {shelf->used, shelf->y, sw, shelf->height};
    shelf->used += sw;
    return true;
  }
  return false;
}

// Tries the old slot, then a new one, then a separate texture. The surface stays the caller's;
// only a converted copy is freed here.
void TextCache::Place(Entry& e, SDL_Surface* surf) {
  if (!surf) {
    Release(e);
    return;
  }
  if (e.shared && surf->w <= kPageSize && surf->h <= kPageSize / 4) {
    SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surf
                            : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    bool placed = argb && e.page >= 0 && surf->w <= e.slot.w && surf->h <= e.slot.h;  // in place
    if (argb && !placed) {
      // Giving the old slot back first lets the search below reuse its space.
      Release(e);
      int page = -1;
      SDL_Rect slot;
      if (Allocate(surf->w, surf->h, &page, &slot)) {
        e.page = page;
        e.slot = slot;
        // Pairs with the decrement in Release, which resets the page at zero.
        ++pages_[size_t(page)].live;
        placed = true;
      }
    }
    if (placed) {
      e.texture = pages_[size_t(e.page)].texture;
      // Only the text's own size is shown, so older pixels left elsewhere in a larger slot stay
      // out of view.
      e.src = {e.slot.x, e.slot.y, surf->w, surf->h};
      SDL_UpdateTexture(e.texture, &e.src, argb->pixels, argb->pitch);
    }
    if (argb && argb != surf) SDL_FreeSurface(argb);
    if (placed) return;
  }
  Release(e);
  e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
  if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
}

const TextCache::Entry& TextCache::GetInBox(const eng::Text& text, float boxW, float boxH, float scale,
                                            bool shareable, Uint32 ink) {
  // One look-up for the fit and the texture: the renderer asks this of every text every frame.
  Entry& e = entries_[&text];
  int px = int(std::lround(text.fontSize * scale));
  if (text.bestFit) px = FittedPixels(e, text, px, boxW, boxH, scale);
  if (px <= 0) {
    // A size that rounds to zero draws nothing, but the entry still counts as used and keeps its
    // texture.
    static const Entry kNone;
    e.lastUsed = tick_;
    return kNone;
  }
  return Update(e, text, px, int(std::lround(boxW)), shareable, ink);
}

const TextCache::Entry& TextCache::Get(const eng::Text& text, int pixelSize, int wrapWidth, bool shareable,
                                       Uint32 ink) {
  return Update(entries_[&text], text, pixelSize, wrapWidth, shareable, ink);
}

const TextCache::Entry& TextCache::Update(Entry& e, const eng::Text& text, int pixelSize, int wrapWidth,
                                          bool shareable, Uint32 ink) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  e.lastUsed = tick_;
  const bool shared = atlas_ && shareable;
  // The token guards against a different text at a reused address, the version against edits to
  // the same one.
  const bool same = e.token == text.Token() && e.version == text.Version() && e.pixelSize == pixelSize &&
                    e.wrapWidth == wrapWidth && e.bold == text.bold && e.align == text.align && e.shared == shared && e.ink == ink;
  if (same) return e;
  e.shared = shared;
  SDL_Surface* surf = Render(text.text, text.bold, pixelSize, wrapWidth, text.align, ink);
  Place(e, surf);
  // A null surface leaves the entry without a texture, so surf is only read when it exists.
  e.width = e.texture ? surf->w : 0;
  e.height = e.texture ? surf->h : 0;
  if (surf) SDL_FreeSurface(surf);
  // Stored even when rendering failed, so a failing text is not retried every frame until
  // something about it changes.
  e.token = text.Token();
  e.version = text.Version();
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  e.bold = text.bold;
  e.align = text.align;
  e.ink = ink;
  // An in-place redraw keeps the same texture pointer; the new serial is what shows that the
  // pixels changed.
  e.serial = ++serial_;
  return e;
}

// Scans on every 30th call only. With maxIdle 60, an entry last used at tick 35 survives the scan
// at 90 (idle 55) and goes at 120 (idle 85).
void TextCache::Sweep(uint64_t maxIdle) {
  ++tick_;
  if (tick_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // The key may point to a destroyed text, so only the token is asked whether it is alive.
    if (!e.token || !e.token->alive || tick_ - e.lastUsed > maxIdle) {
      // Must precede the erase, or the slot or texture would be lost with the entry.
      Release(e);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
