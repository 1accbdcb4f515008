#pragma once
// The table display as the table's own components see it: the coin value every amount is counted
// in, and (poker) the faces to turn and the hand's name. The display installs a reader of its
// live link, so nothing in this folder names it; its alert and store are the screen's
// (GameScreen::Table()).
#include <cstdint>
#include <functional>
#include <span>

#include "poker/Card.h"
#include "poker/PokerHands.h"

class TableDisplay {
 public:
  virtual int64_t CurrentCoinCents() const = 0;
  // Starts the deal animation with the cards and the positions to redraw.
  virtual void UpdateCards(std::span<const Card> cards, std::span<const bool> willUpdatePosition) = 0;
  virtual void UpdateHandText(PokerHands::Hands handValue) = 0;

  using Reader = std::function<TableDisplay*()>;
  static inline Reader link;  // installed by the table display when it becomes Instance

  // The live display, if any.
  static TableDisplay* Live() { return link ? link() : nullptr; }

 protected:
  ~TableDisplay() = default;
};
