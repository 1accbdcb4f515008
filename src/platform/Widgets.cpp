#include "platform/Widgets.h"

#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eng {

namespace {
// Listeners may deactivate or destroy the button: run over a copy, stop when it is gone.
void RunAll(const Button& b, const std::vector<std::function<void()>>& fns) {
  const auto copy = fns;
  for (const auto& fn : copy) {
    if (!b.IsAlive()) return;
    if (fn) fn();
  }
}
}  // namespace

void Button::Click() {
  if (!Accepts()) return;
  RunAll(*this, onClick);
}

void Button::PointerDown() {
  if (!Accepts()) return;
  pressed_ = true;
  RunAll(*this, onPointerDown);
}

void Button::PointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  // A release reaches the component even if the button was locked meanwhile.
  if (!isActiveAndEnabled()) return;
  RunAll(*this, onPointerUp);
}

Color OwnTint(const GameObject& obj) {
  Color tint = Colors::White;
  // Button is never derived from: comparing the type is much cheaper than a failed cast, and
  // the renderer asks this of every object of every frame.
  for (const auto& c : obj.components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(Button))
      if (const auto* b = static_cast<const Button*>(&component); b->IsAlive() && b->Locked())
        tint = tint * b->disabledColor;
  }
  return tint;
}

Color DrawTint(const GameObject& obj) {
  Color tint = Colors::White;
  for (const GameObject* o = &obj; o; o = o->parent()) tint = tint * OwnTint(*o);
  return tint;
}

// Always from the beginning, a paused source too: continuing is UnPause's job alone.
void AudioSource::Play() {
  paused_ = false;
  if (!clip) {
    world().audio().Stop(channel);
    return;
  }
  world().audio().Play(channel, clip, volume, loop);
}

// Only a source caught playing is marked paused: one that had finished or was stopped stays
// silent through the resume.
void AudioSource::Pause() {
  if (!isPlaying()) return;
  paused_ = true;
  world().audio().Pause(channel);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  world().audio().Resume(channel);
}

void AudioSource::Stop() {
  paused_ = false;
  world().audio().Stop(channel);
}

bool AudioSource::isPlaying() const { return !paused_ && world().audio().IsPlaying(channel); }

void AudioSource::SetVolume(float v) {
  volume = v;
  world().audio().SetVolume(channel, v);
}

}  // namespace eng
