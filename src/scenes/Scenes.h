#pragma once
// Scene content: which objects exist, their layout, texts, colours, sprites, the references
// between components and the build (activation) order. One source file per scene.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace scenes {

// Registers every scene of the game (and the driver's small "demo" scene) with the World, and
// the resources scene content needs.
void RegisterAll(eng::World& world);

// The scene the app starts in.
std::string FirstScene();

// The pictures and sounds the first scene shows or plays from its first frame, which the
// window makes ahead (art::Prefetch) while it opens.
struct SceneArt {
  std::vector<std::string> pictures, sounds;
};
SceneArt FirstSceneArt();
// What the window makes ahead once the first frame is on screen, while the splash waits for the
// player: the lobby's music, so that the lobby's start does not synthesise it on top of its
// fresh pictures.
SceneArt ArtAfterFirstFrame();

// The small self-contained scene the driver and the engine tests use: a label, a counter button,
// a mover with a tween, and a routine-driven blinker.
void BuildDemo(eng::World& world);

// The keno table.
void BuildKeno(eng::World& world);

// The splash screen (the first scene) and the lobby.
void BuildSplash(eng::World& world);
void BuildLobby(eng::World& world);
// The objects kept for the whole run, each on its own root; the reminder scheduler only with
// `withReminders` (it has no duplicate check).
void BuildKeptServices(eng::World& world, bool withReminders);

// The video poker table; no lobby banner leads to it.
void BuildPoker(eng::World& world);

}  // namespace scenes
