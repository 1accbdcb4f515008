#pragma once
// One of the 20 ball views of the keno draw. Remembers where the scene put it, so Reset can send
// it back above the tube before every game; a winning ball is red with a yellow number, any
// other white with a black number.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class Ball : public eng::Component {
 public:
  static constexpr float kSize = 95;

  eng::Ref<eng::Text> numberText;  // found on the first child when the ball wakes

  // Back to the start position, white.
  void Reset();

  bool IsWinningBall() const { return isWinningBall; }
  void SetIsWinningBall(bool value);  // repaints the ball
  void SetText(const std::string& text);
  eng::RectTransform& Transform() { return gameObject().rect; }
  eng::Vec2 StartPosition() const { return startPosition; }

  // Where the ball is and what it shows, to put back after showing another draw.
  struct Look {
    eng::Vec2 position;
    std::string text;
    bool winning = false;
  };
  Look Snapshot() const;
  void Restore(const Look& look);

  void Awake() override;
  const char* TypeName() const override { return "Ball"; }

 private:
  eng::Ref<eng::Image> ballImage;
  eng::Vec2 startPosition;
  bool isWinningBall = false;
};
