#pragma once
// The HISTORY panel over the keno table's paytable: the last 50 games, ten rows at a time,
// scrolled by dragging the list or turning the wheel over it. Choosing a row shows that game's
// ticket and its 20 numbers on the board; closing the panel puts the live board back as it
// was. It opens only while the table is idle (no draw, automatic play or free games), and while
// it is open its layer takes every tap meant for the table.
#include <vector>

#include "keno/Ball.h"
#include "keno/TicketNumber.h"
#include "platform/Component.h"
#include "platform/GameHistory.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class HistoryPanel : public eng::Component {
 public:
  static constexpr size_t kListed = 50;
  static constexpr int kRows = 10;
  static constexpr float kRowStep = 62;  // canvas units a drag moves the list by one row

  eng::Ref<eng::Button> openButton;  // usable only while the table is idle
  eng::Ref<eng::GameObject> panel;   // the panel's layer, hidden while closed
  std::vector<eng::Ref<eng::Button>> rows;
  std::vector<eng::Ref<eng::Text>> rowTexts;
  std::vector<eng::Ref<eng::GameObject>> rowHighlights;
  eng::Ref<eng::Text> detail;
  eng::Ref<eng::Text> range;

  // No draw running, no automatic play, no free games.
  static bool TableIdle();
  bool IsOpen() const { return panel && panel->activeSelf(); }
  void Open();
  void Close();
  // Shows the game in visible row `row` on the board.
  void Choose(int row);
  void ScrollRows(int delta);
  // The first listed game shown (0: the newest) and the chosen one (-1: none).
  int offset() const { return offset_; }
  int chosen() const { return chosen_; }
  size_t listed() const { return games_.size(); }

  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "HistoryPanel"; }

 private:
  void Drag(eng::Vec2 delta);
  void Refresh();
  void ShowOnBoard(const eng::GameRecord& game);
  void PutLiveBoardBack();

  std::vector<eng::GameRecord> games_;  // newest first
  int offset_ = 0;
  int chosen_ = -1;
  float dragged_ = 0;  // canvas units of drag not yet turned into rows
  bool showing_ = false;
  std::vector<TicketNumber::Look> liveCells_;
  std::vector<Ball::Look> liveBalls_;

  friend void BindHistoryList(HistoryPanel& panel, eng::Button& list);
};

// The list's drag and wheel scroll the panel.
void BindHistoryList(HistoryPanel& panel, eng::Button& list);
