#pragma once
// The lobby's settings panel: music on/off, effects on/off and the draw speed, each a button
// that changes the choice in the store at once (services/PlayerSettings). The captions follow
// the store while the panel shows, so a key pressed meanwhile shows too.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class SettingsPanel : public eng::Component {
 public:
  eng::Ref<eng::Text> musicText;    // "MUSIC: ON"
  eng::Ref<eng::Text> effectsText;  // "EFFECTS: ON"
  eng::Ref<eng::Text> speedText;    // "DRAW SPEED: NORMAL"

  void ToggleMusic();
  void ToggleEffects();
  void NextDrawSpeed();
  void Dismiss();
  // The captions from the store.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "SettingsPanel"; }

 private:
  void Tap();
};
