// The splash screen, the app's first scene: gold rays, the title, and the play button that
// fades in after two seconds. It also brings the six objects that live for the whole run — the
// wallet, the sound player, the free bonus timer, the purchase handler, the ad controller and the
// reminder scheduler — each on a root of its own, so that a copy another scene brings destroys
// only itself. Object names are what the driver and the tests look for (docs/objects-lobby.md).
#include <string>
#include <vector>

#include "art/Catalogue.h"
#include "economy/GameStateManager.h"
#include "economy/IAPManager.h"
#include "economy/Timer.h"
#include "lobby/SplashLoader.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "scenes/Scenes.h"
#include "services/Admanager.h"
#include "services/AudioController.h"
#include "services/NotificationsManager.h"

namespace scenes {

namespace {

const eng::Color kCream = eng::Color::Rgb255(255, 246, 224);
const eng::Color kCaption = eng::Color::Rgb255(214, 190, 128);

void Stretch(eng::GameObject& o) {
  o.rect.anchorMin = {0, 0};
  o.rect.anchorMax = {1, 1};
  o.rect.sizeDelta = {0, 0};
  o.rect.anchoredPosition = {0, 0};
}

eng::GameObject& Node(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::GameObject& o = parent.CreateChild(name);
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  return o;
}

eng::Image& Picture(eng::World& world, eng::GameObject& o, const char* path, bool raycast = false) {
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = world.resources().LoadPicture(path);
  img.raycastTarget = raycast;
  return img;
}

eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text, eng::Vec2 pos,
                 eng::Vec2 size, float fontSize, eng::Color color) {
  auto& t = Node(parent, name, pos, size).AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = true;
  return t;
}

}  // namespace

void BuildKeptServices(eng::World& world, bool withReminders) {
  world.CreateObject("GameStateManager").AddComponent<GameStateManager>();
  {
    eng::GameObject& audio = world.CreateObject("AudioController");
    std::vector<eng::Ref<eng::AudioSource>> sources;
    for (int channel = 0; channel < 6; ++channel) {
      auto& src = audio.AddComponent<eng::AudioSource>();
      src.channel = channel;
      sources.emplace_back(&src);
    }
    audio.AddComponent<AudioController>().audioSources = std::move(sources);
  }
  world.CreateObject("Timer").AddComponent<Timer>();  // five minutes; counting from the start
  world.CreateObject("IAPManager").AddComponent<IAPManager>();
  world.CreateObject("Admanager").AddComponent<Admanager>();
  // The reminder scheduler has no duplicate check: only the scene loaded once brings it.
  if (withReminders) world.CreateObject("NotificationsManager").AddComponent<NotificationsManager>();
}

void BuildSplash(eng::World& world) {
  BuildKeptServices(world, true);

  eng::GameObject& splash = world.CreateObject("Splash");
  Stretch(splash);
  Picture(world, splash, art::kSplashBackground, true);
  Picture(world, Node(splash, "Logo", {0, 150}, {900, 340}), art::kLogo);
  Label(splash, "Subtitle", "VIDEO KENO", {0, -60}, {900, 70}, 48, kCaption);

  eng::GameObject& play = Node(splash, "PlayButton", {0, -260}, {420, 130});
  Picture(world, play, art::kButtonGreen, true);
  eng::Text& caption = Label(play, "Label", "PLAY", {0, 0}, {380, 110}, 60, kCream);
  eng::Button& playButton = play.AddComponent<eng::Button>();
  play.SetActive(false);  // switched on after two seconds

  Label(splash, "Footer", "Played with virtual money only", {0, -490}, {1200, 40}, 26, kCaption);

  auto& loader = world.CreateObject("SplashLoader").AddComponent<SplashLoader>();
  loader.playButton = &playButton;
  loader.buttonText = &caption;
  eng::Ref<SplashLoader> ref(&loader);
  playButton.AddListener([ref] {
    if (ref) ref->PlayGameAction();
  });
}

}  // namespace scenes
