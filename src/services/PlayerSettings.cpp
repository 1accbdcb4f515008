/*
 * Reads and writes three player choices as integers in the settings store. The getters fall back
 * to a default when a key is absent, so nothing has to be set up first. Each setter writes its key
 * and then goes through one shared step that saves, adjusts the sound and announces the change;
 * the toggles and the speed step read the current value and call a setter.
 */
#include "services/PlayerSettings.h"

#include "platform/Settings.h"
#include "platform/World.h"
#include "services/AudioController.h"

namespace player {

namespace {
void Saved(eng::World& world) {
  // Listeners come last, so a handler of Changed finds the choice saved and the sound already
  // adjusted.
  world.settings().Save();
  if (AudioController::Instance) AudioController::Instance->ApplySettings();
  Changed.Raise();
}
}  // namespace

bool MusicOn(const eng::Settings& settings) { return settings.GetInt(kMusicKey, 1) != 0; }
bool EffectsOn(const eng::Settings& settings) { return settings.GetInt(kEffectsKey, 1) != 0; }

DrawSpeed GetDrawSpeed(const eng::Settings& settings) {
  const int32_t v = settings.GetInt(kDrawSpeedKey, 0);
  if (v == int32_t(DrawSpeed::Fast)) return DrawSpeed::Fast;
  if (v == int32_t(DrawSpeed::OnePerFrame)) return DrawSpeed::OnePerFrame;
  return DrawSpeed::Normal;
}

float TimeScale(DrawSpeed speed) {
  switch (speed) {
    case DrawSpeed::Fast: return 0.5f;
    case DrawSpeed::OnePerFrame: return 0.0f;
    default: return 1.0f;
  }
}

std::string SpeedName(DrawSpeed speed) {
  switch (speed) {
    case DrawSpeed::Fast: return "FAST";
    case DrawSpeed::OnePerFrame: return "INSTANT";
    default: return "NORMAL";
  }
}

void SetMusicOn(eng::World& world, bool on) {
  world.settings().SetInt(kMusicKey, on ? 1 : 0);
  Saved(world);
}

void SetEffectsOn(eng::World& world, bool on) {
  world.settings().SetInt(kEffectsKey, on ? 1 : 0);
  Saved(world);
}

void SetDrawSpeed(eng::World& world, DrawSpeed speed) {
  world.settings().SetInt(kDrawSpeedKey, int32_t(speed));
  Saved(world);
}

void ToggleMusic(eng::World& world) { SetMusicOn(world, !MusicOn(world.settings())); }
void ToggleEffects(eng::World& world) { SetEffectsOn(world, !EffectsOn(world.settings())); }

void NextDrawSpeed(eng::World& world) {
  // Relies on the enum running 0, 1, 2 without gaps: OnePerFrame gives (2 + 1) % 3 = 0, Normal. An
  // unknown stored 7 reads as Normal and so steps to Fast.
  SetDrawSpeed(world, DrawSpeed((int32_t(GetDrawSpeed(world.settings())) + 1) % 3));
}

}  // namespace player
