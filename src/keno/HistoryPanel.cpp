/*
 * Borrows the live table's cells and balls to show a recorded game, then gives them back. Open
 * copies the latest games out of the history, so the list stays fixed while the panel is up. The
 * first Choose saves the live look before painting over it, and Close or OnDisable restores it.
 * Both offset_ and chosen_ are indexes into games_, and Open, Choose and ScrollRows end in
 * Refresh, which redraws the rows and captions from them.
 */
#include "keno/HistoryPanel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "keno/HistoryText.h"
#include "keno/KenoGameManager.h"
#include "platform/World.h"
#include "rules/BallTiming.h"
#include "rules/Money.h"
#include "services/AudioController.h"

namespace {

std::string Cash(int64_t cents) { return "$" + keno::Money::TwoDecimals(cents); }

std::string RowText(const eng::GameRecord& g) {
  std::string s = "#" + std::to_string(g.id) + "   " + std::to_string(g.marks.size()) + " MARKS   " +
                  std::to_string(g.hits) + " HITS   WIN " + Cash(g.winCents);
  if (g.freeGame) s += "   FREE";
  if (g.mustWin) s += "   MUST-WIN";
  return s;
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

bool HistoryPanel::TableIdle() {
  const KenoGameManager* k = KenoGameManager::SharedInstance();
  return k && !k->IsDrawRunning() && k->freeSpins <= 0 && !k->isAutoSpin && !k->autoSpinBegin;
}

void HistoryPanel::Update() {
  if (openButton) openButton->interactable = TableIdle() && !IsOpen();
}

// Without this, a panel disabled while showing an old game would leave that game's numbers on the
// table.
void HistoryPanel::OnDisable() { PutLiveBoardBack(); }

void HistoryPanel::Open() {
  if (IsOpen() || !TableIdle() || !panel) return;
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
  const eng::GameHistory* history = world().Get<eng::GameHistory>();
  // With no history in the world the list is empty, and Refresh shows a message instead of rows.
  games_ = history ? history->Latest(kListed) : std::vector<eng::GameRecord>();
  offset_ = 0;
  chosen_ = -1;
  dragged_ = 0;
  panel->SetActive(true);
  Refresh();
}

void HistoryPanel::Close() {
  if (!IsOpen()) return;
  PutLiveBoardBack();
  chosen_ = -1;
  panel->SetActive(false);
}

void HistoryPanel::Choose(int row) {
  // Turns a visible row into a list index: row 3 at offset 20 is game 23.
  const int at = offset_ + row;
  if (row < 0 || at >= int(games_.size())) return;
  chosen_ = at;
  ShowOnBoard(games_[size_t(at)]);
  Refresh();
}

void HistoryPanel::ScrollRows(int delta) {
  // The last offset that still fills the rows: 37 games allow offsets up to 27, and ten or fewer
  // can't scroll.
  const int most = std::max(0, int(games_.size()) - kRows);
  const int next = std::clamp(offset_ + delta, 0, most);
  if (next == offset_) return;
  offset_ = next;
  Refresh();
}

void HistoryPanel::Drag(eng::Vec2 delta) {
  // Up (y grows) pulls the older games into view, as a touch list scrolls.
  dragged_ += delta.y;
  // Truncates toward zero in both directions: a drag of 150 units is two rows, and the remaining
  // 26 wait for the next movement.
  const int rowsMoved = int(dragged_ / kRowStep);
  if (rowsMoved == 0) return;
  // Taken off even when ScrollRows stops at an end of the list, so pulling past the end doesn't
  // build up a debt to undo.
  dragged_ -= float(rowsMoved) * kRowStep;
  ScrollRows(rowsMoved);
}

void HistoryPanel::Refresh() {
  for (int r = 0; r < int(rows.size()); ++r) {
    const int at = offset_ + r;
    const bool shown = at < int(games_.size());
    if (rows[size_t(r)]) rows[size_t(r)]->gameObject().SetActive(shown);
    if (shown && size_t(r) < rowTexts.size()) SetLabel(rowTexts[size_t(r)], RowText(games_[size_t(at)]));
    // The highlight belongs to the game, not the row: it moves as the list scrolls and disappears
    // when the chosen game is out of view.
    if (size_t(r) < rowHighlights.size() && rowHighlights[size_t(r)])
      rowHighlights[size_t(r)]->SetActive(shown && at == chosen_);
  }
  // Has to come before the range text, which would read "1-0 of 0" for an empty list.
  if (games_.empty()) {
    SetLabel(range, "");
    SetLabel(detail, "No games played yet");
    return;
  }
  SetLabel(range, std::to_string(offset_ + 1) + "-" +
                      std::to_string(std::min(int(games_.size()), offset_ + kRows)) + " of " +
                      std::to_string(games_.size()));
  if (chosen_ < 0) {
    SetLabel(detail, "Choose a game to see it on the board");
    return;
  }
  const eng::GameRecord& g = games_[size_t(chosen_)];
  SetLabel(detail, "GAME " + std::to_string(g.id) + "   " + history_text::TimeText(g.timeTicks) + "\nBET " +
                       std::to_string(g.bet) + " x " + Cash(g.coinCents) + "   WIN " + Cash(g.winCents));
}

void HistoryPanel::ShowOnBoard(const eng::GameRecord& game) {
  KenoGameManager* k = KenoGameManager::SharedInstance();
  if (!k) return;
  // Saved once per showing: on a second choice the board already holds a recorded game, and saving
  // that would lose the live one. Null entries get a blank look so the saved indexes still match
  // the table's.
  if (!showing_) {
    liveCells_.clear();
    liveBalls_.clear();
    for (const auto& c : k->allTicketNumbers) liveCells_.push_back(c ? c->Snapshot() : TicketNumber::Look{});
    for (const auto& b : k->kenoBalls) liveBalls_.push_back(b ? b->Snapshot() : Ball::Look{});
    showing_ = true;
  }
  const std::set<int32_t> marked(game.marks.begin(), game.marks.end());
  for (const auto& c : k->allTicketNumbers) {
    if (!c) continue;
    c->ResetNumber();
    c->ResetCheckMark();
    if (marked.count(c->ticketNumber)) c->MarkSelectedNumber();
  }
  for (size_t p = 0; p < k->kenoBalls.size(); ++p) {
    Ball* ball = k->kenoBalls[p].get();
    if (!ball) continue;
    // A record with fewer numbers than there are balls sends the spare balls back to the start.
    if (p >= game.draw.size()) {
      ball->Reset();
      continue;
    }
    const int32_t n = game.draw[p];
    const bool hit = marked.count(n) > 0;
    // True for the final recorded number, index 19 of 20; it is passed on when that number is a
    // hit, while a miss passes false.
    const bool last = p + 1 == game.draw.size();
    ball->SetText(std::to_string(n));
    ball->SetIsWinningBall(hit);
    const keno::BallTiming t = keno::BallTiming::For(int(p), keno::BallTiming::kNormalPace);
    ball->Transform().anchoredPosition = {ball->StartPosition().x, t.restY};
    // Number 1 is cell 0. A number of 0 becomes a huge index, fails the bound check and is
    // skipped.
    const size_t cell = size_t(n - 1);
    TicketNumber* ticket = cell < k->allTicketNumbers.size() ? k->allTicketNumbers[cell].get() : nullptr;
    if (!ticket) continue;
    if (hit) ticket->SelectMarkedBall(last);
    else ticket->SelectDroppedBall(false);
  }
}

void HistoryPanel::PutLiveBoardBack() {
  if (!showing_) return;
  // Cleared before the table is looked up, so if the table has gone, the next choice takes a new
  // snapshot instead of keeping the old one.
  showing_ = false;
  KenoGameManager* k = KenoGameManager::SharedInstance();
  if (!k) return;
  for (size_t i = 0; i < k->allTicketNumbers.size() && i < liveCells_.size(); ++i)
    if (k->allTicketNumbers[i]) k->allTicketNumbers[i]->Restore(liveCells_[i]);
  for (size_t i = 0; i < k->kenoBalls.size() && i < liveBalls_.size(); ++i)
    if (k->kenoBalls[i]) k->kenoBalls[i]->Restore(liveBalls_[i]);
}

void BindHistoryList(HistoryPanel& panel, eng::Button& list) {
  // The callbacks keep a Ref and test it at each call, rather than relying on the panel reference
  // passed in.
  const eng::Ref<HistoryPanel> ref(&panel);
  list.onDrag.push_back([ref](eng::Vec2 delta) {
    if (ref) ref->Drag(delta);
  });
  // A notch away from the player shows newer games, as lists scroll.
  list.onWheel.push_back([ref](float notches) {
    // One notch is three rows and the sign is turned round: +1 moves the offset by -3, and half a
    // notch rounds to two rows.
    if (ref) ref->ScrollRows(-int(std::lround(notches * 3)));
  });
}
