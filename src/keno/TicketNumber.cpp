/*
 * Turns a cell's place on the ticket into its number, and taps and drawn balls into colours and an
 * overlay picture. Awake must run first: it finds the image and label to paint and notes where the
 * overlay sits. A mark is held twice, in isSelected and in the controller's selectedNumbers, and
 * only SetSelectedCell changes both. The other methods that set isSelected leave the list to their
 * caller.
 */
#include "keno/TicketNumber.h"

#include <algorithm>
#include <string>

#include "keno/KenoGameManager.h"
#include "platform/DebugLog.h"
#include "services/AudioController.h"
#include "table_view/UIManager.h"

namespace {

eng::Image* OverlayImage(const eng::Ref<eng::GameObject>& overlay) {
  return overlay ? overlay->GetComponent<eng::Image>() : nullptr;
}

}  // namespace

void TicketNumber::Awake() {
  cellImage_ = gameObject().GetComponent<eng::Image>();
  // SelectMarkedBall moves and resizes the overlay, so its first place is kept here for
  // ResetCheckMark.
  if (checkMark) markRect_ = checkMark->rect;
  if (!numberText) {
    for (auto& child : gameObject().children())
      if (auto* t = child->GetComponent<eng::Text>()) {
        numberText = t;
        break;
      }
  }
  PaintCell(kBlue);
  const int32_t position = int32_t(gameObject().SiblingIndex());
  // In block 1 positions 0 to 39 give 1 to 40; in any other block they give 41 to 80.
  ticketNumber = position + (ticketIndex == 1 ? 1 : 41);
  if (numberText) numberText->SetText(std::to_string(ticketNumber));
  PaintNumber(kYellow);
}

void TicketNumber::SetSelectedCell() {
  KenoGameManager* keno = KenoGameManager::SharedInstance();
  // A tap during a draw would change what the payout pays for; the ticket stays as played.
  if (keno && !keno->AcceptsTicketChanges()) return;

  if (AudioController::Instance) AudioController::Instance->playSfx("Selected_Number", 1);
  if (!keno) return;

  auto& marks = keno->selectedNumbers;
  if (!isSelected) {
    // Tested before anything is painted or added, so a refused tap leaves the cell and the list as
    // they were.
    if (marks.size() >= size_t(KenoGameManager::kMaxMarks)) {
      if (UIManager::Instance) UIManager::Instance->ShowAlert(KenoGameManager::kMaxMarksAlert);
      return;
    }
    isSelected = true;
    PaintCell(eng::Colors::Black);
    PaintNumber(eng::Colors::White);
    marks.emplace_back(this);
  } else {
    isSelected = false;
    PaintNumber(kYellow);
    PaintCell(kBlue);
    // The list holds references, so the cell is found by its address; erase keeps the order of the
    // remaining marks.
    auto it = std::find_if(marks.begin(), marks.end(), [this](const eng::Ref<TicketNumber>& r) { return r.get() == this; });
    if (it != marks.end()) marks.erase(it);
  }
  keno->UpdateHitAndWinTexts(false);
}

void TicketNumber::MarkSelectedNumber() {
  isSelected = true;
  PaintCell(eng::Colors::Black);
  PaintNumber(eng::Colors::White);
}

// Leaves the overlay's place and picture alone; after a star, ResetCheckMark is needed as well.
void TicketNumber::ResetNumber() {
  isSelected = false;
  PaintCell(kBlue);
  PaintNumber(kYellow);
  if (numberText) numberText->gameObject().SetActive(true);
  ShowOverlay(false);
}

void TicketNumber::ResetCheckMark() {
  ShowOverlay(false);
  if (checkMark) checkMark->rect = markRect_;
  KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (auto* img = OverlayImage(checkMark); img && keno) img->sprite = keno->checkMark;
}

void TicketNumber::SelectMarkedBall(bool isSpecial) {
  if (!isSpecial) {
    PaintCell(eng::Colors::Red);
    PaintNumber(eng::Colors::Blue);
    return;
  }
  PaintCell(kBlue);
  PaintNumber(kYellow);
  if (numberText) numberText->gameObject().SetActive(false);
  if (checkMark) {
    checkMark->rect.anchoredPosition = {0, 0};
    // Takes three quarters of the cell's sizeDelta: 100 by 80 gives 75 by 60.
    checkMark->rect.sizeDelta = gameObject().rect.sizeDelta * 0.75f;
  }
  ShowOverlay(true);
  KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (auto* img = OverlayImage(checkMark); img && keno) img->sprite = keno->redStar;
}

void TicketNumber::SelectDroppedBall(bool /*isSpecial*/) {
  PaintNumber(eng::Colors::White);
  ShowOverlay(true);
}

void TicketNumber::MarkWinningNumber(bool /*isSpecial*/) {
  PaintCell(eng::Colors::Red);
  PaintNumber(kYellow);
}

// Parts the cell lacks keep Look's defaults, and Restore skips the same parts.
TicketNumber::Look TicketNumber::Snapshot() const {
  Look l;
  l.selected = isSelected;
  if (cellImage_) l.cell = cellImage_->color;
  if (numberText) {
    l.number = numberText->color;
    l.numberShown = numberText->gameObject().activeSelf();
  }
  if (checkMark) {
    l.overlayShown = checkMark->activeSelf();
    l.overlayRect = checkMark->rect;
    if (auto* img = OverlayImage(checkMark)) l.overlaySprite = img->sprite;
  }
  return l;
}

void TicketNumber::Restore(const Look& l) {
  isSelected = l.selected;
  PaintCell(l.cell);
  PaintNumber(l.number);
  if (numberText) numberText->gameObject().SetActive(l.numberShown);
  if (checkMark) {
    checkMark->rect = l.overlayRect;
    if (auto* img = OverlayImage(checkMark)) img->sprite = l.overlaySprite;
  }
  ShowOverlay(l.overlayShown);
}

void TicketNumber::PaintCell(eng::Color c) {
  if (cellImage_) cellImage_->color = c;
}

void TicketNumber::PaintNumber(eng::Color c) {
  if (numberText) numberText->SetColor(c);
}

void TicketNumber::ShowOverlay(bool on) {
  if (checkMark) checkMark->SetActive(on);
}
