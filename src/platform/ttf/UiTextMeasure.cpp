#include "platform/ttf/UiTextMeasure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/ttf/TtfGlyphs.h"

namespace ttf {

namespace {
constexpr int kMaxPixelSize = 512;  // as the renderer's text cache
TTF_Font* Font(void* p) { return static_cast<TTF_Font*>(p); }
}  // namespace

void UiTextMeasure::Open() const {
  tried_ = true;
  ttf_ = TTF_Init() == 0;
  if (!ttf_) return;
  regular_ = TTF_OpenFont((std::string(kFontDir) + "DejaVuSans.ttf").c_str(), 36);
  bold_ = TTF_OpenFont((std::string(kFontDir) + "DejaVuSans-Bold.ttf").c_str(), 36);
}

UiTextMeasure::~UiTextMeasure() {
  if (regular_) TTF_CloseFont(Font(regular_));
  if (bold_) TTF_CloseFont(Font(bold_));
  if (ttf_) TTF_Quit();
}

eng::Vec2 UiTextMeasure::Measure(const std::string& line, bool bold, int pixelSize) const {
  if (!tried_) Open();
  TTF_Font* font = Font(bold && bold_ ? bold_ : regular_);
  if (!font || pixelSize <= 0) return {0, 0};
  TTF_SetFontSize(font, std::clamp(pixelSize, 1, kMaxPixelSize));
  int w = 0, h = 0;
  if (line.empty()) h = TTF_FontHeight(font);
  else if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return {0, 0};
  return {float(w), float(h)};
}

}  // namespace ttf
