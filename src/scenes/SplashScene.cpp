// The splash screen, the app's first scene: gold rays, the title, and the play button that
// fades in after two seconds. It also brings the six objects that live for the whole run — the
// wallet, the sound player, the free bonus timer, the purchase handler, the ad controller and the
// reminder scheduler — each on a root of its own, so that a copy another scene brings destroys
// only itself. Object names are what the driver and the tests look for (docs/objects-lobby.md).
#include "art/Catalogue.h"
#include "economy/IAPManager.h"
#include "economy/Timer.h"
#include "lobby/SplashLoader.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/Admanager.h"
#include "services/NotificationsManager.h"

namespace scenes {

void BuildKeptServices(eng::World& world, bool withReminders) {
  AddWallet(world);
  AddSoundPlayer(world);
  world.CreateObject("Timer").AddComponent<Timer>();  // five minutes; counting from the start
  world.CreateObject("IAPManager").AddComponent<IAPManager>();
  world.CreateObject("Admanager").AddComponent<Admanager>();
  // The reminder scheduler has no duplicate check: only the scene loaded once brings it.
  if (withReminders) world.CreateObject("NotificationsManager").AddComponent<NotificationsManager>();
}

SceneArt FirstSceneArt() {
  // The logo first: it takes longest. The music starts when the splash starts.
  return {{art::kLogo, art::kSplashBackground, art::kButtonGreen}, {"Sounds/splash"}};
}

SceneArt ArtAfterFirstFrame() { return {{}, {"Sounds/lobby_music2"}}; }

void BuildSplash(eng::World& world) {
  SceneKit b(world);
  BuildKeptServices(world, true);

  eng::GameObject& splash = b.Screen("Splash", art::kSplashBackground);
  b.Decor(splash, "Logo", {0, 150}, {900, 340}, art::kLogo);
  b.Label(splash, "Subtitle", "VIDEO KENO", {0, -60}, {900, 70}, 48, kCaption);

  eng::Button& playButton = b.MakeButton(splash, "PlayButton", art::kButtonGreen, {0, -260}, {420, 130}, "");
  eng::Text& caption = b.Label(playButton.gameObject(), "Label", "PLAY", {0, 0}, {380, 110}, 60, kCream);
  playButton.gameObject().SetActive(false);  // switched on after two seconds

  b.Label(splash, "Footer", "Played with virtual money only", {0, -490}, {1200, 40}, 26, kCaption);

  auto& loader = world.CreateObject("SplashLoader").AddComponent<SplashLoader>();
  loader.playButton = &playButton;
  loader.buttonText = &caption;
  OnClick(playButton, eng::Ref<SplashLoader>(&loader), &SplashLoader::PlayGameAction);
}

}  // namespace scenes
