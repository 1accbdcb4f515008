#pragma once
// One cell of the keno ticket. Its number comes from its place among its siblings: the first
// block (ticketIndex 1) numbers 1..40, any other block 41..80. The marks themselves live in the
// keno controller's selectedNumbers; the cell paints every state of a game on itself, its number
// label and the overlay image above it.
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class TicketNumber : public eng::Component {
 public:
  static constexpr eng::Color kBlue{0, 0, 1, 1};
  static constexpr eng::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1};

  int32_t ticketNumber = 0;
  int32_t ticketIndex = 1;
  eng::Ref<eng::Text> numberText;       // found on the first child with a Text when not set
  eng::Ref<eng::GameObject> checkMark;  // overlay with an Image; hidden normally

  bool isSelectedCell() const { return isSelected; }

  // The cell's tap (and quick pick's way of marking).
  void SetSelectedCell();
  void MarkSelectedNumber();
  void ResetNumber();
  void ResetCheckMark();
  void SelectMarkedBall(bool isSpecial);
  void SelectDroppedBall(bool isSpecial);
  void MarkWinningNumber(bool isSpecial);

  // What the cell shows, so a past ticket can be shown on it and the live one put back.
  struct Look {
    bool selected = false;
    eng::Color cell, number;
    bool numberShown = true, overlayShown = false;
    eng::RectTransform overlayRect;
    std::shared_ptr<const eng::Picture> overlaySprite;
  };
  Look Snapshot() const;
  void Restore(const Look& look);

  void Awake() override;
  const char* TypeName() const override { return "TicketNumber"; }

 private:
  void PaintCell(eng::Color c);
  void PaintNumber(eng::Color c);
  void ShowOverlay(bool on);

  bool isSelected = false;
  eng::Ref<eng::Image> cellImage_;
  // The overlay's place in the scene (a corner mark that leaves the number readable); the red
  // star, which replaces the number, fills the cell instead.
  eng::RectTransform markRect_;
};
