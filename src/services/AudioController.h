#pragma once
// The one sound player: music on source 5 (looping), effects by name on the other sources, each
// clip found as "Sounds/" + name. Kept across scene loads; a second live player destroys its own
// object. Sources are set in the scene, at least 6, index = channel role. The player's music and
// effects switches (services/PlayerSettings) are obeyed here: with music off the music source
// stays silent and comes back with the lobby's or table's tune when switched on again; with
// effects off no effect starts.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class AudioController : public eng::Component {
 public:
  static constexpr int kMusicSource = 5;

  static inline eng::Ref<AudioController> Instance;

  std::vector<eng::Ref<eng::AudioSource>> audioSources;

  void PlayLobbyMusic(const std::string& clipName);
  void StopLobbyMusic();
  void playSfx(const std::string& name, int index);
  void PauseAllAudios();
  // Continues the sources that were playing when paused; the others stay as they are.
  void UnPauseAllAudios();
  // Reads the switches from the settings store and applies them at once.
  void ApplySettings();
  // Whether an effect may start now (other sound players ask too).
  static bool EffectsAllowed();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "AudioController"; }

 private:
  std::string musicClip_;  // the tune asked for last, also while music is off
  bool musicOn_ = true;
  bool effectsOn_ = true;
  void StartMusic();
};
