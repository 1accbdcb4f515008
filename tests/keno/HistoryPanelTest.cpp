// The HISTORY panel: what it lists, what choosing a game shows on the board and what closing
// puts back, when it opens, and its scrolling by drag and wheel.
#include "keno/HistoryPanel.h"
#include "keno/KenoFixture.h"
#include "platform/GameHistory.h"
#include "platform/World.h"

namespace keno_test {
namespace {

// The helpers fill the history in two ways: PlayOne() has the table deal and finish a real game,
// while Store() writes records straight into GameHistory, so a long list needs no draws.
class HistoryPanelTest : public KenoFixture {
 protected:
  HistoryPanel& Panel() { return *Obj("HistoryButton").GetComponent<HistoryPanel>(); }
  eng::GameHistory& History() { return *world->Get<eng::GameHistory>(); }
  void PlayOne() {
    Tap("StartButton");
    FinishDraw();
    Frames(1);
  }
  // Stored games numbered from 1, game n with n % 10 + 1 marks.
  void Store(int games) {
    // Game 59 gets ten marks and game 60 gets one. The balls run from 80 down to 61 and the marks
    // never pass 10, so no stored game has a hit.
    for (int n = 1; n <= games; ++n) {
      eng::GameRecord r;
      for (int m = 1; m <= n % 10 + 1; ++m) r.marks.push_back(m);
      for (int b = 0; b < 20; ++b) r.draw.push_back(80 - b);
      History().Record(r);
    }
  }
  void Drag(const std::string& from, float dy) {
    eng::Vec2 p = world->CanvasRect(Obj(from)).Center();
    world->PointerDown(p);
    // The travel is split into eight equal moves, so the panel sees a continuous drag rather than
    // one jump. A positive dy moves the pointer up, and the release comes at the full distance.
    for (int i = 0; i < 8; ++i) {
      p.y += dy / 8;
      world->PointerMove(p);
    }
    world->PointerUp(p);
  }
};

TEST_F(HistoryPanelTest, AChosenGameIsShownOnTheBoardAndClosingPutsTheLiveBoardBack) {
  OpenTable();
  PlayOne();
  MarkOnly({3, 33, 63});
  PlayOne();
  // Latest() returns the newest game first, so index 1 of two is the earlier game, played with the
  // opening ticket of ten marks.
  const eng::GameRecord first = History().Latest(2).at(1);
  // The looks are saved after the second game and before the panel opens, because this is the
  // board that closing must bring back.
  std::vector<TicketNumber::Look> cells;
  std::vector<Ball::Look> balls;
  for (int n = 1; n <= 80; ++n) cells.push_back(Cell(n).Snapshot());
  for (int p = 0; p < 20; ++p) balls.push_back(BallAt(p).Snapshot());

  Tap("HistoryButton");
  ASSERT_TRUE(Panel().IsOpen());
  // rfind with position 0 can only match at the start, so a result of 0 means the row begins with
  // this text; the rest of the row is not checked.
  EXPECT_EQ(TextOf("HistoryRow 0/Text").rfind("#2   3 MARKS   ", 0), 0u) << "newest first";
  EXPECT_EQ(TextOf("HistoryRow 1/Text").rfind("#1   10 MARKS   ", 0), 0u);
  EXPECT_EQ(TextOf("HistoryRange"), "1-2 of 2");
  EXPECT_FALSE(Exists("HistoryRow 2")) << "rows beyond the games are hidden";

  Tap("HistoryRow 1");
  EXPECT_EQ(Panel().chosen(), 1);
  for (int n = 1; n <= 80; ++n) {
    const bool marked = std::count(first.marks.begin(), first.marks.end(), n) > 0;
    EXPECT_EQ(Cell(n).isSelectedCell(), marked) << "cell " << n;
  }
  for (int p = 0; p < 20; ++p) {
    EXPECT_EQ(BallAt(p).numberText->text, std::to_string(first.draw[size_t(p)])) << "ball " << p;
    EXPECT_EQ(BallAt(p).IsWinningBall(),
              std::count(first.marks.begin(), first.marks.end(), first.draw[size_t(p)]) > 0);
  }
  // The cells now show the ten marks of the old game while Marked() still gives the second ticket,
  // so showing a record must not go through the live selection.
  EXPECT_EQ(Marked(), (std::vector<int>{3, 33, 63})) << "the live ticket is not changed";

  Tap("HistoryPanel/CloseButton");
  EXPECT_FALSE(Panel().IsOpen());
  for (int n = 1; n <= 80; ++n) {
    const TicketNumber::Look now = Cell(n).Snapshot();
    EXPECT_EQ(now.selected, cells[size_t(n - 1)].selected) << n;
    EXPECT_EQ(now.cell, cells[size_t(n - 1)].cell) << n;
    EXPECT_EQ(now.number, cells[size_t(n - 1)].number) << n;
    EXPECT_EQ(now.overlayShown, cells[size_t(n - 1)].overlayShown) << n;
    EXPECT_EQ(now.overlaySprite, cells[size_t(n - 1)].overlaySprite) << n;
  }
  for (int p = 0; p < 20; ++p) {
    EXPECT_EQ(BallAt(p).Snapshot().text, balls[size_t(p)].text);
    EXPECT_EQ(BallAt(p).Snapshot().position, balls[size_t(p)].position);
  }
}

TEST_F(HistoryPanelTest, OpensOnlyWhileTheTableIsIdleAndTakesTheTablesTaps) {
  OpenTable();
  Tap("StartButton");
  Frames(1);
  Tap("HistoryButton");
  EXPECT_FALSE(Panel().IsOpen()) << "not during a draw";
  FinishDraw();
  // The reference is taken while the button is still on screen, since the free games set next hide
  // it and leave Open() as the way to try the panel.
  HistoryPanel& panel = Panel();
  Keno().freeSpins = 2;
  Frames(1);
  EXPECT_FALSE(Exists("HistoryButton")) << "the info buttons make way for the 4X marker";
  panel.Open();
  EXPECT_FALSE(panel.IsOpen()) << "not while free games are pending";
  Keno().freeSpins = 0;
  Frames(1);
  Tap("HistoryButton");
  ASSERT_TRUE(Panel().IsOpen());
  Tap("StartButton");
  EXPECT_FALSE(Keno().IsDrawRunning()) << "the panel's layer takes the tap";
  Tap("HistoryPanel/CloseButton");
  // The same tap that did nothing under the open panel now deals, which shows that the panel alone
  // was holding it back.
  Tap("StartButton");
  EXPECT_TRUE(Keno().IsDrawRunning());
}

TEST_F(HistoryPanelTest, ListsTheLastFiftyAndScrollsByDragAndWheel) {
  OpenTable();
  // Ten more games than the panel lists, so games 60 to 11 appear and 10 to 1 drop off.
  Store(60);
  Tap("HistoryButton");
  ASSERT_EQ(Panel().listed(), HistoryPanel::kListed);
  EXPECT_EQ(TextOf("HistoryRow 0/Text").substr(0, 4), "#60 ");

  // A drag up by two rows and a bit shows older games, and chooses none.
  Drag("HistoryRow 4", HistoryPanel::kRowStep * 2.5f);
  // Two and a half row steps give offset 2: the half row does not count, and the top row moves
  // from game 60 to game 58.
  EXPECT_EQ(Panel().offset(), 2);
  EXPECT_EQ(Panel().chosen(), -1);
  EXPECT_EQ(TextOf("HistoryRow 0/Text").substr(0, 4), "#58 ");
  world->Wheel(world->CanvasRect(Obj("HistoryRow 0")).Center(), -1);  // towards the player: older
  // One wheel notch moves three rows, from 2 to 5, and the opposite notch returns to 2.
  EXPECT_EQ(Panel().offset(), 5);
  world->Wheel(world->CanvasRect(Obj("HistoryList")).Center(), 1);
  EXPECT_EQ(Panel().offset(), 2);
  Drag("HistoryRow 0", HistoryPanel::kRowStep * 100);
  // A drag of 100 rows stops at 50 listed games less 10 visible rows. The bottom row is then list
  // index 49, which is game 60 - 49 = 11.
  EXPECT_EQ(Panel().offset(), 40) << "the last ten of the fifty";
  EXPECT_EQ(TextOf("HistoryRange"), "41-50 of 50");
  EXPECT_EQ(TextOf("HistoryRow 9/Text").substr(0, 4), "#11 ");
  Drag("HistoryRow 0", -HistoryPanel::kRowStep * 100);
  EXPECT_EQ(Panel().offset(), 0);
  Tap("HistoryRow 3");
  EXPECT_EQ(Panel().chosen(), 3) << "a tap still chooses";
}

}  // namespace
}  // namespace keno_test
