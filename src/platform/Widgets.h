#pragma once
// Screen widgets: Text, Image, Button, and the AudioSource that plays on a channel.
// Widgets hold state only; the back end draws them and delivers the pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

class Text : public Cloneable<Text> {
 public:
  Text() { NoFrameHooks(); }
  std::string text;
  Color color = Colors::White;
  float fontSize = 36;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  bool raycastTarget = false;
  // Best fit: a text too large for its box is drawn smaller, down to minFontSize, keeping its
  // lines as they are (TextFit.h has the rule). Without it a text too wide for its box wraps.
  bool bestFit = false;
  float minFontSize = 10;
  // Bumped on every change the renderer must redraw for (its text cache keys on it).
  uint64_t Version() const { return version_; }
  void SetText(std::string t) {
    if (t != text) {
      text = std::move(t);
      ++version_;
    }
  }
  void SetColor(Color c) { color = c; }
  const char* TypeName() const override { return "Text"; }

 private:
  uint64_t version_ = 1;
};

class Image : public Cloneable<Image> {
 public:
  Image() { NoFrameHooks(); }
  std::shared_ptr<const Picture> sprite;  // absent: a plain rectangle of `color`
  Color color = Colors::White;
  bool raycastTarget = true;
  bool preserveAspect = false;
  const char* TypeName() const override { return "Image"; }
};

// A pressable area. Clicks reach it only while it is enabled, interactable and on an active
// object; pointer down/up are delivered on the same terms. While it is locked (not interactable
// or not enabled) its object and everything below it are drawn tinted by `disabledColor`, so a
// locked control never looks like a live one.
class Button : public Cloneable<Button> {
 public:
  Button() { NoFrameHooks(); }
  bool interactable = true;
  Color disabledColor{0.55f, 0.55f, 0.55f, 1.0f};
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPointerDown;
  std::vector<std::function<void()>> onPointerUp;
  // A pointer pressed on this button or a button below it and moved (canvas units, y up); once
  // it has moved a little the release is no click.
  std::vector<std::function<void(Vec2)>> onDrag;
  // The wheel over this button or one below it: notches, positive away from the player.
  std::vector<std::function<void(float)>> onWheel;

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  bool Accepts() const { return interactable && isActiveAndEnabled(); }
  bool Locked() const { return !interactable || !enabled(); }
  void Click();
  void PointerDown();
  void PointerUp();
  bool pressed() const { return pressed_; }
  const char* TypeName() const override { return "Button"; }

 private:
  bool pressed_ = false;
};

// What the widgets on `obj` are multiplied by when drawn: the disabled tints of the locked
// buttons on it and on its ancestors (white when there are none).
Color DrawTint(const GameObject& obj);
// The tint one object adds to what its parent passes down.
Color OwnTint(const GameObject& obj);

class AudioSource : public Component {
 public:
  AudioSource() { NoFrameHooks(); }
  int channel = 0;
  std::shared_ptr<const Sound> clip;
  float volume = 1.0f;
  bool loop = false;

  // From the start, also on a paused source; with no clip it stops the channel.
  void Play();
  // Pauses a playing source; UnPause continues it. Neither touches a source that is not playing.
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  void SetVolume(float v);
  const char* TypeName() const override { return "AudioSource"; }

 private:
  bool paused_ = false;  // paused while playing
};

}  // namespace eng
