/*
 * Shows the stored music, effects and draw speed choices as captions and changes them from
 * buttons. A button handler only changes the store and plays the tap; the captions are rewritten
 * by Refresh, which listens to player::Changed between OnEnable and OnDisable.
 */
#include "lobby/SettingsPanel.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "services/AudioController.h"
#include "services/PlayerSettings.h"

namespace {
std::string OnOff(bool on) { return on ? "ON" : "OFF"; }
}  // namespace

void SettingsPanel::OnEnable() {
  player::Changed.Add(this, &SettingsPanel::Refresh);
  // Changes made while the panel was disabled reached no handler here, so the captions are read
  // anew.
  Refresh();
}

void SettingsPanel::OnDisable() { player::Changed.Remove(this, &SettingsPanel::Refresh); }

void SettingsPanel::Refresh() {
  const eng::Settings& s = world().settings();
  if (musicText) musicText->SetText("MUSIC: " + OnOff(player::MusicOn(s)));
  if (effectsText) effectsText->SetText("EFFECTS: " + OnOff(player::EffectsOn(s)));
  if (speedText) speedText->SetText("DRAW SPEED: " + player::SpeedName(player::GetDrawSpeed(s)));
}

// The tap sounds after the change: switching effects off is silent, switching them on is heard.
void SettingsPanel::ToggleMusic() {
  player::ToggleMusic(world());
  Tap();
}

void SettingsPanel::ToggleEffects() {
  player::ToggleEffects(world());
  Tap();
}

void SettingsPanel::NextDrawSpeed() {
  player::NextDrawSpeed(world());
  Tap();
}

void SettingsPanel::Dismiss() {
  Tap();
  // Deactivating leads to OnDisable, which ends the subscription.
  gameObject().SetActive(false);
}

void SettingsPanel::Tap() {
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
}
