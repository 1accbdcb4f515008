/*
 * Runs timed moves and fades. The making calls append a state to one list and return a handle
 * holding only its id, through which easing, delay and callbacks are set afterwards by looking the
 * state up again. Advance walks the list once a frame, takes the start value when the delay is
 * over, writes the eased value into the target and runs the callbacks. Ending a tween only marks
 * it; the end of Advance removes what is marked, so callbacks can kill tweens during the walk.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace eng {

namespace detail {
// One of object, image and text is set, matching kind. These are plain pointers that keep nothing
// alive, so Advance checks the target token before it writes through them. Fades use only slot 0
// of to and from; moves use 0 for x and 1 for y.
struct TweenState {
  uint64_t id = 0;
  TweenKind kind = TweenKind::MoveXY;
  std::shared_ptr<LifeToken> target;
  GameObject* object = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  float to[2] = {0, 0};
  float from[2] = {0, 0};
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  int64_t createdAt = 0;
  bool started = false;
  bool killed = false;
  std::function<void()> onStart, onComplete;

  const Object* targetObject() const {
    if (object) return object;
    if (image) return image;
    return text;
  }
  const GameObject* targetGameObject() const {
    if (object) return object;
    if (image) return &image->gameObject();
    return text ? &text->gameObject() : nullptr;
  }
};
}  // namespace detail

using detail::TweenKind;
using detail::TweenState;

// ---------------------------------------------------------------- handle

TweenState* Tween::State() const {
  // The token is tested before owner_ is followed, since the Tweens may be destroyed by then; a
  // default-made handle stops at the null owner.
  if (!owner_ || !ownerToken_->alive) return nullptr;
  return owner_->Find(id_);
}

Tween Tween::SetEase(Ease e) const {
  if (auto* s = State()) s->ease = e;
  return *this;
}
Tween Tween::SetDelay(float seconds) const {
  if (auto* s = State()) s->delay = seconds;
  return *this;
}
Tween Tween::OnStart(std::function<void()> fn) const {
  if (auto* s = State()) s->onStart = std::move(fn);
  return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
  if (auto* s = State()) s->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill() const {
  if (auto* s = State()) s->killed = true;
}

// ---------------------------------------------------------------- tweens

Tweens::Tweens(const int64_t& nowMicros) : now_(nowMicros) {}
Tweens::~Tweens() { token_->alive = false; }
void Tweens::Clear() { list_.clear(); }

TweenState* Tweens::Find(uint64_t id) const {
  auto it = std::lower_bound(list_.begin(), list_.end(), id,
                             [](const std::unique_ptr<TweenState>& t, uint64_t v) { return t->id < v; });
  // A killed tween still in the list counts as absent, so its handle goes dead at once, not at the
  // next removal.
  if (it == list_.end() || (*it)->id != id || (*it)->killed) return nullptr;
  return it->get();
}

Tween Tweens::Make(TweenKind k, std::shared_ptr<LifeToken> target, float duration, TweenState*& out) {
  auto t = std::make_unique<TweenState>();
  // Ids are not reused, even after Clear, so an old handle cannot reach a newer tween. Appending
  // in id order also keeps the list sorted for Find.
  t->id = nextId_++;
  t->kind = k;
  t->target = std::move(target);
  t->duration = duration;
  t->createdAt = now_;
  out = t.get();
  list_.push_back(std::move(t));
  return Tween(this, token_, out->id);
}

Tween Tweens::MoveX(GameObject& obj, float x, float duration) { return MoveOn(obj, TweenKind::MoveX, x, 0, duration); }
Tween Tweens::MoveY(GameObject& obj, float y, float duration) { return MoveOn(obj, TweenKind::MoveY, 0, y, duration); }
Tween Tweens::Move(GameObject& obj, float x, float y, float duration) {
  return MoveOn(obj, TweenKind::MoveXY, x, y, duration);
}

Tween Tweens::MoveOn(GameObject& obj, TweenKind k, float x, float y, float duration) {
  TweenState* t = nullptr;
  Tween handle = Make(k, obj.Token(), duration, t);
  t->object = &obj;
  // MoveX and MoveY pass 0 for the axis they leave alone; Advance does not read it.
  t->to[0] = x;
  t->to[1] = y;
  return handle;
}

Tween Tweens::Fade(Image& img, float alpha, float duration) {
  TweenState* t = nullptr;
  Tween handle = Make(TweenKind::FadeImage, img.Token(), duration, t);
  t->image = &img;
  t->to[0] = alpha;
  return handle;
}

Tween Tweens::Fade(Text& txt, float alpha, float duration) {
  TweenState* t = nullptr;
  Tween handle = Make(TweenKind::FadeText, txt.Token(), duration, t);
  t->text = &txt;
  t->to[0] = alpha;
  return handle;
}

void Tweens::KillAll(const GameObject& obj) {
  for (auto& t : list_)
    if (t->targetGameObject() == &obj) t->killed = true;
}

void Tweens::KillTarget(const Object& target) {
  for (auto& t : list_)
    if (t->targetObject() == &target) t->killed = true;
}

void Tweens::KillDead() {
  for (auto& t : list_)
    if (!t->target->alive) t->killed = true;
}

void Tweens::Advance(int64_t now) {
  // Callbacks may make new tweens: those join the list and start advancing next frame.
  auto failed = [] { return std::string("Tween callback"); };
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenState* t = list_[i].get();
    if (t->killed || !t->target->alive) {
      t->killed = true;
      continue;
    }
    // Time counts from creation, less the delay. Made at 2.0 s with delay 0.5 and duration 1.0, a
    // tween at 3.0 s has elapsed 0.5 and is halfway. The microsecond of slack absorbs float
    // rounding: 0.1f is slightly over 0.1, and would otherwise miss a frame exactly 0.1 s on.
    const double elapsed = double(now - t->createdAt) / 1e6 - double(t->delay);
    if (elapsed < -1e-6) continue;
    if (!t->started) {
      t->started = true;
      switch (t->kind) {
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveXY:
          t->from[0] = t->object->rect.anchoredPosition.x;
          t->from[1] = t->object->rect.anchoredPosition.y;
          break;
        case TweenKind::FadeImage: t->from[0] = t->image->color.a; break;
        case TweenKind::FadeText: t->from[0] = t->text->color.a; break;
      }
      // A start callback that throws ends its own tween.
      if (t->onStart && !RunContained(t->onStart, failed)) list_[i]->killed = true;
      // The callback may have killed this tween or destroyed its target, so both are checked again
      // before anything is written.
      t = list_[i].get();
      if (t->killed || !t->target->alive) {
        t->killed = true;
        continue;
      }
    }
    // A zero duration finishes on its first step, which also avoids dividing by it. A finished
    // tween lands on exactly the end value, whatever the ease gives.
    const bool done = t->duration <= 0 || elapsed + 1e-6 >= double(t->duration);
    const float k = done ? 1.0f : Evaluate(t->ease, float(std::max(0.0, elapsed) / double(t->duration)));
    auto lerp = [k, done](float a, float b) { return done ? b : a + (b - a) * k; };
    switch (t->kind) {
      case TweenKind::MoveX: t->object->rect.anchoredPosition.x = lerp(t->from[0], t->to[0]); break;
      case TweenKind::MoveY: t->object->rect.anchoredPosition.y = lerp(t->from[1], t->to[1]); break;
      case TweenKind::MoveXY:
        t->object->rect.anchoredPosition = {lerp(t->from[0], t->to[0]), lerp(t->from[1], t->to[1])};
        break;
      case TweenKind::FadeImage: t->image->color.a = lerp(t->from[0], t->to[0]); break;
      case TweenKind::FadeText: t->text->color.a = lerp(t->from[0], t->to[0]); break;
    }
    if (done) {
      // Marked before the callback runs, so the handle already reads as ended inside it.
      t->killed = true;
      if (t->onComplete) {
        auto cb = std::move(t->onComplete);
        RunContained(cb, failed);
      }
    }
  }
  std::erase_if(list_, [](const std::unique_ptr<TweenState>& t) { return t->killed; });
}

}  // namespace eng
