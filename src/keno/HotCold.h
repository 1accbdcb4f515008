#pragma once
// Hot and cold numbers: how often each number came in the last draws the game history keeps,
// and the table's overlay that shades the ticket by it. The overlay only reads the history; it
// never touches the generator, the marks or the draw.
//
// HotColdBoard sits on the table's HotColdButton: a tap turns the shading on or off. While it is
// on, every cell shows a tint from cold to hot and its count, and the legend takes the title
// line's place (hottest and coldest numbers with their counts, and how many draws they come from).
// It refreshes when it is turned on and after every finished game.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"

namespace eng {
class GameHistory;
}

struct HotColdCounts {
  static constexpr int32_t kDraws = 100;  // the newest draws counted
  static constexpr int32_t kNumbers = 80;

  int32_t draws = 0;                      // draws counted: kDraws, or fewer when fewer are kept
  std::array<int32_t, kNumbers + 1> times{};  // times[n]: draws number n came in; times[0] unused

  static HotColdCounts Of(const eng::GameHistory& history);
  // Counts one draw (numbers outside 1..80 are ignored).
  void Add(const std::vector<int32_t>& draw);

  int32_t Most() const;
  int32_t Least() const;
  // The `n` numbers that came most (least) often; equal counts go lowest number first.
  std::vector<int32_t> Hottest(int n) const;
  std::vector<int32_t> Coldest(int n) const;
  // 0 for the least counted, 1 for the most; 0.5 for all when every count is the same.
  float Heat(int32_t number) const;
};

class HotColdBoard : public eng::Component {
 public:
  static constexpr int kListed = 5;  // numbers the legend names at each end
  static constexpr eng::Color kHot{1.0f, 0.32f, 0.12f, 1};
  static constexpr eng::Color kCold{0.35f, 0.85f, 1.0f, 1};
  static constexpr float kTintAlpha = 0.72f;

  std::vector<eng::Ref<eng::Image>> tints;   // element k: number k + 1
  std::vector<eng::Ref<eng::Text>> counts;   // likewise
  eng::Ref<eng::GameObject> legend;
  eng::Ref<eng::GameObject> title;           // the line the legend replaces while on
  eng::Ref<eng::Text> hottest, coldest, drawsText;
  eng::Ref<eng::Image> buttonImage;          // shows onSprite while on, offSprite while off
  std::shared_ptr<const eng::Picture> onSprite, offSprite;

  bool IsOn() const { return on_; }
  void Toggle() { SetOn(!on_); }
  void SetOn(bool on);
  // Re-reads the history and repaints (while on).
  void Refresh();
  const HotColdCounts& Counts() const { return counts_; }

  // "HOTTEST  23 (34)  7 (33)", "COLDEST  12 (14)"; the caption alone before any draw.
  static std::string ListText(const char* caption, const HotColdCounts& c, const std::vector<int32_t>& numbers);
  // The tint of a cell of this heat: from cold to hot.
  static eng::Color TintFor(float heat);

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "HotColdBoard"; }

 private:
  void Paint();
  bool on_ = false;
  int64_t gamesSeen_ = -1;  // the keno controller's finished games at the last refresh
  HotColdCounts counts_;
};
