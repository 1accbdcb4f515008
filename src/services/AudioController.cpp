/*
 * Plays music and effects through the scene's list of sources, under two switches cached from the
 * settings store. Awake and ApplySettings refresh the cache, so a changed setting counts only
 * after ApplySettings runs. The last requested tune is remembered apart from the source, which
 * lets music switched off come back later.
 */
#include "services/AudioController.h"

#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "services/PlayerSettings.h"

namespace {
std::string SoundPath(const std::string& name) { return "Sounds/" + name; }
}  // namespace

void AudioController::Awake() {
  world().DontDestroyOnLoad(gameObject());
  eng::ClaimInstance(Instance, *this);
  musicOn_ = player::MusicOn(world().settings());
  effectsOn_ = player::EffectsOn(world().settings());
}

void AudioController::OnEnable() { UnPauseAllAudios(); }
void AudioController::OnDisable() { PauseAllAudios(); }

void AudioController::PlayLobbyMusic(const std::string& clipName) {
  // Stored before the switch is checked, so a tune requested while music is off can start from
  // ApplySettings.
  musicClip_ = clipName;
  if (musicOn_) StartMusic();
}

void AudioController::StartMusic() {
  // A short list or an empty slot makes this a no-op.
  if (size_t(kMusicSource) >= audioSources.size() || !audioSources[kMusicSource]) return;
  const std::string& clipName = musicClip_;
  eng::AudioSource& music = *audioSources[kMusicSource];
  // A missing clip leaves the music source silent.
  music.clip = world().resources().LoadSound(SoundPath(clipName));
  // Set on every start, because the source is reused: the half volume of "BGM" must not carry over
  // to the next tune.
  music.volume = clipName == "BGM" ? 0.5f : 1.0f;
  music.loop = true;
  music.Play();
}

void AudioController::StopLobbyMusic() {
  // Forgetting the tune keeps ApplySettings from reviving music that was stopped on purpose.
  musicClip_.clear();
  if (size_t(kMusicSource) < audioSources.size() && audioSources[kMusicSource]) audioSources[kMusicSource]->Stop();
}

void AudioController::playSfx(const std::string& name, int index) {
  if (!effectsOn_) return;
  const std::string path = SoundPath(name);
  auto clip = world().resources().LoadSound(path);
  if (!clip) {
    eng::Debug::Log("Audio clip not found : " + path);
    return;
  }
  // The index comes from the caller: with six sources, -1 and 6 both play nothing.
  if (index < 0 || size_t(index) >= audioSources.size() || !audioSources[size_t(index)]) return;
  eng::AudioSource& src = *audioSources[size_t(index)];
  src.clip = std::move(clip);
  src.loop = false;
  src.Play();
}

void AudioController::PauseAllAudios() {
  for (auto& src : audioSources)
    if (src) src->Pause();
}

void AudioController::UnPauseAllAudios() {
  // Continue, never play: a play would start every finished effect again (a stray tap after
  // each rewarded video) and restart the music.
  for (auto& src : audioSources)
    if (src) src->UnPause();
}

void AudioController::ApplySettings() {
  const bool music = player::MusicOn(world().settings());
  effectsOn_ = player::EffectsOn(world().settings());
  // An unchanged music switch ends here, so applying settings does not restart the running tune.
  if (music == musicOn_) return;
  musicOn_ = music;
  const bool haveSource = size_t(kMusicSource) < audioSources.size() && audioSources[kMusicSource];
  if (!music && haveSource) {
    // Stops the source but keeps musicClip_, unlike StopLobbyMusic, so switching music on again
    // finds the tune.
    audioSources[kMusicSource]->Stop();
  } else if (music && !musicClip_.empty()) {
    StartMusic();
  }
}

// Without a live controller effects count as allowed.
bool AudioController::EffectsAllowed() { return !Instance || Instance->effectsOn_; }
