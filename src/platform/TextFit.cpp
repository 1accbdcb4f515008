/*
 * Works out the pixel size a text is drawn at. FittedFontSize gets a live object's box and scale
 * from its World and passes them to DrawnPixelSize, which scales the font size and, for best fit,
 * lets BestFitPixels search between two limits. Nothing is kept between calls: each query measures
 * afresh.
 */
#include "platform/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace eng {

namespace {

// Blank lines stay in as empty entries, a last one after a closing break included, so the measure
// decides what height they add.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
    lines.push_back(text.substr(from, nl - from));
  lines.push_back(text.substr(from));
  return lines;
}

// The block's widest line and its height.
Vec2 BlockSize(const TextMeasure& m, const std::vector<std::string>& lines, bool bold, int px) {
  Vec2 size{0, 0};
  for (const std::string& line : lines) {
    const Vec2 s = m.Measure(line, bold, px);
    size.x = std::max(size.x, s.x);
    size.y += s.y;
  }
  return size;
}

}  // namespace

int BestFitPixels(const TextMeasure& measure, const std::string& text, bool bold, int maxPixels, int minPixels,
                  float boxW, float boxH) {
  maxPixels = std::max(maxPixels, 1);
  minPixels = std::clamp(minPixels, 1, maxPixels);
  if (text.empty()) return maxPixels;
  const std::vector<std::string> lines = Lines(text);
  auto fits = [&](int px) {
    const Vec2 s = BlockSize(measure, lines, bold, px);
    return s.x <= boxW && s.y <= boxH;
  };
  const Vec2 full = BlockSize(measure, lines, bold, maxPixels);
  if (full.x <= boxW && full.y <= boxH) return maxPixels;
  // Text grows about in proportion to its size: start from the proportional guess and step to
  // the largest size that fits (hinting makes widths a little uneven, so walk, do not jump).
  const float k = std::min(full.x > 0 ? boxW / full.x : 1.0f, full.y > 0 ? boxH / full.y : 1.0f);
  int px = std::clamp(int(std::floor(float(maxPixels) * k)), minPixels, maxPixels - 1);
  // A text 400 wide at 40 pixels in a box 300 wide starts at 30. If that fits, 31, 32 and so on
  // are tried, but not 40, already known to be too big.
  if (fits(px)) {
    while (px + 1 < maxPixels && fits(px + 1)) ++px;
    return px;
  }
  while (px > minPixels && !fits(px)) --px;
  return px;
}

int DrawnPixelSize(const Text& text, float boxW, float boxH, float scale, const TextMeasure* measure) {
  const int px = int(std::lround(text.fontSize * scale));
  if (!text.bestFit || !measure || px <= 0) return px;
  // Capped at the font size so the lower limit cannot pass the upper: size 40, minimum 10, scale
  // 1.5 searches 60 down to 15.
  const int minPx = std::max(1, int(std::lround(std::min(text.minFontSize, text.fontSize) * scale)));
  return BestFitPixels(*measure, text.text, text.bold, px, minPx, boxW, boxH);
}

float FittedFontSize(const Text& text) {
  const TextMeasure* measure = text.world().Get<TextMeasure>();
  Vec2 scale{1, 1};
  const Rect box = text.world().CanvasRect(text.gameObject(), &scale);
  // A mirrored object has a negative scale; only its magnitude matters to the size.
  return float(DrawnPixelSize(text, box.width, box.height, std::fabs(scale.y), measure));
}

}  // namespace eng
