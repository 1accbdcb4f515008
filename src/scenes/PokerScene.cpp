// The video poker table: felt, a title bar with the credit, cash and coin-value lines, the
// variant's paytable picture, the hand name, five cards with their held marks and hold buttons,
// and a button bar with the win line, bet one, bet max and deal; above them the coin-value, store
// and alert panels. No lobby banner leads here and nothing deals a first hand: tests and the
// driver load it to play a redeal through to its payout.
//
// Build order is activation order: the wallet and sound player copies first (they destroy
// themselves when earlier scenes brought theirs), the debug deck switch, the widgets, then the
// table controller, the hand, the display, the table sounds and the buttons.
// Names the driver and the tests look for, positions counted from 1 as the player sees them:
// "Card 1".."Card 5", "Held 1".."Held 5", "HoldButton 1".."HoldButton 5", DealButton,
// BetOneButton, BetMaxButton, CoinValueButton, Paytable, gameName, handText, winText, creditText,
// cashText, selectedBetText, GameOver; the panels CoinPanel, StorePanel and AlertBox.
#include <array>
#include <string>

#include "art/Catalogue.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "lobby/Alert.h"
#include "lobby/DebugObject.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "scenes/Scenes.h"
#include "services/AudioController.h"
#include "table/ButtonManager.h"
#include "table/GameManager.h"
#include "table/PlayerHand.h"
#include "table_view/AudioManager.h"
#include "table_view/UIManager.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

const Color kGold = Color::Rgb255(255, 214, 92);
const Color kCaption = Color::Rgb255(214, 190, 128);
const Color kCream = Color::Rgb255(255, 246, 224);
const Color kHeld = Color::Rgb255(255, 230, 60);

constexpr float kCardStep = 250, kCardY = -120;
constexpr Vec2 kCardSize = {200, 280};

constexpr std::array<const char*, 16> kCoinLabels = {"$0.01", "$0.05", "$0.25", "$1",   "$5",    "$25",
                                                     "$100",  "$5K",   "$1K",   "$5K",  "$10K",  "$25K",
                                                     "$50K",  "$100K", "$500K", "$1M"};

// Puts the variant's paytable picture on the table once the wallet is live (it may be this
// scene's own copy, which wakes after the build); also writes the variant's title.
class PaytablePicture : public eng::Component {
 public:
  eng::Ref<UIManager> display;
  void Start() override {
    if (display && display->payTableImage)
      display->payTableImage->sprite = world().resources().LoadPicture(display->GetPathForPaytable());
  }
  const char* TypeName() const override { return "PaytablePicture"; }
};

class Builder {
 public:
  explicit Builder(eng::World& w) : world(w) {}

  eng::World& world;

  std::shared_ptr<const eng::Picture> Sprite(const char* path) { return world.resources().LoadPicture(path); }

  GameObject& Node(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.rect.anchoredPosition = pos;
    o.rect.sizeDelta = size;
    return o;
  }

  static void Stretch(GameObject& o) {
    o.rect.anchorMin = {0, 0};
    o.rect.anchorMax = {1, 1};
    o.rect.sizeDelta = {0, 0};
    o.rect.anchoredPosition = {0, 0};
  }

  eng::Image& Picture(GameObject& o, const char* path, bool raycast = true) {
    auto& img = o.AddComponent<eng::Image>();
    if (path) img.sprite = Sprite(path);
    img.raycastTarget = raycast;
    return img;
  }

  eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                   float fontSize, Color color) {
    GameObject& o = Node(parent, name, pos, size);
    auto& t = o.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = true;
    return t;
  }

  eng::Text& ValueBox(GameObject& parent, const std::string& boxName, const std::string& caption,
                      const std::string& labelName, const std::string& value, Vec2 pos, Vec2 size) {
    GameObject& box = Node(parent, boxName, pos, size);
    Picture(box, art::kPanelInset, false);
    Label(box, boxName + "Caption", caption, {0, size.y / 2 - 17}, {size.x - 16, 26}, 20, kCaption);
    return Label(box, labelName, value, {0, -10}, {size.x - 16, size.y - 30}, 34, kCream);
  }

  eng::Button& MakeButton(GameObject& parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                          const std::string& caption, float fontSize = 30) {
    GameObject& o = Node(parent, name, pos, size);
    Picture(o, sprite);
    if (!caption.empty()) Label(o, "Label", caption, {0, 0}, {size.x - 24, size.y - 12}, fontSize, kCream);
    return o.AddComponent<eng::Button>();
  }

  // A full-screen dim that swallows pointers, and a framed panel on it.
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

std::vector<UIManager::Sprite> Faces(Builder& b, const char* const (&paths)[art::kCardFacesPerSuit]) {
  std::vector<UIManager::Sprite> faces;
  for (const char* path : paths) faces.push_back(b.Sprite(path));
  return faces;
}

}  // namespace

void BuildPoker(eng::World& world) {
  Builder b(world);

  // ---- the survivors' copies: used only when this scene is the first to bring them ----
  world.CreateObject("GameStateManager").AddComponent<GameStateManager>();
  {
    GameObject& audio = world.CreateObject("AudioController");
    std::vector<eng::Ref<eng::AudioSource>> sources;
    for (int channel = 0; channel < 6; ++channel) {
      auto& src = audio.AddComponent<eng::AudioSource>();
      src.channel = channel;
      sources.emplace_back(&src);
    }
    audio.AddComponent<AudioController>().audioSources = std::move(sources);
  }
  world.CreateObject("DebugObject").AddComponent<DebugObject>().DEBUG_MODE = false;

  // ---- the table ----
  GameObject& table = world.CreateObject("PokerTable");
  Builder::Stretch(table);
  b.Picture(table, art::kTableBackground);

  GameObject& top = b.Node(table, "TopBar", {0, 490}, {1900, 104});
  b.Picture(top, art::kPanel);
  eng::Text& creditText = b.ValueBox(top, "TableCredits", "CREDITS", "creditText", "0", {-790, 0}, {290, 84});
  eng::Text& cashText = b.ValueBox(top, "TableCash", "CASH", "cashText", "$0.00", {-480, 0}, {290, 84});
  eng::Text& gameName = b.Label(top, "gameName", "VIDEO POKER", {70, 0}, {880, 84}, 42, kGold);
  eng::Text& selectedBetText =
      b.ValueBox(top, "CoinValueBox", "COIN VALUE", "selectedBetText", "$1", {785, 0}, {290, 84});

  GameObject& paytable = b.Node(table, "Paytable", {0, 282}, {900, 300});
  eng::Image& payTableImage = b.Picture(paytable, nullptr, false);
  payTableImage.preserveAspect = true;

  eng::Text& handText = b.Label(table, "handText", "", {0, 100}, {900, 56}, 44, kGold);
  handText.gameObject().SetActive(false);

  auto back = b.Sprite(art::kCardBack);
  std::vector<eng::Ref<eng::Image>> cardDisplays;
  std::vector<eng::Ref<eng::Text>> heldDisplays;
  std::vector<eng::Button*> holdButtons;
  for (int i = 0; i < PlayerHand::HAND_SIZE; ++i) {
    const std::string n = std::to_string(i + 1);
    const float x = kCardStep * float(i - 2);
    GameObject& card = b.Node(table, "Card " + n, {x, kCardY}, kCardSize);
    b.Picture(card, nullptr, false).sprite = back;
    cardDisplays.emplace_back(card.GetComponent<eng::Image>());
    eng::Text& held = b.Label(table, "Held " + n, "HELD", {x, kCardY + kCardSize.y / 2 + 26}, {200, 44}, 34, kHeld);
    held.gameObject().SetActive(false);
    heldDisplays.emplace_back(&held);
    holdButtons.push_back(&b.MakeButton(table, "HoldButton " + n, art::kButtonGold, {x, -320}, {200, 70}, "HOLD"));
  }

  eng::Text& gameOver = b.Label(table, "GameOver", "GAME OVER", {0, -395}, {600, 44}, 36, kCream);
  gameOver.gameObject().SetActive(false);

  GameObject& bar = b.Node(table, "BottomBar", {0, -490}, {1900, 104});
  b.Picture(bar, art::kPanel);
  eng::Text& winText = b.ValueBox(bar, "WinBox", "WIN", "winText", "0", {-760, 0}, {290, 84});
  winText.gameObject().SetActive(false);
  eng::Button& coinValue = b.MakeButton(bar, "CoinValueButton", art::kButtonGold, {-390, 0}, {260, 88}, "COIN VALUE");
  eng::Button& betOne = b.MakeButton(bar, "BetOneButton", art::kButtonBlue, {-100, 0}, {230, 88}, "BET ONE");
  eng::Button& betMax = b.MakeButton(bar, "BetMaxButton", art::kButtonBlue, {160, 0}, {230, 88}, "BET MAX");
  eng::Button& deal = b.MakeButton(bar, "DealButton", art::kButtonGreen, {620, 0}, {380, 92}, "DEAL", 44);

  // ---- panels ----
  GameObject* coinBody = nullptr;
  GameObject& coinPanel = b.Modal("CoinPanel", 11, {1180, 760}, &coinBody);
  auto& coins = coinPanel.AddComponent<CoinsDenominations>();
  b.Label(*coinBody, "Title", "COIN VALUE", {0, 320}, {800, 70}, 50, kGold);
  for (int i = 0; i < 16; ++i) {
    const int row = i / 4, col = i % 4;
    eng::Button& coin = b.MakeButton(*coinBody, "Coin " + std::to_string(i), art::kPanelInset,
                                     {-396 + 264 * float(col), 205 - 118 * float(row)}, {240, 100}, "");
    coins.allTexts.emplace_back(
        &b.Label(coin.gameObject(), "Label", kCoinLabels[size_t(i)], {0, 0}, {220, 90}, 40, eng::Colors::White));
    coins.allButtons.emplace_back(&coin);
    eng::Ref<CoinsDenominations> ref(&coins);
    coin.AddListener([ref, i] {
      if (ref) ref->SetSelectedDenomination(i);
    });
  }
  {
    eng::Ref<CoinsDenominations> ref(&coins);
    b.MakeButton(*coinBody, "StoreButton", art::kButtonGreen, {-150, -310}, {260, 88}, "STORE").AddListener([ref] {
      if (ref) ref->OpenStore();
    });
    b.MakeButton(*coinBody, "CloseButton", art::kButtonRed, {150, -310}, {260, 88}, "CLOSE").AddListener([ref] {
      if (ref) ref->Dismiss();
    });
  }
  coinPanel.SetActive(false);

  GameObject* storeBody = nullptr;
  GameObject& storePanel = b.Modal("StorePanel", 12, {1000, 500}, &storeBody);
  b.Label(*storeBody, "Title", "COIN STORE", {0, 170}, {800, 70}, 50, kGold);
  {
    eng::Ref<GameObject> panelRef(&storePanel);
    b.MakeButton(*storeBody, "CloseButton", art::kButtonRed, {0, -170}, {300, 88}, "CLOSE").AddListener([panelRef] {
      if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
      if (panelRef) panelRef->SetActive(false);
    });
  }
  storePanel.SetActive(false);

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
  alertBox.SetActive(false);

  // ---- controllers ----
  world.CreateObject("GameManager").AddComponent<GameManager>();
  world.CreateObject("PlayerHand").AddComponent<PlayerHand>();

  auto& ui = world.CreateObject("UIManager").AddComponent<UIManager>();
  ui.cardDisplays = cardDisplays;
  ui.heldDisplays = heldDisplays;
  ui.handText = &handText;
  ui.gameName = &gameName;
  ui.winText = &winText;
  ui.creditText = &creditText;
  ui.cashText = &cashText;
  ui.gameOverObject = &gameOver.gameObject();
  ui.clubSprites = Faces(b, art::kClubCards);
  ui.diamondSprites = Faces(b, art::kDiamondCards);
  ui.heartSprites = Faces(b, art::kHeartCards);
  ui.spadeSprites = Faces(b, art::kSpadeCards);
  ui.cardBackSprite = back;
  ui.jokerSprite = b.Sprite(art::kJokerCard);
  ui.payTableImage = &payTableImage;
  ui.coinsSelection = &coinPanel;
  ui.alert = &alertBox;
  ui.store = &storePanel;
  ui.selectedBetText = &selectedBetText;

  {
    // The table sounds' own sources, on channels past the sound player's six.
    GameObject& sounds = world.CreateObject("AudioManager");
    auto& coin = sounds.AddComponent<eng::AudioSource>();
    coin.channel = 6;
    coin.clip = world.resources().LoadSound(art::kCoinSound);
    auto& blip = sounds.AddComponent<eng::AudioSource>();
    blip.channel = 7;
    auto& tableSounds = sounds.AddComponent<AudioManager>();
    tableSounds.coin = &coin;
    tableSounds.blip = &blip;
  }

  auto& buttons = world.CreateObject("ButtonManager").AddComponent<ButtonManager>();
  eng::Ref<ButtonManager> bm(&buttons);
  holdButtons[0]->AddListener([bm] { if (bm) bm->OnCard1HoldPressed(); });
  holdButtons[1]->AddListener([bm] { if (bm) bm->OnCard2HoldPressed(); });
  holdButtons[2]->AddListener([bm] { if (bm) bm->OnCard3HoldPressed(); });
  holdButtons[3]->AddListener([bm] { if (bm) bm->OnCard4HoldPressed(); });
  holdButtons[4]->AddListener([bm] { if (bm) bm->OnCard5HoldPressed(); });
  betOne.AddListener([bm] { if (bm) bm->OnBetOnePressed(); });
  betMax.AddListener([bm] { if (bm) bm->OnBetMaxPressed(); });
  deal.AddListener([bm] { if (bm) bm->OnDealPressed(false); });
  eng::Ref<UIManager> uiRef(&ui);
  eng::Ref<CoinsDenominations> coinsRef(&coins);
  coinValue.AddListener([uiRef, coinsRef] {
    if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
    if (coinsRef) coinsRef->SetValues();
    if (uiRef) uiRef->ShowCoins();
  });

  world.CreateObject("PaytablePicture").AddComponent<PaytablePicture>().display = &ui;
}

}  // namespace scenes
