#pragma once
// The desktop audio back end: every game channel is the SDL_mixer channel of the same number,
// so looping music on channel 5 is simply a looping channel. Each clip becomes a mixer chunk
// once and is kept while the back end lives (clips are few and the loader keeps them anyway);
// clips in the mixer's format (mono 16-bit 44.1 kHz, as the game's are) play from their own
// samples, others are converted.
// When no audio device can be opened it plays through SDL's dummy driver, silently and quietly.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace sdl {

class MixerAudio : public eng::AudioBackend {
 public:
  static constexpr int kMinChannels = 16;
  static constexpr int kRate = 44100;

  // Opens the mixer (initialising SDL's audio subsystem). muted: everything plays at volume 0.
  explicit MixerAudio(bool muted = false);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void Play(int channel, const std::shared_ptr<const eng::Sound>& clip, float volume, bool loop) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  bool open() const { return open_; }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), empty when closed.
  std::string driver() const;
  bool muted() const { return muted_; }
  void SetMuted(bool m);
  int channelsAllocated() const;
  size_t cachedClips() const { return chunks_.size(); }
  // The chunk made for a clip (made now if needed); nullptr when the mixer is closed.
  Mix_Chunk* ChunkFor(const std::shared_ptr<const eng::Sound>& clip);
  // The mixer volume (0..128) a game volume sets.
  static int MixerVolume(float volume);

 private:
  bool Ensure(int channel);
  struct Clip {
    std::shared_ptr<const eng::Sound> sound;  // keeps the key's address from being reused
    Mix_Chunk* chunk = nullptr;
  };
  std::map<const eng::Sound*, Clip> chunks_;
  bool open_ = false;
  bool ownsSubsystem_ = false;
  bool muted_ = false;
};

}  // namespace sdl
