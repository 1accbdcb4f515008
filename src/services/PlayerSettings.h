#pragma once
// The player's own choices, kept in the settings store: music on or off, effects on or off and
// the draw speed. Each change is saved at once and applied at once: the sound player mutes or
// unmutes, the next balls fall at the new speed, and panels showing the choices hear Changed.
// Without the keys everything is as it always was (music and effects on, normal speed).
#include <cstdint>
#include <string>

#include "platform/Event.h"

namespace eng {
class Settings;
class World;
}  // namespace eng

namespace player {

// Normal is the table's own timing; Fast twice as quick; OnePerFrame drops the balls one a
// frame, each straight to rest.
enum class DrawSpeed : int32_t { Normal = 0, Fast = 1, OnePerFrame = 2 };
// What the ball timing is multiplied by: 1, 0.5, 0.
float TimeScale(DrawSpeed speed);

inline constexpr const char* kMusicKey = "MusicOn";
inline constexpr const char* kEffectsKey = "EffectsOn";
inline constexpr const char* kDrawSpeedKey = "DrawSpeed";

bool MusicOn(const eng::Settings& settings);
bool EffectsOn(const eng::Settings& settings);
// An unknown stored value reads as normal.
DrawSpeed GetDrawSpeed(const eng::Settings& settings);
// "NORMAL", "FAST", "INSTANT".
std::string SpeedName(DrawSpeed speed);

void SetMusicOn(eng::World& world, bool on);
void SetEffectsOn(eng::World& world, bool on);
void SetDrawSpeed(eng::World& world, DrawSpeed speed);
void ToggleMusic(eng::World& world);
void ToggleEffects(eng::World& world);
// Normal, fast, one ball per frame, and round again.
void NextDrawSpeed(eng::World& world);

// Raised after every change.
inline eng::Event<> Changed;

}  // namespace player
