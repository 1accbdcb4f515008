// The three music loops. Each is a few bars of chords rendered into a looping track, so the
// tails of the last bar ring on into the first and the loop has no seam.
#include <array>

#include "art/Makers.h"
#include "art/Synth.h"

namespace art {

namespace {
struct Chord {
  std::array<int, 4> notes;  // pad voicing, MIDI
  int bass;                  // MIDI root for the bass
};

constexpr int kHalf = kRate / 2;  // music renders at half rate (see Synth.h)

struct Song {
  double bpm;
  int beatsPerBar;
  int bars;
  double Beat() const { return 60.0 / bpm; }
  double Bar() const { return Beat() * beatsPerBar; }
  double Length() const { return Bar() * bars; }
};

// Splash: calm and welcoming, C major with sevenths, arpeggiated plucks and a bell.
std::shared_ptr<eng::Sound> Splash(const std::string& path) {
  const Song song{120, 4, 4};
  const Chord chords[4] = {{{60, 64, 67, 71}, 48}, {{57, 60, 64, 67}, 45}, {{53, 57, 60, 64}, 41}, {{55, 59, 62, 64}, 43}};
  Track mix(song.Length(), true, kHalf), lead(song.Length(), true, kHalf);  // lead alone gets the echo
  const double beat = song.Beat(), bar = song.Bar();
  const int arp[4] = {0, 2, 3, 1};
  for (int b = 0; b < song.bars; ++b) {
    const Chord& c = chords[b];
    double t = bar * b;
    Pad(mix, t, bar * 0.92, c.notes.data(), 4, 0.16f, 1100.0f);
    // A calm arpeggio on the beats; the echo fills the off-beats.
    for (int i = 0; i < 4; ++i)
      Pluck(lead, t + beat * i, beat * 1.3, MidiHz(float(c.notes[size_t(arp[i])] + 12)), i == 0 ? 0.26f : 0.21f, 0.30f);
    Bass(mix, t, beat * 1.6, MidiHz(float(c.bass)), 0.5f);
    Bass(mix, t + beat * 2, beat * 1.4, MidiHz(float(c.bass + 7)), 0.38f);
    if (b % 2 == 0) FmTone(lead, t, bar * 0.9, MidiHz(float(c.notes[2] + 24)), 0.12f, 3.5f, 1.6f, 0.5f);
  }
  MixInto(mix, lead, 1.0f, beat * 0.5, 0.38f, 3);
  lead.Free();  // not held while the mix is converted: the loops are a megabyte or more
  return ToSound(mix, path, 0.5f);
}

// Lobby: a relaxed lounge loop in F, electric piano on the off-beats, walking bass, shaker.
std::shared_ptr<eng::Sound> Lobby(const std::string& path) {
  const Song song{110, 4, 8};
  const Chord chords[8] = {{{53, 57, 60, 64}, 41}, {{50, 53, 57, 60}, 38}, {{50, 53, 55, 58}, 43},
                           {{52, 55, 58, 62}, 36}, {{53, 57, 60, 64}, 41}, {{50, 53, 57, 60}, 38},
                           {{53, 57, 58, 62}, 46}, {{52, 55, 58, 60}, 36}};
  Track mix(song.Length(), true, kHalf), keys(song.Length(), true, kHalf);  // keys alone get the echo
  const double beat = song.Beat(), bar = song.Bar();
  for (int b = 0; b < song.bars; ++b) {
    const Chord& c = chords[b];
    const Chord& next = chords[(b + 1) % song.bars];
    double t = bar * b;
    Pad(mix, t, bar * 0.95, c.notes.data(), 4, 0.07f, 900.0f);
    // Stabs on "two-and" and "four".
    for (double at : {1.5, 3.0})
      for (int n : c.notes) FmTone(keys, t + beat * at, beat * 1.2, MidiHz(float(n + 12)), 0.06f, 1.0f, 1.3f, 0.45f);
    // Walking bass: root, fifth, octave, then a half step into the next root.
    const int walk[4] = {c.bass, c.bass + 7, c.bass + 12, next.bass + (next.bass > c.bass ? -1 : 1)};
    for (int i = 0; i < 4; ++i) Bass(mix, t + beat * i, beat * 0.8, MidiHz(float(walk[i])), i == 0 ? 0.5f : 0.4f);
    for (int i = 0; i < 8; ++i) Shaker(mix, t + beat * 0.5 * i, i % 2 ? 0.16f : 0.08f);
  }
  // A short melody in the second half, on a soft bell.
  const int melody[8] = {72, 74, 76, 79, 77, 76, 74, 72};
  for (int i = 0; i < 8; ++i)
    FmTone(keys, bar * 4 + beat * 2 * i, beat * 2.5, MidiHz(float(melody[i])), 0.09f, 3.5f, 0.9f, 0.7f);
  MixInto(mix, keys, 1.0f, beat * 0.75, 0.28f, 2);
  keys.Free();
  return ToSound(mix, path, 0.5f);
}

// Keno table: brighter and steadier, I-V-vi-IV in D with an eighth-note pulse.
std::shared_ptr<eng::Sound> Table(const std::string& path) {
  const Song song{118, 4, 8};
  const Chord D{{50, 54, 57, 62}, 38}, A{{49, 52, 57, 61}, 45}, Bm{{50, 54, 59, 62}, 47}, G{{50, 55, 59, 62}, 43};
  const Chord chords[8] = {D, A, Bm, G, D, A, G, A};
  Track mix(song.Length(), true, kHalf), lead(song.Length(), true, kHalf);  // lead alone gets the echo
  const double beat = song.Beat(), bar = song.Bar();
  const int arp[8] = {0, 2, 1, 3, 2, 1, 3, 2};
  for (int b = 0; b < song.bars; ++b) {
    const Chord& c = chords[b];
    double t = bar * b;
    Pad(mix, t, bar * 0.9, c.notes.data(), 4, 0.06f, 1200.0f);
    for (int i = 0; i < 8; ++i)
      Pluck(lead, t + beat * 0.5 * i, beat * 1.0, MidiHz(float(c.notes[size_t(arp[i])] + 12)), i % 2 ? 0.13f : 0.18f, 0.22f);
    for (int i = 0; i < 8; ++i) Bass(mix, t + beat * 0.5 * i, beat * 0.38, MidiHz(float(c.bass + (i == 3 || i == 7 ? 12 : 0))), 0.36f);
    Kick(mix, t, 0.55f);
    Kick(mix, t + beat * 2, 0.45f);
    for (int i = 0; i < 8; ++i) Shaker(mix, t + beat * 0.5 * i, i % 2 ? 0.14f : 0.05f);
    if (b == 0 || b == 4) FmTone(lead, t, bar, MidiHz(float(c.notes[3] + 12)), 0.10f, 3.5f, 1.4f, 0.6f);
  }
  MixInto(mix, lead, 1.0f, beat * 0.75, 0.25f, 2);
  lead.Free();
  return ToSound(mix, path, 0.55f);
}
}  // namespace

void AddMusic(SoundTable& t) {
  t["Sounds/splash"] = Splash;
  t["Sounds/lobby_music2"] = Lobby;
  t["Sounds/BGM"] = Table;
}

}  // namespace art
