#include "scenes/SceneKit.h"

#include <vector>

#include "art/Catalogue.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "economy/StoreController.h"
#include "lobby/Alert.h"
#include "lobby/DebugObject.h"
#include "platform/ScaleToFit.h"
#include "platform/World.h"
#include "services/AudioController.h"
#include "table_view/UIManager.h"

namespace scenes {

using eng::GameObject;
using eng::Vec2;

namespace {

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

}  // namespace

// ---------------------------------------------------------------- the builder

std::shared_ptr<const eng::Picture> SceneKit::Sprite(const char* path) { return world.resources().LoadPicture(path); }

GameObject& SceneKit::Node(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject& o = parent.CreateChild(name);
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  return o;
}

void SceneKit::Stretch(GameObject& o) {
  o.rect.anchorMin = {0, 0};
  o.rect.anchorMax = {1, 1};
  o.rect.sizeDelta = {0, 0};
  o.rect.anchoredPosition = {0, 0};
}

void SceneKit::Pin(GameObject& o, Vec2 anchor, Vec2 offset) {
  o.rect.anchorMin = o.rect.anchorMax = anchor;
  o.rect.anchoredPosition = offset;
}

void SceneKit::SpanX(GameObject& o, float leftInset, float rightInset) {
  o.rect.anchorMin.x = 0;
  o.rect.anchorMax.x = 1;
  o.rect.sizeDelta.x = -(leftInset + rightInset);
  o.rect.anchoredPosition.x = (leftInset - rightInset) / 2;
}

GameObject& SceneKit::FitNode(GameObject& parent, const std::string& name, Vec2 designSize) {
  GameObject& o = Node(parent, name, {0, 0}, designSize);
  o.AddComponent<eng::ScaleToFit>().designSize = designSize;
  return o;
}

GameObject& SceneKit::Screen(const std::string& name, const char* background) {
  GameObject& root = world.CreateObject(name);
  Stretch(root);
  Picture(root, background);
  return root;
}

eng::Image& SceneKit::Picture(GameObject& o, const char* path, eng::Color color, bool raycast) {
  auto& img = o.AddComponent<eng::Image>();
  if (path) img.sprite = Sprite(path);
  img.color = color;
  img.raycastTarget = raycast;
  return img;
}

GameObject& SceneKit::Panel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, const char* path) {
  GameObject& o = Node(parent, name, pos, size);
  Picture(o, path);
  return o;
}

GameObject& SceneKit::Decor(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, const char* path,
                            eng::Color color) {
  GameObject& o = Node(parent, name, pos, size);
  Picture(o, path, color, false);
  return o;
}

eng::Text& SceneKit::Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                           float fontSize, eng::Color color) {
  auto& t = Node(parent, name, pos, size).AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = true;
  t.bestFit = true;  // a value longer than its box gets smaller, never wraps over its neighbours
  return t;
}

eng::Text& SceneKit::ValueBox(GameObject& parent, const std::string& boxName, const std::string& caption,
                              const std::string& labelName, const std::string& value, Vec2 pos, Vec2 size) {
  GameObject& box = Decor(parent, boxName, pos, size, art::kPanelInset);
  // Both span the box, so they follow it when it stretches.
  eng::Text& title = Label(box, boxName + "Caption", caption, {0, size.y / 2 - 17}, {size.x - 16, 26}, 20, kCaption);
  SpanX(title.gameObject(), 8, 8);
  eng::Text& label = Label(box, labelName, value, {0, -10}, {size.x - 16, size.y - 30}, 34, kCream);
  SpanX(label.gameObject(), 8, 8);
  return label;
}

eng::Button& SceneKit::MakeButton(GameObject& parent, const std::string& name, const char* sprite, Vec2 pos,
                                  Vec2 size, const std::string& caption) {
  return MakeButton(parent, name, sprite, pos, size, caption, buttonFontSize_);
}

eng::Button& SceneKit::MakeButton(GameObject& parent, const std::string& name, const char* sprite, Vec2 pos,
                                  Vec2 size, const std::string& caption, float fontSize) {
  GameObject& o = Panel(parent, name, pos, size, sprite);
  if (!caption.empty()) Label(o, "Label", caption, {0, 0}, {size.x - 24, size.y - 12}, fontSize, kCream);
  return o.AddComponent<eng::Button>();
}

SceneKit::Modal SceneKit::MakeModal(const std::string& name, int layer, Vec2 panelSize) {
  GameObject& root = world.CreateObject(name);
  root.sortingLayer = layer;
  Stretch(root);
  GameObject& dim = root.CreateChild("Dim");
  Stretch(dim);
  Picture(dim, art::kDimOverlay);
  return {root, Panel(root, "Panel", {0, 0}, panelSize, art::kPanel)};
}

// ---------------------------------------------------------------- kept objects

void AddWallet(eng::World& world) { world.CreateObject("GameStateManager").AddComponent<GameStateManager>(); }

void AddSoundPlayer(eng::World& world) {
  GameObject& audio = world.CreateObject("AudioController");
  std::vector<eng::Ref<eng::AudioSource>> sources;
  for (int channel = 0; channel < 6; ++channel) {
    auto& src = audio.AddComponent<eng::AudioSource>();
    src.channel = channel;
    sources.emplace_back(&src);
  }
  audio.AddComponent<AudioController>().audioSources = std::move(sources);
}

void AddTableSingletons(eng::World& world) {
  AddWallet(world);
  AddSoundPlayer(world);
  world.CreateObject("DebugObject").AddComponent<DebugObject>().DEBUG_MODE = false;
}

// ---------------------------------------------------------------- panels

CoinPanel BuildCoinPanel(SceneKit& kit, std::function<void()> afterChoice) {
  const SceneKit::Modal modal = kit.MakeModal("CoinPanel", 11, {1180, 760});
  auto& coins = modal.root.AddComponent<CoinsDenominations>();
  const eng::Ref<CoinsDenominations> ref(&coins);
  kit.Label(modal.panel, "Title", "COIN VALUE", {0, 320}, {800, 70}, 50, kGold);
  for (int i = 0; i < 16; ++i) {
    const int row = i / 4, col = i % 4;
    eng::Button& coin = kit.MakeButton(modal.panel, "Coin " + std::to_string(i), art::kPanelInset,
                                       {-396 + 264 * float(col), 205 - 118 * float(row)}, {240, 100}, "");
    coins.allTexts.emplace_back(
        &kit.Label(coin.gameObject(), "Label", kCoinLabels[size_t(i)], {0, 0}, {220, 90}, 40, eng::Colors::White));
    coins.allButtons.emplace_back(&coin);
    coin.AddListener([ref, i, afterChoice] {
      if (ref) ref->SetSelectedDenomination(i);
      if (afterChoice) afterChoice();
    });
  }
  OnClick(kit.MakeButton(modal.panel, "StoreButton", art::kButtonGreen, {-150, -310}, {260, 88}, "STORE"), ref,
          &CoinsDenominations::OpenStore);
  OnClick(kit.MakeButton(modal.panel, "CloseButton", art::kButtonRed, {150, -310}, {260, 88}, "CLOSE"), ref,
          &CoinsDenominations::Dismiss);
  return {modal.root, coins};
}

StorePanel BuildStorePanel(SceneKit& kit) {
  const SceneKit::Modal modal = kit.MakeModal("StorePanel", 12, {1240, 800});
  auto& store = modal.root.AddComponent<StoreController>();
  const eng::Ref<StoreController> ref(&store);
  kit.Label(modal.panel, "Title", "COIN STORE", {0, 340}, {800, 70}, 50, kGold);
  for (int i = 0; i < 6; ++i) {
    const int row = i / 3, col = i % 3;
    eng::Button& packButton = kit.MakeButton(modal.panel, "Pack " + std::to_string(i), art::kPanelInset,
                                             {-390 + 390 * float(col), 160 - 250 * float(row)}, {350, 220}, "");
    GameObject& pack = packButton.gameObject();
    kit.Decor(pack, "Icon", {0, 42}, {80, 80}, art::kCoinIcon);
    kit.Label(pack, "Coins", std::string(kPacks[size_t(i)].coins) + " COINS", {0, -22}, {330, 44}, 30, kCream);
    GameObject& price = kit.Decor(pack, "Price", {0, -74}, {200, 56}, art::kButtonGreen);
    kit.Label(price, "Label", kPacks[size_t(i)].price, {0, 0}, {190, 50}, 30, kCream);
    OnClick(packButton, ref, &StoreController::StorePurchaseAction, i);
  }
  OnClick(kit.MakeButton(modal.panel, "VideoButton", art::kButtonBlue, {-170, -330}, {300, 88}, "FREE COINS"), ref,
          &StoreController::ShowVideo);
  OnClick(kit.MakeButton(modal.panel, "CloseButton", art::kButtonRed, {170, -330}, {300, 88}, "CLOSE"), ref,
          &StoreController::DismissStore);
  return {modal.root, store};
}

AlertBox BuildAlertBox(SceneKit& kit) {
  const SceneKit::Modal modal = kit.MakeModal("AlertBox", 20, {1000, 460});
  auto& alert = modal.root.AddComponent<Alert>();
  alert.alerttext = &kit.Label(modal.panel, "alerttext", "", {0, 50}, {900, 260}, 40, kCream);
  alert.alerttext->bestFit = false;  // a message wraps to the box's width at its size
  OnClick(kit.MakeButton(modal.panel, "CloseButton", art::kButtonGold, {0, -150}, {260, 88}, "OK"),
          eng::Ref<Alert>(&alert), &Alert::Dismiss);
  return {modal.root, alert};
}

// ---------------------------------------------------------------- the tables

TableTopBar BuildTableTopBar(SceneKit& kit, GameObject& table, const std::string& titleName,
                             const std::string& titleText, float titleSize) {
  constexpr float kBox = 290, kGap = 12;
  // Along the parent's top; the credit and cash boxes keep to its left end, the coin value to its
  // right end, and the title fills the space between, centred in it.
  GameObject& top = kit.Panel(table, "TopBar", {0, 0}, {0, 104}, art::kPanel);
  SceneKit::Pin(top, {0.5f, 1}, {0, -52});
  SceneKit::SpanX(top, 10, 10);
  constexpr float kCreditX = 160, kCashX = 470, kCoinX = 165;  // box centres from their end
  eng::Text& creditText = kit.ValueBox(top, "TableCredits", "CREDITS", "creditText", "0", {0, 0}, {kBox, 84});
  SceneKit::Pin(*creditText.gameObject().parent(), {0, 0.5f}, {kCreditX, 0});
  eng::Text& cashText = kit.ValueBox(top, "TableCash", "CASH", "cashText", "$0.00", {0, 0}, {kBox, 84});
  SceneKit::Pin(*cashText.gameObject().parent(), {0, 0.5f}, {kCashX, 0});
  eng::Text& title = kit.Label(top, titleName, titleText, {0, 0}, {0, 84}, titleSize, kGold);
  SceneKit::SpanX(title.gameObject(), kCashX + kBox / 2 + kGap, kCoinX + kBox / 2 + kGap);
  eng::Text& selectedBetText =
      kit.ValueBox(top, "CoinValueBox", "COIN VALUE", "selectedBetText", "$1", {0, 0}, {kBox, 84});
  SceneKit::Pin(*selectedBetText.gameObject().parent(), {1, 0.5f}, {-kCoinX, 0});
  return {top, creditText, cashText, title, selectedBetText};
}

void OpensCoinPanel(eng::Button& button, UIManager& display, CoinsDenominations& coins) {
  const eng::Ref<UIManager> uiRef(&display);
  const eng::Ref<CoinsDenominations> coinsRef(&coins);
  button.AddListener([uiRef, coinsRef] {
    if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
    // The wallet may have moved since the table opened: offer the values it covers now.
    if (coinsRef) coinsRef->SetValues();
    if (uiRef) uiRef->ShowCoins();
  });
}

}  // namespace scenes
