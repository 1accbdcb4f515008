#pragma once
// Tweens: move an object's anchored position, or fade an Image or a Text, over game time.
//   world.tweens().MoveY(ball, -367, 1.5f).SetEase(Ease::OutBounce).SetDelay(0.45f)
//        .OnStart([]{...}).OnComplete([]{...});
// The start value is taken when the tween starts (after its delay). A tween whose target is
// destroyed is dropped silently, callbacks and all. Tweens advance once per frame, after the
// delayed calls and routines of that frame, in the order they were made. The Scheduler owns them.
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
class Tweens;

namespace detail {
struct TweenState;
enum class TweenKind { MoveX, MoveY, MoveXY, FadeImage, FadeText };
}  // namespace detail

// A handle to one tween, safe to keep: once the tween has ended (completed, killed, or its
// target gone) every call on the handle does nothing.
class Tween {
 public:
  Tween() = default;
  Tween SetEase(Ease e) const;
  Tween SetDelay(float seconds) const;
  Tween OnStart(std::function<void()> fn) const;
  Tween OnComplete(std::function<void()> fn) const;
  // Stops the tween where it is; no further callback runs.
  void Kill() const;
  // Not yet ended.
  bool IsActive() const { return State() != nullptr; }

 private:
  friend class Tweens;
  Tween(const Tweens* owner, std::shared_ptr<LifeToken> ownerToken, uint64_t id)
      : owner_(owner), ownerToken_(std::move(ownerToken)), id_(id) {}
  detail::TweenState* State() const;
  const Tweens* owner_ = nullptr;
  std::shared_ptr<LifeToken> ownerToken_;  // the handle may outlive the Tweens too
  uint64_t id_ = 0;
};

class Tweens {
 public:
  explicit Tweens(const int64_t& nowMicros);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  Tween MoveX(GameObject& obj, float x, float duration);
  Tween MoveY(GameObject& obj, float y, float duration);
  Tween Move(GameObject& obj, float x, float y, float duration);
  Tween Fade(Image& img, float alpha, float duration);
  Tween Fade(Text& txt, float alpha, float duration);
  // Kills every tween on this object (and on its Image and Text).
  void KillAll(const GameObject& obj);
  size_t Count() const { return list_.size(); }

  // Engine: kills the tweens whose target is this object or component.
  void KillTarget(const Object& target);
  // Engine: kills the tweens whose target is gone.
  void KillDead();
  // Engine: advance every tween to the current game time.
  void Advance(int64_t nowMicros);
  // Engine: drops every tween at once, no callback run.
  void Clear();

 private:
  friend class Tween;
  detail::TweenState* Find(uint64_t id) const;
  Tween Make(detail::TweenKind kind, std::shared_ptr<LifeToken> target, float duration, detail::TweenState*& out);
  Tween MoveOn(GameObject& obj, detail::TweenKind kind, float x, float y, float duration);
  const int64_t& now_;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  uint64_t nextId_ = 1;
  // In creation order, so ids ascend and a handle finds its tween by binary search.
  std::vector<std::unique_ptr<detail::TweenState>> list_;
};

}  // namespace eng
