#pragma once
// Rendered texts, one texture per Text widget, made with SDL_ttf in white so the widget's colour
// and alpha (which change without a new version) are applied when drawing; or in the colour
// asked for (the software renderer, which would keep a tinted copy beside it). An entry is
// re-rendered only when the widget's Version(), its layout (pixel size, weight, alignment,
// wrap width) or that colour changes; entries of destroyed widgets and long-unused ones are dropped by Sweep.
// With the atlas on (GL renderers, where binding another texture is what drawing costs), texts
// that are drawn unturned share a few large textures, each in its own rectangle: a text that
// changes but still fits its rectangle is rendered again in place.
// It measures with the fonts it draws with, for best fit (TextFit.h); a fitted size is kept until
// the text, its sizes or its box change.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/TextFit.h"
#include "platform/Widgets.h"

namespace sdl {

inline constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

class TextCache : public eng::TextMeasure {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr for an empty text
    SDL_Rect src{0, 0, 0, 0};        // its part of the texture (w == 0: all of it)
    int width = 0, height = 0;
    uint64_t serial = 0;  // changes with every render, so a redraw can be detected
    // What the texture was made from.
    uint64_t version = 0;
    int pixelSize = 0, wrapWidth = 0;
    bool bold = false;
    eng::TextAlign align = eng::TextAlign::Center;
    Uint32 ink = 0xFFFFFF;  // the colour it is rendered in (0xRRGGBB)
    std::shared_ptr<eng::LifeToken> token;
    uint64_t lastUsed = 0;
    bool shared = false;  // asked for a place in the atlas
    int page = -1;        // the atlas page holding it, -1: a texture of its own
    SDL_Rect slot{0, 0, 0, 0};  // its rectangle there, perhaps larger than the text
    struct Fit {
      uint64_t version = 0;
      std::shared_ptr<eng::LifeToken> token;
      int basePixels = 0, minPixels = 0, boxW = 0, boxH = 0;
      bool bold = false, bestFit = false;
      int pixels = 0;
    } fit;  // the last size worked out for drawing
  };

  // Atlas pages are this size; texts larger than a page get textures of their own.
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;

  explicit TextCache(SDL_Renderer* renderer, const std::string& fontDir = kDefaultFontDir);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  eng::Vec2 Measure(const std::string& line, bool bold, int pixelSize) const override;
  // The entry of a text drawn before, if any.
  const Entry* Find(const eng::Text& text) const;

  // The texture for a text at a pixel size, wrapped to wrapWidth pixels (0: never wrapped).
  // shareable: it is drawn unturned at its size, so it may sit in the atlas. ink: the colour to
  // render it in (0xRRGGBB), for a renderer that would otherwise keep a tinted copy beside it.
  const Entry& Get(const eng::Text& text, int pixelSize, int wrapWidth, bool shareable = true,
                   Uint32 ink = 0xFFFFFF);
  // The texture for a text drawn in a box of boxW x boxH pixels, `scale` pixels to the canvas
  // unit: at its size scaled (best fit applied), wrapped to the box's width. No texture when
  // that size is under a pixel.
  const Entry& GetInBox(const eng::Text& text, float boxW, float boxH, float scale, bool shareable = true,
                        Uint32 ink = 0xFFFFFF);
  void SetAtlas(bool on);
  // Call once a frame. Every 30th call drops the entries of destroyed widgets and those unused
  // for more than maxIdle calls.
  void Sweep(uint64_t maxIdle = 300);
  // Forgets every texture (the renderer lost them).
  void Clear();

  bool fontsLoaded() const { return regular_ != nullptr; }
  size_t size() const { return entries_.size(); }
  size_t atlasPages() const { return pages_.size(); }
  uint64_t renders() const { return renders_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    std::vector<SDL_Rect> free;  // slots given back, reused whole
    int top = 0;                 // height taken by the shelves
    int live = 0;
  };
  int FittedPixels(Entry& e, const eng::Text& text, int basePixels, float boxW, float boxH, float scale);
  const Entry& Update(Entry& e, const eng::Text& text, int pixelSize, int wrapWidth, bool shareable, Uint32 ink);
  SDL_Surface* Render(const std::string& s, bool bold, int pixelSize, int wrapWidth, eng::TextAlign align, Uint32 ink);
  void Place(Entry& e, SDL_Surface* surf);
  bool Allocate(int w, int h, int* page, SDL_Rect* slot);
  void Release(Entry& e);
  std::vector<Page> pages_;
  bool atlas_ = false;
  SDL_Renderer* renderer_;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  bool ttfInit_ = false;
  std::unordered_map<const eng::Text*, Entry> entries_;
  uint64_t tick_ = 0;
  uint64_t renders_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace sdl
