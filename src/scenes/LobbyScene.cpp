// The lobby: the wallet's cash, the chosen coin value and the credits it buys along the top,
// the free bonus on the left, the keno banner in the middle, the three ad buttons on the right;
// over them the coin-value panel, the coin store, the settings and the alert box. The screen's content sits
// in a panel fitted to the safe area of tall screens.
//
// Build order is activation order: copies of the kept objects first (they destroy themselves
// when the splash brought theirs; they serve when the lobby is the first scene), then the
// screen, the panels, and the lobby controller last, so its start finds everything awake.
// Object names are what the driver and the tests look for (docs/objects-lobby.md).
#include <cstdint>
#include <string>

#include "art/Catalogue.h"
#include "lobby/Alert.h"
#include "lobby/LobbyManager.h"
#include "lobby/SafeArea.h"
#include "lobby/SettingsPanel.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "poker/CurrentGameType.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using eng::GameObject;

// A button with an icon on its left and a caption beside it.
eng::Button& IconButton(SceneKit& b, GameObject& parent, const std::string& name, const char* sprite, const char* icon,
                        eng::Vec2 pos, eng::Vec2 size, const std::string& caption,
                        eng::Color iconColor = eng::Colors::White) {
  eng::Button& button = b.MakeButton(parent, name, sprite, pos, size, "");
  GameObject& o = button.gameObject();
  b.Decor(o, "Icon", {-size.x / 2 + 56, 0}, {64, 64}, icon, iconColor);
  b.Label(o, "Label", caption, {36, 0}, {size.x - 120, size.y - 12}, 32, kCream);
  return button;
}

// Music, effects and draw speed, one button each; the keys that do the same in every scene
// are named under them.
GameObject& BuildSettingsPanel(SceneKit& b) {
  const SceneKit::Modal modal = b.MakeModal("SettingsPanel", 11, {900, 680});
  auto& panel = modal.root.AddComponent<SettingsPanel>();
  const eng::Ref<SettingsPanel> ref(&panel);
  b.Label(modal.panel, "Title", "SETTINGS", {0, 260}, {800, 70}, 50, kGold);
  auto choice = [&](const std::string& name, float y) -> eng::Text& {
    eng::Button& button = b.MakeButton(modal.panel, name, art::kPanelInset, {0, y}, {640, 96}, "");
    return b.Label(button.gameObject(), "Label", "", {0, 0}, {600, 84}, 38, kCream);
  };
  panel.musicText = &choice("MusicButton", 140);
  panel.effectsText = &choice("EffectsButton", 25);
  panel.speedText = &choice("SpeedButton", -90);
  OnClick(*panel.musicText->gameObject().parent()->GetComponent<eng::Button>(), ref, &SettingsPanel::ToggleMusic);
  OnClick(*panel.effectsText->gameObject().parent()->GetComponent<eng::Button>(), ref, &SettingsPanel::ToggleEffects);
  OnClick(*panel.speedText->gameObject().parent()->GetComponent<eng::Button>(), ref, &SettingsPanel::NextDrawSpeed);
  b.Label(modal.panel, "KeysHint", "Keys: U music   F effects   D draw speed", {0, -170}, {800, 40}, 26, kCaption);
  OnClick(b.MakeButton(modal.panel, "CloseButton", art::kButtonRed, {0, -260}, {260, 88}, "CLOSE"), ref,
          &SettingsPanel::Dismiss);
  return modal.root;
}

}  // namespace

void BuildLobby(eng::World& world) {
  SceneKit b(world, 32);  // the lobby's captions are a size up on the tables'
  BuildKeptServices(world, false);

  // ---- the screen ----
  GameObject& lobby = b.Screen("Lobby", art::kLobbyBackground);
  GameObject& safe = lobby.CreateChild("SafeArea");
  SceneKit::Stretch(safe);
  safe.AddComponent<SafeArea>();

  // Each part keeps to the edge it belongs to, so a safe area narrower or shorter than the
  // canvas cuts nothing off: the bar along the top, the footer along the bottom, the bonus on the
  // left, the ads on the right, the logo and the game in the middle.
  GameObject& top = b.Decor(safe, "TopBar", {0, 0}, {0, 104}, art::kPanel);
  SceneKit::Pin(top, {0.5f, 1}, {0, -58});
  SceneKit::SpanX(top, 20, 20);
  eng::Text& coinsText = b.ValueBox(top, "CashBox", "WALLET", "coinsText", "CASH: $0.00", {0, 0}, {440, 84});
  eng::Text& betText = b.ValueBox(top, "BetBox", "COIN VALUE", "betText", "", {0, 0}, {220, 84});
  eng::Text& creditsText =
      b.ValueBox(top, "CreditsBox", "YOUR COINS", "creditsText", "CREDITS 0", {0, 0}, {400, 84});
  eng::Button& coinButton =
      IconButton(b, top, "CoinButton", art::kButtonGold, art::kCoinIcon, {0, 0}, {230, 84}, "COIN");
  eng::Button& storeButton =
      IconButton(b, top, "StoreButton", art::kButtonGreen, art::kIconGift, {0, 0}, {270, 84}, "STORE");
  eng::Button& settingsButton = b.MakeButton(top, "SettingsButton", art::kButtonBlue, {0, 0}, {120, 84}, "");
  b.Decor(settingsButton.gameObject(), "Icon", {0, 0}, {60, 60}, art::kIconGear, kCream);
  // The wallet and the coin value from the left, the buttons from the right; the credit line
  // takes the width between them.
  SceneKit::Pin(*coinsText.gameObject().parent(), {0, 0.5f}, {20 + 220, 0});
  SceneKit::Pin(*betText.gameObject().parent(), {0, 0.5f}, {470 + 110, 0});
  SceneKit::Pin(settingsButton.gameObject(), {1, 0.5f}, {-(30 + 60), 0});
  SceneKit::Pin(storeButton.gameObject(), {1, 0.5f}, {-(170 + 135), 0});
  SceneKit::Pin(coinButton.gameObject(), {1, 0.5f}, {-(460 + 115), 0});
  SceneKit::SpanX(*creditsText.gameObject().parent(), 700, 710);

  b.Decor(safe, "Logo", {0, 255}, {560, 212}, art::kLogo);

  GameObject& games = b.Node(safe, "Games", {0, -95}, {640, 440});
  eng::Button& kenoBanner = b.MakeButton(games, "KenoBanner", art::kLobbyBannerKeno, {0, 20}, {560, 320}, "");
  b.Label(games, "KenoCaption", "TAP TO PLAY", {0, -185}, {560, 50}, 32, kGold);

  // Free bonus, left.
  GameObject& bonusArea = b.Node(safe, "BonusArea", {0, 0}, {460, 300});
  SceneKit::Pin(bonusArea, {0, 0.5f}, {80 + 230, -60});
  b.Label(bonusArea, "BonusCaption", "FREE BONUS $1.00", {0, 110}, {460, 50}, 34, kGold);
  eng::Button& bonusButton = b.MakeButton(bonusArea, "BonusButton", art::kButtonGold, {0, 0}, {440, 150}, "");
  b.Decor(bonusButton.gameObject(), "Icon", {-150, 0}, {90, 90}, art::kIconGift);
  // Until the timer has counted a frame the bonus reads ready; a running wait replaces this at once.
  eng::Text& rewardText =
      b.Label(bonusButton.gameObject(), "rewardText", "Collect Now", {50, 0}, {310, 120}, 40, kCream);
  b.Label(bonusArea, "BonusHint", "Again every five minutes", {0, -110}, {460, 40}, 24, kCaption);

  // Ads, right.
  GameObject& adArea = b.Node(safe, "AdArea", {0, 0}, {460, 420});
  SceneKit::Pin(adArea, {1, 0.5f}, {-(80 + 230), -60});
  b.Label(adArea, "AdCaption", "FREE COINS", {0, 170}, {460, 50}, 34, kGold);
  eng::Button& video =
      IconButton(b, adArea, "VideoButton", art::kButtonBlue, art::kIconVideo, {0, 80}, {440, 104}, "WATCH VIDEO", kCream);
  eng::Button& offerwall =
      IconButton(b, adArea, "OfferwallButton", art::kButtonBlue, art::kIconGift, {0, -40}, {440, 104}, "OFFERS");
  eng::Button& interstitial = IconButton(b, adArea, "InterstitialButton", art::kButtonBlue, art::kIconVideo,
                                         {0, -160}, {440, 104}, "BONUS VIDEO", kCream);

  eng::Text& footer = b.Label(safe, "Footer", "Played with virtual money only", {0, 0}, {1200, 40}, 24, kCaption);
  SceneKit::Pin(footer.gameObject(), {0.5f, 0}, {0, 35});

  // ---- panels: shown as built; the lobby controller hides them when it starts ----
  const CoinPanel coinPanel = BuildCoinPanel(b);
  const StorePanel storePanel = BuildStorePanel(b);
  GameObject& settingsPanel = BuildSettingsPanel(b);
  const AlertBox alertBox = BuildAlertBox(b);

  // ---- the controller, last ----
  auto& manager = world.CreateObject("LobbyManager").AddComponent<LobbyManager>();
  manager.store = &storePanel.root;
  manager.coinsSelection = &coinPanel.root;
  manager.settingsPanel = &settingsPanel;
  manager.rewardText = &rewardText;
  manager.bonusButton = &bonusButton;
  manager.coinsText = &coinsText;
  manager.betText = &betText;
  manager.creditsText = &creditsText;
  manager.alertInstance = &alertBox.alert;

  const eng::Ref<LobbyManager> lm(&manager);
  OnClick(coinButton, lm, &LobbyManager::showCoinsSelection);
  OnClick(storeButton, lm, &LobbyManager::StoreAction);
  OnClick(settingsButton, lm, &LobbyManager::SettingsAction);
  OnClick(bonusButton, lm, &LobbyManager::BonusAction);
  OnClick(video, lm, &LobbyManager::VideoAction);
  OnClick(offerwall, lm, &LobbyManager::OfferwallAction);
  OnClick(interstitial, lm, &LobbyManager::InterstitialAction);
  OnClick(kenoBanner, lm, &LobbyManager::LobbyBannerAction, int32_t(CurrentGameType::kNone));
}

}  // namespace scenes
