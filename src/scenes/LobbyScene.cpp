// The lobby: the wallet's cash, the chosen coin value and the credits it buys along the top,
// the free bonus on the left, the keno banner in the middle, the three ad buttons on the right;
// over them the coin-value panel, the coin store and the alert box. The screen's content sits
// in a panel fitted to the safe area of tall screens.
//
// Build order is activation order: copies of the kept objects first (they destroy themselves
// when the splash brought theirs; they serve when the lobby is the first scene), then the
// screen, the panels, and the lobby controller last, so its start finds everything awake.
// Object names are what the driver and the tests look for (docs/objects-lobby.md).
#include <array>
#include <string>

#include "art/Catalogue.h"
#include "economy/CoinsDenominations.h"
#include "economy/StoreController.h"
#include "lobby/Alert.h"
#include "lobby/LobbyManager.h"
#include "lobby/SafeArea.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "poker/CurrentGameType.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

const Color kGold = Color::Rgb255(255, 214, 92);
const Color kCaption = Color::Rgb255(214, 190, 128);
const Color kCream = Color::Rgb255(255, 246, 224);

// The coin values' labels, in the panel's index order (7 and 9 are both 5000).
constexpr std::array<const char*, 16> kCoinLabels = {"$0.01", "$0.05", "$0.25", "$1",   "$5",    "$25",
                                                     "$100",  "$5K",   "$1K",   "$5K",  "$10K",  "$25K",
                                                     "$50K",  "$100K", "$500K", "$1M"};
struct PackLabel {
  const char* price;
  const char* coins;
};
constexpr std::array<PackLabel, 6> kPacks = {{{"$1.99", "10,000"},
                                              {"$4.99", "40,000"},
                                              {"$9.99", "100,000"},
                                              {"$19.99", "240,000"},
                                              {"$49.99", "800,000"},
                                              {"$99.99", "3,000,000"}}};

class Builder {
 public:
  explicit Builder(eng::World& w) : world(w) {}
  eng::World& world;

  static void Stretch(GameObject& o) {
    o.rect.anchorMin = {0, 0};
    o.rect.anchorMax = {1, 1};
    o.rect.sizeDelta = {0, 0};
    o.rect.anchoredPosition = {0, 0};
  }

  GameObject& Node(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect.anchoredPosition = pos;
    o.rect.sizeDelta = size;
    return o;
  }

  eng::Image& Picture(GameObject& o, const char* path, Color color = eng::Colors::White, bool raycast = true) {
    auto& img = o.AddComponent<eng::Image>();
    if (path) img.sprite = world.resources().LoadPicture(path);
    img.color = color;
    img.raycastTarget = raycast;
    return img;
  }

  eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                   float fontSize, Color color, eng::TextAlign align = eng::TextAlign::Center) {
    auto& t = Node(parent, name, pos, size).AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = true;
    t.align = align;
    return t;
  }

  // A dark well with a small caption over its value label.
  eng::Text& ValueBox(GameObject& parent, const std::string& boxName, const std::string& caption,
                      const std::string& labelName, const std::string& value, Vec2 pos, Vec2 size) {
    GameObject& box = Node(parent, boxName, pos, size);
    Picture(box, art::kPanelInset, eng::Colors::White, false);
    Label(box, boxName + "Caption", caption, {0, size.y / 2 - 17}, {size.x - 16, 26}, 20, kCaption);
    return Label(box, labelName, value, {0, -10}, {size.x - 16, size.y - 30}, 34, kCream);
  }

  eng::Button& MakeButton(GameObject& parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                          const std::string& caption, float fontSize = 32) {
    GameObject& o = Node(parent, name, pos, size);
    Picture(o, sprite);
    if (!caption.empty()) Label(o, "Label", caption, {0, 0}, {size.x - 24, size.y - 12}, fontSize, kCream);
    return o.AddComponent<eng::Button>();
  }

  // A button with an icon on its left and a caption beside it.
  eng::Button& IconButton(GameObject& parent, const std::string& name, const char* sprite, const char* icon, Vec2 pos,
                          Vec2 size, const std::string& caption, Color iconColor = eng::Colors::White) {
    eng::Button& b = MakeButton(parent, name, sprite, pos, size, "");
    GameObject& o = b.gameObject();
    Picture(Node(o, "Icon", {-size.x / 2 + 56, 0}, {64, 64}), icon, iconColor, false);
    Label(o, "Label", caption, {36, 0}, {size.x - 120, size.y - 12}, 32, kCream);
    return b;
  }

  // A modal layer: a full-screen dim that swallows pointers, and a framed panel on it.
  GameObject& Modal(const std::string& name, int layer, Vec2 panelSize, GameObject** panel) {
    GameObject& root = world.CreateObject(name);
    root.sortingLayer = layer;
    Stretch(root);
    GameObject& dim = root.CreateChild("Dim");
    Stretch(dim);
    Picture(dim, art::kDimOverlay);
    *panel = &Node(root, "Panel", {0, 0}, panelSize);
    Picture(**panel, art::kPanel);
    return root;
  }
};

}  // namespace

void BuildLobby(eng::World& world) {
  Builder b(world);
  BuildKeptServices(world, false);

  // ---- the screen ----
  GameObject& lobby = world.CreateObject("Lobby");
  Builder::Stretch(lobby);
  b.Picture(lobby, art::kLobbyBackground);
  GameObject& safe = lobby.CreateChild("SafeArea");
  Builder::Stretch(safe);
  safe.AddComponent<SafeArea>();

  GameObject& top = b.Node(safe, "TopBar", {0, 482}, {1880, 104});
  b.Picture(top, art::kPanel, eng::Colors::White, false);
  eng::Text& coinsText = b.ValueBox(top, "CashBox", "WALLET", "coinsText", "CASH: $0.00", {-700, 0}, {440, 84});
  eng::Text& betText = b.ValueBox(top, "BetBox", "COIN VALUE", "betText", "", {-360, 0}, {220, 84});
  eng::Text& creditsText = b.ValueBox(top, "CreditsBox", "YOUR COINS", "creditsText", "CREDITS 0", {-40, 0},
                                      {400, 84});
  eng::Button& coinButton = b.IconButton(top, "CoinButton", art::kButtonGold, art::kCoinIcon, {290, 0}, {230, 84},
                                         "COIN");
  eng::Button& storeButton =
      b.IconButton(top, "StoreButton", art::kButtonGreen, art::kIconGift, {560, 0}, {270, 84}, "STORE");
  eng::Button& settingsButton = b.MakeButton(top, "SettingsButton", art::kButtonBlue, {850, 0}, {120, 84}, "");
  b.Picture(b.Node(settingsButton.gameObject(), "Icon", {0, 0}, {60, 60}), art::kIconGear, kCream, false);

  b.Picture(b.Node(safe, "Logo", {0, 255}, {560, 212}), art::kLogo, eng::Colors::White, false);

  GameObject& games = b.Node(safe, "Games", {0, -95}, {640, 440});
  eng::Button& kenoBanner = b.MakeButton(games, "KenoBanner", art::kLobbyBannerKeno, {0, 20}, {560, 320}, "");
  b.Label(games, "KenoCaption", "TAP TO PLAY", {0, -185}, {560, 50}, 32, kGold);

  // Free bonus, left.
  GameObject& bonusArea = b.Node(safe, "BonusArea", {-650, -60}, {460, 300});
  b.Label(bonusArea, "BonusCaption", "FREE BONUS $1.00", {0, 110}, {460, 50}, 34, kGold);
  eng::Button& bonusButton = b.MakeButton(bonusArea, "BonusButton", art::kButtonGold, {0, 0}, {440, 150}, "");
  b.Picture(b.Node(bonusButton.gameObject(), "Icon", {-150, 0}, {90, 90}), art::kIconGift, eng::Colors::White, false);
  // Until the timer has counted a frame the bonus reads ready; a running wait replaces this at once.
  eng::Text& rewardText = b.Label(bonusButton.gameObject(), "rewardText", "Collect Now", {50, 0}, {310, 120}, 40,
                                  kCream);
  b.Label(bonusArea, "BonusHint", "Again every five minutes", {0, -110}, {460, 40}, 24, kCaption);

  // Ads, right.
  GameObject& adArea = b.Node(safe, "AdArea", {650, -60}, {460, 420});
  b.Label(adArea, "AdCaption", "FREE COINS", {0, 170}, {460, 50}, 34, kGold);
  eng::Button& video =
      b.IconButton(adArea, "VideoButton", art::kButtonBlue, art::kIconVideo, {0, 80}, {440, 104}, "WATCH VIDEO", kCream);
  eng::Button& offerwall =
      b.IconButton(adArea, "OfferwallButton", art::kButtonBlue, art::kIconGift, {0, -40}, {440, 104}, "OFFERS");
  eng::Button& interstitial = b.IconButton(adArea, "InterstitialButton", art::kButtonBlue, art::kIconVideo,
                                           {0, -160}, {440, 104}, "BONUS VIDEO", kCream);

  b.Label(safe, "Footer", "Played with virtual money only", {0, -505}, {1200, 40}, 24, kCaption);

  // ---- coin-value panel ----
  GameObject* coinBody = nullptr;
  GameObject& coinPanel = b.Modal("CoinPanel", 11, {1180, 760}, &coinBody);
  auto& coins = coinPanel.AddComponent<CoinsDenominations>();
  b.Label(*coinBody, "Title", "COIN VALUE", {0, 320}, {800, 70}, 50, kGold);
  eng::Ref<CoinsDenominations> coinsRef(&coins);
  for (int i = 0; i < 16; ++i) {
    const int row = i / 4, col = i % 4;
    eng::Button& coin = b.MakeButton(*coinBody, "Coin " + std::to_string(i), art::kPanelInset,
                                     {-396 + 264 * float(col), 205 - 118 * float(row)}, {240, 100}, "");
    coins.allTexts.emplace_back(
        &b.Label(coin.gameObject(), "Label", kCoinLabels[size_t(i)], {0, 0}, {220, 90}, 40, eng::Colors::White));
    coins.allButtons.emplace_back(&coin);
    coin.AddListener([coinsRef, i] {
      if (coinsRef) coinsRef->SetSelectedDenomination(i);
    });
  }
  b.MakeButton(*coinBody, "StoreButton", art::kButtonGreen, {-150, -310}, {260, 88}, "STORE").AddListener([coinsRef] {
    if (coinsRef) coinsRef->OpenStore();
  });
  b.MakeButton(*coinBody, "CloseButton", art::kButtonRed, {150, -310}, {260, 88}, "CLOSE").AddListener([coinsRef] {
    if (coinsRef) coinsRef->Dismiss();
  });

  // ---- coin store ----
  GameObject* storeBody = nullptr;
  GameObject& storePanel = b.Modal("StorePanel", 12, {1240, 800}, &storeBody);
  auto& storeController = storePanel.AddComponent<StoreController>();
  eng::Ref<StoreController> storeRef(&storeController);
  b.Label(*storeBody, "Title", "COIN STORE", {0, 340}, {800, 70}, 50, kGold);
  for (int i = 0; i < 6; ++i) {
    const int row = i / 3, col = i % 3;
    eng::Button& packButton = b.MakeButton(*storeBody, "Pack " + std::to_string(i), art::kPanelInset,
                                           {-390 + 390 * float(col), 160 - 250 * float(row)}, {350, 220}, "");
    GameObject& pack = packButton.gameObject();
    b.Picture(b.Node(pack, "Icon", {0, 42}, {80, 80}), art::kCoinIcon, eng::Colors::White, false);
    b.Label(pack, "Coins", std::string(kPacks[size_t(i)].coins) + " COINS", {0, -22}, {330, 44}, 30, kCream);
    GameObject& price = b.Node(pack, "Price", {0, -74}, {200, 56});
    b.Picture(price, art::kButtonGreen, eng::Colors::White, false);
    b.Label(price, "Label", kPacks[size_t(i)].price, {0, 0}, {190, 50}, 30, kCream);
    packButton.AddListener([storeRef, i] {
      if (storeRef) storeRef->StorePurchaseAction(i);
    });
  }
  b.MakeButton(*storeBody, "VideoButton", art::kButtonBlue, {-170, -330}, {300, 88}, "FREE COINS")
      .AddListener([storeRef] {
        if (storeRef) storeRef->ShowVideo();
      });
  b.MakeButton(*storeBody, "CloseButton", art::kButtonRed, {170, -330}, {300, 88}, "CLOSE").AddListener([storeRef] {
    if (storeRef) storeRef->DismissStore();
  });

  // ---- alert box ----
  GameObject* alertBody = nullptr;
  GameObject& alertBox = b.Modal("AlertBox", 20, {1000, 460}, &alertBody);
  auto& alert = alertBox.AddComponent<Alert>();
  alert.alerttext = &b.Label(*alertBody, "alerttext", "", {0, 50}, {900, 260}, 40, kCream);
  {
    eng::Ref<Alert> ref(&alert);
    b.MakeButton(*alertBody, "CloseButton", art::kButtonGold, {0, -150}, {260, 88}, "OK").AddListener([ref] {
      if (ref) ref->Dismiss();
    });
  }

  // ---- the controller, last ----
  auto& manager = world.CreateObject("LobbyManager").AddComponent<LobbyManager>();
  manager.store = &storePanel;
  manager.coinsSelection = &coinPanel;
  manager.rewardText = &rewardText;
  manager.bonusButton = &bonusButton;
  manager.coinsText = &coinsText;
  manager.betText = &betText;
  manager.creditsText = &creditsText;
  manager.alertInstance = &alert;

  eng::Ref<LobbyManager> lm(&manager);
  auto bind = [lm](eng::Button& button, void (LobbyManager::*action)()) {
    button.AddListener([lm, action] {
      if (lm) (lm.get()->*action)();
    });
  };
  bind(coinButton, &LobbyManager::showCoinsSelection);
  bind(storeButton, &LobbyManager::StoreAction);
  bind(settingsButton, &LobbyManager::SettingsAction);
  bind(bonusButton, &LobbyManager::BonusAction);
  bind(video, &LobbyManager::VideoAction);
  bind(offerwall, &LobbyManager::OfferwallAction);
  bind(interstitial, &LobbyManager::InterstitialAction);
  kenoBanner.AddListener([lm] {
    if (lm) lm->LobbyBannerAction(int32_t(CurrentGameType::kNone));
  });
}

}  // namespace scenes
