/*
 * Ties a ball's position, number and colours together so that its whole look can be saved and put
 * back. Reset and Restore both repaint through SetIsWinningBall, which keeps the flag and the
 * colours in step.
 */
#include "keno/Ball.h"

#include "keno/TicketNumber.h"

void Ball::Awake() {
  // Must run before anything moves the ball, since Reset sends it back to this point.
  startPosition = gameObject().rect.anchoredPosition;
  ballImage = gameObject().GetComponent<eng::Image>();
  if (eng::GameObject* first = gameObject().Child(0)) numberText = first->GetComponent<eng::Text>();
  gameObject().rect.sizeDelta = {kSize, kSize};
}

// The number text stays until the next SetText.
void Ball::Reset() {
  gameObject().rect.anchoredPosition = startPosition;
  SetIsWinningBall(false);
}

void Ball::SetIsWinningBall(bool value) {
  isWinningBall = value;
  if (ballImage) ballImage->color = value ? eng::Colors::Red : eng::Colors::White;
  if (numberText) numberText->SetColor(value ? TicketNumber::kYellow : eng::Colors::Black);
}

Ball::Look Ball::Snapshot() const {
  return {gameObject().rect.anchoredPosition, numberText ? numberText->text : std::string(), isWinningBall};
}

void Ball::Restore(const Look& l) {
  gameObject().rect.anchoredPosition = l.position;
  SetText(l.text);
  SetIsWinningBall(l.winning);
}

void Ball::SetText(const std::string& text) {
  if (numberText) numberText->SetText(text);
}
