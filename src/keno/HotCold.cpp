/*
 * Counts how often each number came up in the latest games and shows it on the board as tints,
 * counts and two ranked lists. Refresh recounts from the history and then paints; Update calls it
 * when the table's game total differs from the one last seen. Switching on takes the same path,
 * while switching off just repaints. Each recount starts from nothing, so games beyond the latest
 * kDraws drop out by themselves.
 */
#include "keno/HotCold.h"

#include <algorithm>

#include "keno/KenoGameManager.h"
#include "platform/GameHistory.h"
#include "platform/GameObject.h"
#include "platform/World.h"

// ---------------------------------------------------------------- counts

HotColdCounts HotColdCounts::Of(const eng::GameHistory& history) {
  HotColdCounts c;
  for (const eng::GameRecord& r : history.Latest(size_t(kDraws))) c.Add(r.draw);
  return c;
}

void HotColdCounts::Add(const std::vector<int32_t>& draw) {
  ++draws;
  // A number is its own index into times, which leaves slot 0 without a number. Values out of
  // range are skipped, though the draw still counts.
  for (int32_t n : draw)
    if (n >= 1 && n <= kNumbers) ++times[size_t(n)];
}

// Both searches start at index 1, because slot 0 stands for no number and could give a false
// minimum.
int32_t HotColdCounts::Most() const { return *std::max_element(times.begin() + 1, times.end()); }
int32_t HotColdCounts::Least() const { return *std::min_element(times.begin() + 1, times.end()); }

namespace {

std::vector<int32_t> Ranked(const HotColdCounts& c, int n, bool hot) {
  std::vector<int32_t> numbers(HotColdCounts::kNumbers);
  for (int32_t k = 0; k < HotColdCounts::kNumbers; ++k) numbers[size_t(k)] = k + 1;
  // Clamped so that the sort's middle iterator stays inside the list, whatever n is asked for.
  const size_t keep = size_t(std::clamp(n, 0, HotColdCounts::kNumbers));
  std::partial_sort(numbers.begin(), numbers.begin() + std::ptrdiff_t(keep), numbers.end(), [&](int32_t a, int32_t b) {
    const int32_t ta = c.times[size_t(a)], tb = c.times[size_t(b)];
    if (ta != tb) return hot ? ta > tb : ta < tb;
    // Equal counts go to the lower number in both lists, so the order is the same on every
    // repaint: 7 comes before 12 if both were drawn five times.
    return a < b;
  });
  numbers.resize(keep);
  return numbers;
}

}  // namespace

std::vector<int32_t> HotColdCounts::Hottest(int n) const { return Ranked(*this, n, true); }
std::vector<int32_t> HotColdCounts::Coldest(int n) const { return Ranked(*this, n, false); }

float HotColdCounts::Heat(int32_t number) const {
  if (number < 1 || number > kNumbers) return 0;
  const int32_t lo = Least(), hi = Most();
  // With equal counts the division below would be by zero, so every number gets the middle tint.
  if (hi == lo) return 0.5f;
  // With counts from 2 to 10, a number drawn 4 times has a heat of 0.25.
  return float(times[size_t(number)] - lo) / float(hi - lo);
}

// ---------------------------------------------------------------- board

std::string HotColdBoard::ListText(const char* caption, const HotColdCounts& c, const std::vector<int32_t>& numbers) {
  std::string out = caption;
  if (c.draws == 0) return out;
  for (int32_t n : numbers) out += "  " + std::to_string(n) + " (" + std::to_string(c.times[size_t(n)]) + ")";
  return out;
}

eng::Color HotColdBoard::TintFor(float heat) {
  const float t = std::clamp(heat, 0.0f, 1.0f);
  // Each channel moves from cold to hot by the heat: 0.25 is a quarter of the way. The alpha stays
  // the same.
  return {kCold.r + (kHot.r - kCold.r) * t, kCold.g + (kHot.g - kCold.g) * t, kCold.b + (kHot.b - kCold.b) * t,
          kTintAlpha};
}

void HotColdBoard::Start() { SetOn(on_); }

void HotColdBoard::Update() {
  if (!on_) return;
  // A finished game has been recorded: count it in.
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  const int64_t games = keno ? keno->visitTotals.games : 0;
  if (games != gamesSeen_) Refresh();
}

void HotColdBoard::SetOn(bool on) {
  on_ = on;
  if (on_) Refresh();
  else Paint();
}

void HotColdBoard::Refresh() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  // Uses the same zero as Update when there is no table; a different value would cause a recount
  // each frame.
  gamesSeen_ = keno ? keno->visitTotals.games : 0;
  const eng::GameHistory* history = world().Get<eng::GameHistory>();
  counts_ = history ? HotColdCounts::Of(*history) : HotColdCounts{};
  Paint();
}

void HotColdBoard::Paint() {
  // Switched on with no draws, the board shows its legend but no tints or counts.
  const bool shade = on_ && counts_.draws > 0;
  for (size_t k = 0; k < tints.size(); ++k) {
    const int32_t number = int32_t(k + 1);
    if (eng::Image* tint = tints[k].get()) {
      if (shade) tint->color = TintFor(counts_.Heat(number));
      // Touches the object just when its state has to change, not on each repaint.
      if (tint->gameObject().activeSelf() != shade) tint->gameObject().SetActive(shade);
    }
    if (k < counts.size() && counts[k]) {
      if (shade) counts[k]->SetText(std::to_string(counts_.times[k + 1]));
      if (counts[k]->gameObject().activeSelf() != shade) counts[k]->gameObject().SetActive(shade);
    }
  }
  if (legend) legend->SetActive(on_);
  if (title) title->SetActive(!on_);
  if (buttonImage && onSprite && offSprite) buttonImage->sprite = on_ ? onSprite : offSprite;
  // While off, the texts below keep their old content; switching on rewrites them through Refresh.
  if (!on_) return;
  if (hottest) hottest->SetText(ListText("HOTTEST", counts_, counts_.Hottest(kListed)));
  if (coldest) coldest->SetText(ListText("COLDEST", counts_, counts_.Coldest(kListed)));
  if (drawsText) {
    const int32_t d = counts_.draws;
    drawsText->SetText(d == 0 ? "NO DRAWS YET" : "LAST " + std::to_string(d) + (d == 1 ? " DRAW" : " DRAWS"));
  }
}
