#pragma once
// Audio back ends. An AudioSource plays on one numbered channel; the back end mixes the channels.
// The headless back end plays nothing and records every call, so tests can assert
// "source 1 play tap".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning on the channel, replacing what played there.
  virtual void Play(int channel, const std::shared_ptr<const Sound>& clip, float volume, bool loop) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // Game time advanced (headless back ends end clips by it).
  virtual void Advance(int64_t /*nowMicros*/) {}
};

// Plays nothing; remembers the calls as text lines and ends clips after their length of game time.
class HeadlessAudio : public AudioBackend {
 public:
  void Play(int channel, const std::shared_ptr<const Sound>& clip, float volume, bool loop) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  void Advance(int64_t nowMicros) override;

  // Lines since the last call, e.g. "source 1 play tap", "source 5 play BGM loop volume 0.5".
  std::vector<std::string> Drain();
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  struct Channel {
    std::shared_ptr<const Sound> clip;
    bool playing = false, paused = false, loop = false;
    int64_t endsAt = 0;
    int64_t remaining = 0;  // while paused
  };
  Channel& At(int channel);
  std::vector<Channel> channels_;
  std::vector<std::string> lines_;
  int64_t now_ = 0;
};

}  // namespace eng
