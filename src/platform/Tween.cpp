#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace eng {

Tween& Tweens::Make(Tween::Kind k, std::shared_ptr<LifeToken> target, float duration) {
  auto t = std::make_unique<Tween>();
  t->kind_ = k;
  t->target_ = std::move(target);
  t->duration_ = duration;
  t->createdAt_ = world_.nowMicros();
  list_.push_back(std::move(t));
  return *list_.back();
}

Tween& Tweens::MoveX(GameObject& obj, float x, float duration) { return MoveOn(obj, Tween::Kind::MoveX, x, 0, duration); }
Tween& Tweens::MoveY(GameObject& obj, float y, float duration) { return MoveOn(obj, Tween::Kind::MoveY, 0, y, duration); }
Tween& Tweens::Move(GameObject& obj, float x, float y, float duration) {
  return MoveOn(obj, Tween::Kind::MoveXY, x, y, duration);
}

Tween& Tweens::MoveOn(GameObject& obj, Tween::Kind k, float x, float y, float duration) {
  Tween& t = Make(k, obj.Token(), duration);
  t.object_ = &obj;
  t.to_[0] = x;
  t.to_[1] = y;
  return t;
}

Tween& Tweens::Fade(Image& img, float alpha, float duration) {
  Tween& t = Make(Tween::Kind::FadeImage, img.Token(), duration);
  t.image_ = &img;
  t.to_[0] = alpha;
  return t;
}

Tween& Tweens::Fade(Text& txt, float alpha, float duration) {
  Tween& t = Make(Tween::Kind::FadeText, txt.Token(), duration);
  t.text_ = &txt;
  t.to_[0] = alpha;
  return t;
}

void Tweens::KillAll(const GameObject& obj) {
  for (auto& t : list_) {
    if (t->object_ == &obj) t->killed_ = true;
    if (t->image_ && &t->image_->gameObject() == &obj) t->killed_ = true;
    if (t->text_ && &t->text_->gameObject() == &obj) t->killed_ = true;
  }
}

void Tweens::Advance(int64_t now) {
  // Callbacks may make new tweens: those join the list and start advancing next frame.
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = list_[i].get();
    if (t->killed_ || !t->target_->alive) {
      t->killed_ = true;
      continue;
    }
    const double elapsed = double(now - t->createdAt_) / 1e6 - double(t->delay_);
    if (elapsed < -1e-6) continue;
    if (!t->started_) {
      t->started_ = true;
      switch (t->kind_) {
        case Tween::Kind::MoveX:
        case Tween::Kind::MoveY:
        case Tween::Kind::MoveXY:
          t->from_[0] = t->object_->rect.anchoredPosition.x;
          t->from_[1] = t->object_->rect.anchoredPosition.y;
          break;
        case Tween::Kind::FadeImage: t->from_[0] = t->image_->color.a; break;
        case Tween::Kind::FadeText: t->from_[0] = t->text_->color.a; break;
      }
      if (t->onStart_) t->onStart_();
      t = list_[i].get();
      if (t->killed_ || !t->target_->alive) {
        t->killed_ = true;
        continue;
      }
    }
    const bool done = t->duration_ <= 0 || elapsed + 1e-6 >= double(t->duration_);
    const float k = done ? 1.0f : Evaluate(t->ease_, float(std::max(0.0, elapsed) / double(t->duration_)));
    auto lerp = [k, done](float a, float b) { return done ? b : a + (b - a) * k; };
    switch (t->kind_) {
      case Tween::Kind::MoveX: t->object_->rect.anchoredPosition.x = lerp(t->from_[0], t->to_[0]); break;
      case Tween::Kind::MoveY: t->object_->rect.anchoredPosition.y = lerp(t->from_[1], t->to_[1]); break;
      case Tween::Kind::MoveXY:
        t->object_->rect.anchoredPosition = {lerp(t->from_[0], t->to_[0]), lerp(t->from_[1], t->to_[1])};
        break;
      case Tween::Kind::FadeImage: t->image_->color.a = lerp(t->from_[0], t->to_[0]); break;
      case Tween::Kind::FadeText: t->text_->color.a = lerp(t->from_[0], t->to_[0]); break;
    }
    if (done) {
      t->killed_ = true;
      if (t->onComplete_) {
        auto cb = std::move(t->onComplete_);
        cb();
      }
    }
  }
  std::erase_if(list_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

}  // namespace eng
