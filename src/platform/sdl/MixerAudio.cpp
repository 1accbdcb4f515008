#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/DebugLog.h"

namespace sdl {

namespace {

// Whether a sound server or card is there to try. Without one SDL's probing of ALSA prints
// errors to the terminal, so such machines go straight to the dummy driver.
bool SoundDeviceLikely() {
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

bool OpenMixer() {
  // The game's clips are mono 16-bit at 44.1 kHz. A mixer in that very format plays them from
  // their own samples, without a converted copy; SDL converts the mix for the device.
  // 1024 frames: about 23 ms of latency, enough for taps to feel immediate.
  return Mix_OpenAudioDevice(MixerAudio::kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) == 0;
}

void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v & 0xff));
  out.push_back(uint8_t((v >> 8) & 0xff));
}
void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
  PutLE16(out, v & 0xffff);
  PutLE16(out, v >> 16);
}

// A RIFF/WAVE image of the clip, so SDL_mixer converts it to the device's format itself.
std::vector<uint8_t> WaveImage(const eng::Sound& s) {
  const uint32_t channels = uint32_t(std::max(s.channels, 1));
  const uint32_t rate = uint32_t(std::max(s.sampleRate, 1));
  const uint32_t dataBytes = uint32_t(s.samples.size() * sizeof(int16_t));
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  PutLE32(out, 36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  PutLE32(out, 16);
  PutLE16(out, 1);  // PCM
  PutLE16(out, channels);
  PutLE32(out, rate);
  PutLE32(out, rate * channels * 2);
  PutLE16(out, channels * 2);
  PutLE16(out, 16);
  tag("data");
  PutLE32(out, dataBytes);
  for (int16_t v : s.samples) PutLE16(out, uint16_t(v));
  return out;
}

}  // namespace

MixerAudio::MixerAudio(bool muted) : muted_(muted) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (!SoundDeviceLikely()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  open_ = SDL_WasInit(SDL_INIT_AUDIO) != 0 && OpenMixer();
  if (!open_) {
    // No usable device: the dummy driver keeps the channels' timing without a sound card.
    const std::string why = SDL_GetError();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = ownsSubsystem_ && OpenMixer();
    eng::Debug::Log("audio: no device (" + why + "), using the dummy driver");
  }
  if (!open_) {
    eng::Debug::LogWarning(std::string("audio: mixer unavailable: ") + SDL_GetError());
    return;
  }
  Mix_AllocateChannels(kMinChannels);
  Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : chunks_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::driver() const {
  const char* d = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

void MixerAudio::SetMuted(bool m) {
  muted_ = m;
  if (open_) Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
}

int MixerAudio::channelsAllocated() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

int MixerAudio::MixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return int(std::lround(std::min(volume, 1.0f) * float(MIX_MAX_VOLUME)));
}

bool MixerAudio::Ensure(int channel) {
  if (!open_ || channel < 0) return false;
  if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 1);
  return true;
}

Mix_Chunk* MixerAudio::ChunkFor(const std::shared_ptr<const eng::Sound>& clip) {
  if (!open_ || !clip) return nullptr;
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  Mix_Chunk* chunk = nullptr;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  const size_t bytes = clip->samples.size() * sizeof(int16_t);
  if (clip->samples.empty()) {
    // nothing to play
  } else if (clip->sampleRate == freq && clip->channels == channels && format == AUDIO_S16SYS &&
             bytes <= 0xffffffffu) {
    // Already in the mixer's format: the chunk reads the clip's samples, which the cache keeps
    // alive. The mixer never writes to them.
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data())), Uint32(bytes));
  } else {
    const std::vector<uint8_t> wav = WaveImage(*clip);
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) eng::Debug::LogWarning("audio: cannot convert " + clip->path + ": " + SDL_GetError());
  }
  // An empty or unconvertible clip is remembered too, so it is not retried on every play.
  chunks_[clip.get()] = Clip{clip, chunk};
  return chunk;
}

void MixerAudio::Play(int channel, const std::shared_ptr<const eng::Sound>& clip, float volume, bool loop) {
  if (!Ensure(channel)) return;
  Mix_HaltChannel(channel);
  Mix_Chunk* chunk = ChunkFor(clip);
  Mix_Volume(channel, MixerVolume(volume));
  if (chunk) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudio::Pause(int channel) {
  if (!Ensure(channel)) return;
  // SDL_mixer records a pause as the tick count, and a count of 0 reads as "not paused": in
  // the first millisecond after SDL starts a pause would be lost.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(channel);
}
void MixerAudio::Resume(int channel) {
  if (Ensure(channel)) Mix_Resume(channel);
}
void MixerAudio::Stop(int channel) {
  if (Ensure(channel)) Mix_HaltChannel(channel);
}
void MixerAudio::SetVolume(int channel, float volume) {
  if (Ensure(channel)) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudio::IsPlaying(int channel) const {
  if (!open_ || channel < 0 || channel >= Mix_AllocateChannels(-1)) return false;
  return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

}  // namespace sdl
