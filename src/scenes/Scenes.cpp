#include "scenes/Scenes.h"

#include "platform/World.h"
#include "rules/Paytable.h"

namespace scenes {

void RegisterAll(eng::World& world) {
  world.RegisterScene("demo", BuildDemo);
  world.RegisterScene("keno", BuildKeno);
  world.RegisterScene("splash", BuildSplash);
  world.RegisterScene("Lobby", BuildLobby);
  world.RegisterScene("poker", BuildPoker);
  // The keno table reads its paytable as a text resource; the shipped one is compiled in.
  world.resources().AddText("paytable", std::string(keno::DefaultPaytableJson()));
}

std::string FirstScene() { return "splash"; }

}  // namespace scenes
