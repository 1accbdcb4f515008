#pragma once
// The one sound player: music on source 5 (looping), effects by name on the other sources, each
// clip found as "Sounds/" + name. Kept across scene loads; a second live player destroys its own
// object. Sources are set in the scene, at least 6, index = channel role.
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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "AudioController"; }
};
