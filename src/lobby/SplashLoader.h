#pragma once
// The splash screen: starts the music and, two seconds after it starts, switches the play button
// on and fades it in; the play button opens the lobby. It never leaves by itself.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class SplashLoader : public eng::Component {
 public:
  static constexpr float kButtonDelay = 2.0f;
  static constexpr float kFadeIn = 1.0f;

  eng::Ref<eng::Button> playButton;  // its object starts switched off
  eng::Ref<eng::Text> buttonText;

  void LoadGameOnDelay();
  void PlayGameAction();

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "SplashLoader"; }

 private:
  void FadeButton(float alpha, float seconds);
};
