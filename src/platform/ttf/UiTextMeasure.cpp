/*
 * Opens a regular and a bold font of its own at the first measurement and hands the fitting one to
 * MeasureLine; bold falls back to regular when its file did not open.
 */
#include "platform/ttf/UiTextMeasure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/ttf/LineMeasure.h"
#include "platform/ttf/TtfGlyphs.h"

namespace ttf {

namespace {
TTF_Font* Font(void* p) { return static_cast<TTF_Font*>(p); }
}  // namespace

void UiTextMeasure::Open() const {
  // Set first, so a failed opening is not repeated.
  tried_ = true;
  ttf_ = TTF_Init() == 0;
  if (!ttf_) return;
  regular_ = TTF_OpenFont((std::string(kFontDir) + "DejaVuSans.ttf").c_str(), 36);
  bold_ = TTF_OpenFont((std::string(kFontDir) + "DejaVuSans-Bold.ttf").c_str(), 36);
}

UiTextMeasure::~UiTextMeasure() {
  // Fonts close before TTF_Quit, which balances the one successful TTF_Init.
  if (regular_) TTF_CloseFont(Font(regular_));
  if (bold_) TTF_CloseFont(Font(bold_));
  if (ttf_) TTF_Quit();
}

eng::Vec2 UiTextMeasure::Measure(const std::string& line, bool bold, int pixelSize) const {
  if (!tried_) Open();
  return MeasureLine(Font(bold && bold_ ? bold_ : regular_), line, pixelSize);
}

}  // namespace ttf
