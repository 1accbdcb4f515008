/*
 * Simulates playback on numbered channels against a game clock in microseconds and logs calls as
 * text. Play, Pause, Resume and Stop change a channel's state and append a line; Advance moves the
 * clock and ends the clips that are due. A channel comes into being when first used.
 */
#include "platform/Audio.h"

#include <cmath>
#include <cstdio>

namespace eng {

namespace {
std::string ClipName(const std::shared_ptr<const Sound>& clip) { return clip ? clip->name : "<none>"; }
std::string FormatVolume(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}
}  // namespace

// A negative number falls back to channel 0. Growing the vector can move the channels, so the
// reference holds only until the next At.
HeadlessAudio::Channel& HeadlessAudio::At(int channel) {
  if (channel < 0) channel = 0;
  if (size_t(channel) >= channels_.size()) channels_.resize(size_t(channel) + 1);
  return channels_[size_t(channel)];
}

void HeadlessAudio::Play(int channel, const std::shared_ptr<const Sound>& clip, float volume, bool loop) {
  Channel& c = At(channel);
  c.clip = clip;
  c.loop = loop;
  c.paused = false;
  c.playing = clip != nullptr;
  // A 0.5 s clip started at 2000000 ends at 2500000. Without a clip, playing is already false and
  // the end is now.
  c.endsAt = now_ + int64_t(std::llround((clip ? clip->Seconds() : 0.0) * 1e6));
  std::string line = "source " + std::to_string(channel) + " play " + ClipName(clip);
  if (loop) line += " loop";
  if (volume != 1.0f) line += " volume " + FormatVolume(volume);
  lines_.push_back(line);
}

void HeadlessAudio::Pause(int channel) {
  Channel& c = At(channel);
  // Pausing twice must not measure the remaining time again, since the clock has moved on
  // meanwhile.
  if (c.playing && !c.paused) {
    c.paused = true;
    c.remaining = c.endsAt - now_;
  }
  lines_.push_back("source " + std::to_string(channel) + " pause");
}

void HeadlessAudio::Resume(int channel) {
  Channel& c = At(channel);
  if (c.paused) {
    c.paused = false;
    // With 300000 left, resuming at 5000000 moves the end to 5300000.
    c.endsAt = now_ + c.remaining;
  }
  lines_.push_back("source " + std::to_string(channel) + " resume");
}

void HeadlessAudio::Stop(int channel) {
  Channel& c = At(channel);
  c.playing = c.paused = false;
  lines_.push_back("source " + std::to_string(channel) + " stop");
}

void HeadlessAudio::SetVolume(int channel, float /*volume*/) { At(channel); }

bool HeadlessAudio::IsPlaying(int channel) const {
  if (channel < 0 || size_t(channel) >= channels_.size()) return false;
  const Channel& c = channels_[size_t(channel)];
  return c.playing && !c.paused;
}

void HeadlessAudio::Advance(int64_t nowMicros) {
  now_ = nowMicros;
  for (auto& c : channels_)
    if (c.playing && !c.paused && !c.loop && now_ >= c.endsAt) c.playing = false;
}

std::vector<std::string> HeadlessAudio::Drain() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace eng
