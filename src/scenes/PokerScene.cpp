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
#include <string>
#include <vector>

#include "art/Catalogue.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "scenes/SceneKit.h"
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

const Color kHeld = Color::Rgb255(255, 230, 60);

constexpr float kCardStep = 250, kCardY = -120;
constexpr Vec2 kCardSize = {200, 280};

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

std::vector<UIManager::Sprite> Faces(SceneKit& b, const char* const (&paths)[art::kCardFacesPerSuit]) {
  std::vector<UIManager::Sprite> faces;
  for (const char* path : paths) faces.push_back(b.Sprite(path));
  return faces;
}

}  // namespace

void BuildPoker(eng::World& world) {
  SceneKit b(world);

  // ---- the survivors' copies: used only when this scene is the first to bring them ----
  AddTableSingletons(world);

  // ---- the table ----
  GameObject& table = b.Screen("PokerTable", art::kTableBackground);

  const TableTopBar top = BuildTableTopBar(b, table, "gameName", "VIDEO POKER", 42);

  GameObject& paytable = b.Node(table, "Paytable", {0, 282}, {900, 300});
  eng::Image& payTableImage = b.Picture(paytable, nullptr, eng::Colors::White, false);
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
    b.Picture(card, nullptr, eng::Colors::White, false).sprite = back;
    cardDisplays.emplace_back(card.GetComponent<eng::Image>());
    eng::Text& held = b.Label(table, "Held " + n, "HELD", {x, kCardY + kCardSize.y / 2 + 26}, {200, 44}, 34, kHeld);
    held.gameObject().SetActive(false);
    heldDisplays.emplace_back(&held);
    holdButtons.push_back(&b.MakeButton(table, "HoldButton " + n, art::kButtonGold, {x, -320}, {200, 70}, "HOLD"));
  }

  eng::Text& gameOver = b.Label(table, "GameOver", "GAME OVER", {0, -395}, {600, 44}, 36, kCream);
  gameOver.gameObject().SetActive(false);

  GameObject& bar = b.Panel(table, "BottomBar", {0, -490}, {1900, 104}, art::kPanel);
  eng::Text& winText = b.ValueBox(bar, "WinBox", "WIN", "winText", "0", {-760, 0}, {290, 84});
  winText.gameObject().SetActive(false);
  eng::Button& coinValue = b.MakeButton(bar, "CoinValueButton", art::kButtonGold, {-390, 0}, {260, 88}, "COIN VALUE");
  eng::Button& betOne = b.MakeButton(bar, "BetOneButton", art::kButtonBlue, {-100, 0}, {230, 88}, "BET ONE");
  eng::Button& betMax = b.MakeButton(bar, "BetMaxButton", art::kButtonBlue, {160, 0}, {230, 88}, "BET MAX");
  eng::Button& deal = b.MakeButton(bar, "DealButton", art::kButtonGreen, {620, 0}, {380, 92}, "DEAL", 44);

  // ---- panels ----
  const CoinPanel coinPanel = BuildCoinPanel(b);
  coinPanel.root.SetActive(false);

  // No purchases at this table: the store is a title and a close button.
  const SceneKit::Modal storePanel = b.MakeModal("StorePanel", 12, {1000, 500});
  b.Label(storePanel.panel, "Title", "COIN STORE", {0, 170}, {800, 70}, 50, kGold);
  {
    eng::Ref<GameObject> panelRef(&storePanel.root);
    b.MakeButton(storePanel.panel, "CloseButton", art::kButtonRed, {0, -170}, {300, 88}, "CLOSE")
        .AddListener([panelRef] {
          if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
          if (panelRef) panelRef->SetActive(false);
        });
  }
  storePanel.root.SetActive(false);

  const AlertBox alertBox = BuildAlertBox(b);
  alertBox.root.SetActive(false);

  // ---- controllers ----
  world.CreateObject("GameManager").AddComponent<GameManager>();
  world.CreateObject("PlayerHand").AddComponent<PlayerHand>();

  auto& ui = world.CreateObject("UIManager").AddComponent<UIManager>();
  ui.cardDisplays = cardDisplays;
  ui.heldDisplays = heldDisplays;
  ui.handText = &handText;
  ui.gameName = &top.title;
  ui.winText = &winText;
  ui.creditText = &top.creditText;
  ui.cashText = &top.cashText;
  ui.gameOverObject = &gameOver.gameObject();
  ui.clubSprites = Faces(b, art::kClubCards);
  ui.diamondSprites = Faces(b, art::kDiamondCards);
  ui.heartSprites = Faces(b, art::kHeartCards);
  ui.spadeSprites = Faces(b, art::kSpadeCards);
  ui.cardBackSprite = back;
  ui.jokerSprite = b.Sprite(art::kJokerCard);
  ui.payTableImage = &payTableImage;
  ui.coinsSelection = &coinPanel.root;
  ui.alert = &alertBox.root;
  ui.store = &storePanel.root;
  ui.selectedBetText = &top.selectedBetText;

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
  const eng::Ref<ButtonManager> bm(&buttons);
  OnClick(*holdButtons[0], bm, &ButtonManager::OnCard1HoldPressed);
  OnClick(*holdButtons[1], bm, &ButtonManager::OnCard2HoldPressed);
  OnClick(*holdButtons[2], bm, &ButtonManager::OnCard3HoldPressed);
  OnClick(*holdButtons[3], bm, &ButtonManager::OnCard4HoldPressed);
  OnClick(*holdButtons[4], bm, &ButtonManager::OnCard5HoldPressed);
  OnClick(betOne, bm, &ButtonManager::OnBetOnePressed);
  OnClick(betMax, bm, &ButtonManager::OnBetMaxPressed);
  OnClick(deal, bm, &ButtonManager::OnDealPressed, false);
  OpensCoinPanel(coinValue, ui, coinPanel.coins);

  world.CreateObject("PaytablePicture").AddComponent<PaytablePicture>().display = &ui;
}

}  // namespace scenes
