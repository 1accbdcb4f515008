#pragma once
// Tweens: move an object's anchored position, or fade an Image or a Text, over game time.
//   world.tweens().MoveY(ball, -367, 1.5f).SetEase(Ease::OutBounce).SetDelay(0.45f)
//        .OnStart([]{...}).OnComplete([]{...});
// The start value is taken when the tween starts (after its delay). A tween whose target is
// destroyed is dropped silently, callbacks and all. Tweens advance once per frame, after the
// delayed calls and routines of that frame, in the order they were made.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Object.h"

namespace eng {

class GameObject;
class Image;
class Text;
class World;

class Tween {
 public:
  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& OnStart(std::function<void()> fn) { onStart_ = std::move(fn); return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  // Stops the tween where it is; no further callback runs.
  void Kill() { killed_ = true; }

 private:
  friend class Tweens;
  enum class Kind { MoveX, MoveY, MoveXY, FadeImage, FadeText };
  Kind kind_ = Kind::MoveXY;
  std::shared_ptr<LifeToken> target_;
  GameObject* object_ = nullptr;
  Image* image_ = nullptr;
  Text* text_ = nullptr;
  float to_[2] = {0, 0};
  float from_[2] = {0, 0};
  float duration_ = 0;
  float delay_ = 0;
  Ease ease_ = Ease::Linear;
  int64_t createdAt_ = 0;
  bool started_ = false;
  bool killed_ = false;
  std::function<void()> onStart_, onComplete_;
};

class Tweens {
 public:
  explicit Tweens(World& w) : world_(w) {}
  Tween& MoveX(GameObject& obj, float x, float duration);
  Tween& MoveY(GameObject& obj, float y, float duration);
  Tween& Move(GameObject& obj, float x, float y, float duration);
  Tween& Fade(Image& img, float alpha, float duration);
  Tween& Fade(Text& txt, float alpha, float duration);
  // Kills every tween on this object (and on its Image and Text).
  void KillAll(const GameObject& obj);
  size_t Count() const { return list_.size(); }

  // Engine: advance every tween to the current game time.
  void Advance(int64_t nowMicros);

 private:
  Tween& Make(Tween::Kind k, std::shared_ptr<LifeToken> target, float duration);
  Tween& MoveOn(GameObject& obj, Tween::Kind k, float x, float y, float duration);
  World& world_;
  std::vector<std::unique_ptr<Tween>> list_;
};

}  // namespace eng
