// The keno ticket: numbering, marking, the refused eleventh mark, quick pick and erase.
#include <set>

#include "keno/KenoFixture.h"

namespace keno_test {
namespace {

using TicketTest = KenoFixture;

// Taps the cells of the keno table and reads back the views of one state that must agree: the
// ordered selectedNumbers, each cell's own flag and paint, and the markedCount text. OpenTable
// leaves the ten opening marks on the ticket, so tests that need known marks call MarkOnly first.
// Sounds() is called before some taps to empty the log, so that the next call returns just what
// those taps played.
TEST_F(TicketTest, CellsNumberByTheirPlaceInTheirBlock) {
  OpenTable();
  auto& cells = Keno().allTicketNumbers;
  ASSERT_EQ(cells.size(), 80u);
  for (int k = 0; k < 80; ++k) {
    ASSERT_TRUE(cells[size_t(k)]);
    EXPECT_EQ(cells[size_t(k)]->ticketNumber, k + 1);
    // Index 39 holds number 40, the last of block 1; index 40 holds 41, the first of block 2.
    EXPECT_EQ(cells[size_t(k)]->ticketIndex, k < 40 ? 1 : 2);
    EXPECT_EQ(cells[size_t(k)]->numberText->text, std::to_string(k + 1));
  }
  // Third in the second block's container.
  TicketNumber& c43 = Cell(43);
  // Sibling indexes restart at 0 in each block while the numbers run on: 41 and 42 take 0 and 1,
  // so 43 sits at 2.
  EXPECT_EQ(c43.gameObject().SiblingIndex(), 2);
  EXPECT_EQ(c43.ticketIndex, 2);
  EXPECT_EQ(c43.ticketNumber, 43);
}

TEST_F(TicketTest, OpensWithTenQuickPickedMarksHalfASecondIn) {
  Load("keno");
  Seconds(0.4);
  // Loaded without OpenTable, which would return with the marks already made. The ticket is still
  // empty at 0.4 s and full by 0.55 s.
  EXPECT_TRUE(Keno().selectedNumbers.empty());
  EXPECT_EQ(TextOf("markedCount"), "0");
  Seconds(0.15);
  EXPECT_EQ(Keno().selectedNumbers.size(), 10u);
  EXPECT_EQ(TextOf("markedCount"), "10");
}

TEST_F(TicketTest, MarksKeepTheirOrderAndPaintTheCell) {
  OpenTable();
  MarkOnly({5, 17, 3});
  EXPECT_EQ(Marked(), (std::vector<int>{5, 17, 3}));
  EXPECT_EQ(TextOf("markedCount"), "3");
  EXPECT_EQ(Obj("Cell 17").GetComponent<eng::Image>()->color, eng::Colors::Black);
  EXPECT_EQ(Cell(17).numberText->color, eng::Colors::White);

  Tap("Cell 17");  // unmark
  // Unmarking from the middle closes the gap without reordering the rest.
  EXPECT_EQ(Marked(), (std::vector<int>{5, 3}));
  EXPECT_EQ(Obj("Cell 17").GetComponent<eng::Image>()->color, TicketNumber::kBlue);
  EXPECT_EQ(Cell(17).numberText->color, TicketNumber::kYellow);
  EXPECT_FALSE(Cell(17).isSelectedCell());
}

TEST_F(TicketTest, EleventhMarkIsRefusedWithSoundAndAlert) {
  OpenTable();
  MarkOnly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Sounds();
  Tap("Cell 11");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"source 1 play Selected_Number"}));
  EXPECT_TRUE(Active("AlertBox"));
  EXPECT_EQ(TextOf("AlertBox/Panel/alerttext"), "You can pick max 10 numbers only.");
  EXPECT_FALSE(Cell(11).isSelectedCell());
  EXPECT_EQ(TextOf("markedCount"), "10");

  // The alert comes back on the next refused tap.
  Tap("AlertBox/CloseButton");
  EXPECT_FALSE(Active("AlertBox"));
  Tap("Cell 11");
  EXPECT_TRUE(Active("AlertBox"));
  Tap("AlertBox/CloseButton");

  // Room made, the same cell marks.
  Tap("Cell 4");
  Tap("Cell 11");
  EXPECT_TRUE(Cell(11).isSelectedCell());
  EXPECT_EQ(Marked().back(), 11);
  EXPECT_EQ(TextOf("markedCount"), "10");
}

TEST_F(TicketTest, QuickPickReplacesTheMarksWithTenDistinctNumbers) {
  OpenTable();
  MarkOnly({1, 2, 3, 4, 5, 6, 7});
  Sounds();
  Tap("QuickPickButton");
  const std::vector<int> picks = Marked();
  ASSERT_EQ(picks.size(), 10u);
  // A set drops duplicates, so ten entries here mean ten different numbers.
  EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 10u);
  for (int n : picks) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 80);
    EXPECT_TRUE(Cell(n).isSelectedCell());
  }
  for (int n = 1; n <= 7; ++n) {
    // The draw may pick one of the old marks again, so just those it left out must be unmarked.
    if (std::find(picks.begin(), picks.end(), n) == picks.end()) {
      EXPECT_FALSE(Cell(n).isSelectedCell()) << n;
    }
  }
  const auto sounds = Sounds();
  EXPECT_EQ(CountOf(sounds, "source 1 play tap"), 1);
  EXPECT_EQ(CountOf(sounds, "source 1 play Selected_Number"), 10);
}

TEST_F(TicketTest, EraseOnAnEmptyTicketHidesOverlaysAndRaisesNoAlert) {
  OpenTable();
  Tap("StartButton");
  FinishDraw();
  // Unmark every cell by hand: the drawn numbers keep their overlays.
  for (int n : Marked()) Tap("Cell " + std::to_string(n));
  ASSERT_TRUE(Keno().selectedNumbers.empty());
  int shown = 0;
  for (auto& c : Keno().allTicketNumbers) shown += c->checkMark->activeSelf() ? 1 : 0;
  // Without an overlay showing here, the checks after the erase would pass even if it hid nothing.
  ASSERT_GT(shown, 0);

  // Called directly: a fresh free-game award would keep the erase button locked.
  Keno().PerformErase();
  EXPECT_EQ(TextOf("markedCount"), "0");
  EXPECT_FALSE(Active("AlertBox"));
  for (auto& c : Keno().allTicketNumbers) EXPECT_FALSE(c->checkMark->activeSelf());
  EXPECT_FALSE(Active("HitRow 0"));
}

}  // namespace
}  // namespace keno_test
