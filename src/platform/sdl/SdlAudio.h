#pragma once
// The desktop audio back end: our own channel mixer over one SDL audio device. Every game
// channel is the mixer channel of the same number, so looping music on channel 5 is simply a
// looping channel. The device plays the game's own format (mono 16-bit 44.1 kHz; SDL converts
// for the hardware), so the game's clips play from their own samples; clips in another format
// are converted once and kept while the back end lives (clips are few and the loader keeps
// them anyway).
// When no audio device can be opened it plays through SDL's dummy driver, silently and quietly.
#include <SDL.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/Mixer.h"

namespace sdl {

class SdlAudio : public eng::AudioBackend {
 public:
  static constexpr int kMinChannels = 16;
  static constexpr int kRate = 44100;

  // Opens the device (initialising SDL's audio subsystem). muted: everything plays at volume 0.
  explicit SdlAudio(bool muted = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(int channel, const std::shared_ptr<const eng::Sound>& clip, float volume, bool loop) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  bool open() const { return device_ != 0; }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), empty when closed.
  std::string driver() const;
  bool muted() const { return muted_; }
  void SetMuted(bool m);
  int channelsAllocated() const;
  // The mixer volume (0..kMaxVolume) of a channel, and of everything (0 while muted).
  int channelVolume(int channel) const;
  int masterVolume() const;
  // The format the mixer writes (what the device was opened with).
  const SDL_AudioSpec& deviceFormat() const { return format_; }
  size_t cachedClips() const { return clips_.size(); }
  // The samples a clip plays from, in the mixer's format (converted now if needed); empty when
  // the device is closed or the clip cannot be played.
  std::span<const int16_t> SamplesFor(const std::shared_ptr<const eng::Sound>& clip);
  // The mixer volume a game volume sets.
  static int MixerVolume(float volume);

 private:
  static void Callback(void* self, Uint8* stream, int len);
  // The channel, grown on demand; nullptr when closed or negative. Call with the device locked.
  MixChannel* At(int channel);

  // Holds the device lock for a scope, so the callback never sees a half-made change.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID d) : d_(d) {
      if (d_) SDL_LockAudioDevice(d_);
    }
    ~Lock() {
      if (d_) SDL_UnlockAudioDevice(d_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID d_;
  };

  struct Clip {
    std::shared_ptr<const eng::Sound> sound;  // keeps the key's address from being reused
    std::vector<int16_t> converted;           // empty when the clip plays from its own samples
    std::span<const int16_t> samples;
  };
  std::map<const eng::Sound*, Clip> clips_;  // nodes never move: channels point into them
  std::vector<MixChannel> channels_;
  SDL_AudioSpec format_{};
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  bool muted_ = false;
};

}  // namespace sdl
