#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/DebugLog.h"

namespace sdl {

namespace {

// Whether a sound server or card is there to try. Without one SDL's probing of ALSA prints
// errors to the terminal, so such machines go straight to the dummy driver.
bool SoundDeviceLikely() {
#ifdef __EMSCRIPTEN__
  return true;  // the browser's Web Audio is always there
#endif
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  std::error_code ec;
  if (const char* rt = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(rt);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
      return true;
  }
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
}

}  // namespace

SdlAudio::SdlAudio(bool muted) : muted_(muted) {
  channels_.resize(kMinChannels);
  // The game's clips are mono 16-bit at 44.1 kHz. Mixing in that very format plays them from
  // their own samples; SDL converts the mix for the hardware. 1024 frames: about 23 ms of
  // latency, enough for taps to feel immediate.
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  auto openDevice = [&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &format_, 0); };

  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (!SoundDeviceLikely()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // read at init only; a later back end chooses afresh
  }
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) device_ = openDevice();
  if (device_ == 0) {
    // No usable device: the dummy driver keeps the channels' timing without a sound card.
    const std::string why = SDL_GetError();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (ownsSubsystem_) device_ = openDevice();
    eng::Debug::Log("audio: no device (" + why + "), using the dummy driver");
  }
  if (device_ == 0) {
    eng::Debug::LogWarning(std::string("audio: device unavailable: ") + SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // Closing waits for a running callback, so nothing reads the clips after this.
  if (device_) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  // SDL holds the device lock while it calls this.
  auto* audio = static_cast<SdlAudio*>(self);
  Mix(audio->channels_, std::span<int16_t>(reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t)),
      audio->muted_ ? 0 : kMaxVolume);
}

std::string SdlAudio::driver() const {
  const char* d = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

void SdlAudio::SetMuted(bool m) {
  Lock lock(device_);
  muted_ = m;
}

int SdlAudio::masterVolume() const { return muted_ ? 0 : kMaxVolume; }

int SdlAudio::channelsAllocated() const {
  Lock lock(device_);
  return device_ ? int(channels_.size()) : 0;
}

int SdlAudio::channelVolume(int channel) const {
  Lock lock(device_);
  if (!device_ || channel < 0 || size_t(channel) >= channels_.size()) return 0;
  return channels_[size_t(channel)].volume;
}

int SdlAudio::MixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return int(std::lround(std::min(volume, 1.0f) * float(kMaxVolume)));
}

MixChannel* SdlAudio::At(int channel) {
  if (!device_ || channel < 0) return nullptr;
  if (size_t(channel) >= channels_.size()) channels_.resize(size_t(channel) + 1);
  return &channels_[size_t(channel)];
}

std::span<const int16_t> SdlAudio::SamplesFor(const std::shared_ptr<const eng::Sound>& clip) {
  if (!device_ || !clip) return {};
  if (auto it = clips_.find(clip.get()); it != clips_.end()) return it->second.samples;
  // An empty or unconvertible clip is remembered too, so it is not retried on every play.
  Clip& entry = clips_[clip.get()];
  entry.sound = clip;
  const auto& in = clip->samples;
  const int channels = clip->channels;
  if (in.empty() || channels < 1 || channels > 255 || clip->sampleRate < 1) return {};
  SDL_AudioCVT cvt;
  const int how = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(channels), clip->sampleRate, format_.format,
                                    format_.channels, format_.freq);
  // Whole frames only, so that a looping channel stays on its frame boundaries.
  const size_t usable = in.size() - in.size() % size_t(channels);
  if (how == 0) {
    // Already in the mixer's format: play the clip's own samples, which the cache keeps alive.
    entry.samples = std::span<const int16_t>(in.data(), usable);
    return entry.samples;
  }
  const size_t bytes = usable * sizeof(int16_t);
  if (how < 0 || usable == 0 || bytes > size_t(std::numeric_limits<int>::max()) / size_t(std::max(cvt.len_mult, 1))) {
    eng::Debug::LogWarning("audio: cannot convert " + clip->path + ": " + (how < 0 ? SDL_GetError() : "too long"));
    return {};
  }
  // The conversion works in place in a buffer len_mult times the input.
  entry.converted.resize((bytes * size_t(cvt.len_mult) + 1) / sizeof(int16_t));
  std::memcpy(entry.converted.data(), in.data(), bytes);
  cvt.buf = reinterpret_cast<Uint8*>(entry.converted.data());
  cvt.len = int(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    eng::Debug::LogWarning("audio: cannot convert " + clip->path + ": " + SDL_GetError());
    entry.converted = {};
    return {};
  }
  const size_t frame = std::max<size_t>(format_.channels, 1);
  size_t out = size_t(cvt.len_cvt) / sizeof(int16_t);
  out -= out % frame;
  entry.converted.resize(out);
  entry.converted.shrink_to_fit();
  entry.samples = entry.converted;
  return entry.samples;
}

void SdlAudio::Play(int channel, const std::shared_ptr<const eng::Sound>& clip, float volume, bool loop) {
  if (!device_ || channel < 0) return;
  // Converting a new clip takes a while: done before the lock so the device never waits on it.
  const std::span<const int16_t> samples = SamplesFor(clip);
  Lock lock(device_);
  MixChannel* c = At(channel);
  *c = MixChannel{};
  c->volume = MixerVolume(volume);
  if (samples.empty()) return;
  c->samples = samples.data();
  c->length = samples.size();
  c->loop = loop;
  c->active = true;
}

void SdlAudio::Pause(int channel) {
  Lock lock(device_);
  if (MixChannel* c = At(channel); c && c->active) c->paused = true;
}

void SdlAudio::Resume(int channel) {
  Lock lock(device_);
  if (MixChannel* c = At(channel)) c->paused = false;
}

void SdlAudio::Stop(int channel) {
  Lock lock(device_);
  if (MixChannel* c = At(channel)) {
    c->active = c->paused = false;
    c->position = 0;
  }
}

void SdlAudio::SetVolume(int channel, float volume) {
  Lock lock(device_);
  if (MixChannel* c = At(channel)) c->volume = MixerVolume(volume);
}

bool SdlAudio::IsPlaying(int channel) const {
  Lock lock(device_);
  if (!device_ || channel < 0 || size_t(channel) >= channels_.size()) return false;
  return channels_[size_t(channel)].playing();
}

}  // namespace sdl
