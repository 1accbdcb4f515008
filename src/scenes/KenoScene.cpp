// The keno table: felt, a title bar, the ball tube on the left, the 80-number ticket in the
// middle, the paytable panel on the right and the button bar below; above them the confetti,
// the free-game celebration, and the coin-value, store and alert panels.
//
// Build order is activation order: the wallet and sound player copies first (they destroy
// themselves when earlier scenes brought theirs), then the widgets, then the table controller
// before the keno controller (the stake is charged before a draw uses a free game up, and "BGM"
// starts after the table has stopped the music), then the table display and the buttons.
// Object names are what the driver and the tests look for; docs/objects.md lists them.
#include <array>
#include <string>

#include "art/Catalogue.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "economy/StoreController.h"
#include "keno/Ball.h"
#include "keno/KenoGameManager.h"
#include "keno/TicketNumber.h"
#include "lobby/Alert.h"
#include "lobby/DebugObject.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "rules/KenoRules.h"
#include "scenes/Scenes.h"
#include "services/AudioController.h"
#include "table/ButtonManager.h"
#include "table/GameManager.h"
#include "table/MyButton.h"
#include "table_view/ImageAnimator.h"
#include "table_view/UIManager.h"
#include "table_view/Window_Confetti.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

const Color kGold = Color::Rgb255(255, 214, 92);
const Color kCaption = Color::Rgb255(214, 190, 128);
const Color kCream = Color::Rgb255(255, 246, 224);
const Color kShade = Color::Rgb255(0, 0, 0, 150);

constexpr int kPaytableRows = 7;  // the longest entry of the shipped paytable
constexpr float kCell = 88, kCellStep = 96;
constexpr float kBallStartY = 700;  // above the screen top; balls fall into the tube from there

// The 16 coin values' labels, in the panel's index order (7 and 9 are both 5000).
constexpr std::array<const char*, 16> kCoinLabels = {"$0.01", "$0.05", "$0.25", "$1",   "$5",    "$25",
                                                     "$100",  "$5K",   "$1K",   "$5K",  "$10K",  "$25K",
                                                     "$50K",  "$100K", "$500K", "$1M"};
struct Pack {
  const char* price;
  const char* coins;
};
constexpr std::array<Pack, 6> kPacks = {{{"$1.99", "10,000"},
                                         {"$4.99", "40,000"},
                                         {"$9.99", "100,000"},
                                         {"$19.99", "240,000"},
                                         {"$49.99", "800,000"},
                                         {"$99.99", "3,000,000"}}};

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

  eng::Image& Picture(GameObject& o, const char* path, Color color = eng::Colors::White, bool raycast = true) {
    auto& img = o.AddComponent<eng::Image>();
    if (path) img.sprite = Sprite(path);
    img.color = color;
    img.raycastTarget = raycast;
    return img;
  }

  eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                   float fontSize, Color color, bool bold = false, eng::TextAlign align = eng::TextAlign::Center) {
    GameObject& o = Node(parent, name, pos, size);
    auto& t = o.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.align = align;
    return t;
  }

  // A framed value: a dark well with a small caption over its label.
  eng::Text& ValueBox(GameObject& parent, const std::string& boxName, const std::string& caption,
                      const std::string& labelName, const std::string& value, Vec2 pos, Vec2 size) {
    GameObject& box = Node(parent, boxName, pos, size);
    Picture(box, art::kPanelInset, eng::Colors::White, false);
    Label(box, boxName + "Caption", caption, {0, size.y / 2 - 17}, {size.x - 16, 26}, 20, kCaption, true);
    return Label(box, labelName, value, {0, -10}, {size.x - 16, size.y - 30}, 34, kCream, true);
  }

  // A pressable button with a centred caption.
  eng::Button& MakeButton(GameObject& parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                          const std::string& caption, float fontSize = 30) {
    GameObject& o = Node(parent, name, pos, size);
    Picture(o, sprite);
    if (!caption.empty()) Label(o, "Label", caption, {0, 0}, {size.x - 24, size.y - 12}, fontSize, kCream, true);
    return o.AddComponent<eng::Button>();
  }

  // A modal layer: a full-screen dim that swallows pointers, and a framed panel on it.
  GameObject& Modal(const std::string& name, int layer, Vec2 panelSize, GameObject** panel) {
    GameObject& root = world.CreateObject(name);
    root.sortingLayer = layer;
    Stretch(root);
    GameObject& dim = root.CreateChild("Dim");
    Stretch(dim);
    Picture(dim, art::kDimOverlay, eng::Colors::White, true);
    *panel = &Node(root, "Panel", {0, 0}, panelSize);
    Picture(**panel, art::kPanel);
    return root;
  }
};

}  // namespace

void BuildKeno(eng::World& world) {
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
  GameObject& table = world.CreateObject("KenoTable");
  Builder::Stretch(table);
  b.Picture(table, art::kTableBackground);

  // Ball tube, left. Balls rest in pairs at y = 82h - 367 from the tube's centre, even balls
  // in the left column; they start above the screen and the title bar hides their entry.
  GameObject& tube = b.Node(table, "BallTube", {-830, -15}, {230, 860});
  b.Picture(tube, art::kPanelInset);
  std::vector<eng::Ref<Ball>> balls;
  for (int p = 0; p < 20; ++p) {
    GameObject& ball = b.Node(tube, "Ball " + std::to_string(p + 1), {p % 2 == 0 ? -52.0f : 52.0f, kBallStartY},
                              {Ball::kSize, Ball::kSize});
    b.Picture(ball, art::kBall, eng::Colors::White, false);
    b.Label(ball, "Number", "", {0, 0}, {Ball::kSize, Ball::kSize}, 38, eng::Colors::Black, true);
    balls.emplace_back(&ball.AddComponent<Ball>());
  }

  // Ticket, centre: two blocks of 4 rows x 10, numbered by their place in the block.
  GameObject& ticket = b.Node(table, "Ticket", {-215, -8}, {990, 860});
  b.Picture(ticket, art::kPanel);
  std::vector<eng::Ref<TicketNumber>> cells(80);
  auto checkMark = b.Sprite(art::kCheckMark);
  for (int block = 0; block < 2; ++block) {
    GameObject& holder =
        b.Node(ticket, block == 0 ? "UpperBlock" : "LowerBlock", {0, block == 0 ? 200.0f : -200.0f}, {952, 376});
    for (int i = 0; i < 40; ++i) {
      const int number = i + (block == 0 ? 1 : 41);
      const int row = i / 10, col = i % 10;
      GameObject& cell = b.Node(holder, "Cell " + std::to_string(number),
                                {-432 + kCellStep * float(col), 144 - kCellStep * float(row)}, {kCell, kCell});
      b.Picture(cell, art::kTicketCell, TicketNumber::kBlue);
      eng::Text& num = b.Label(cell, "Number", std::to_string(number), {0, 0}, {kCell, kCell}, 40,
                               TicketNumber::kYellow, true);
      GameObject& overlay = b.Node(cell, "CheckMark", {0, 0}, {64, 64});
      b.Picture(overlay, art::kCheckMark, eng::Colors::White, false).sprite = checkMark;
      overlay.SetActive(false);
      auto& tn = cell.AddComponent<TicketNumber>();
      tn.ticketIndex = block + 1;
      tn.numberText = &num;
      tn.checkMark = &overlay;
      eng::Ref<TicketNumber> ref(&tn);
      cell.AddComponent<eng::Button>().AddListener([ref] {
        if (ref) ref->SetSelectedCell();
      });
      cells[size_t(number - 1)] = ref;
    }
  }

  // Paytable, right.
  GameObject& pay = b.Node(table, "Paytable", {617, -8}, {656, 860});
  b.Picture(pay, art::kPaytablePanel);
  b.Label(pay, "PaytableTitle", "PAYTABLE", {-90, 385}, {420, 60}, 42, kGold, true);
  GameObject& fourX = b.Node(pay, "FourX", {226, 372}, {150, 92});
  b.Picture(fourX, art::kFourX, eng::Colors::White, false);
  fourX.SetActive(false);
  eng::Text& markedCount = b.ValueBox(pay, "MarkedBox", "MARKED", "markedCount", "0", {-160, 285}, {280, 92});
  eng::Text& hitCount = b.ValueBox(pay, "HitsBox", "HITS", "hitCount", "0", {160, 285}, {280, 92});
  b.Label(pay, "HitsHeader", "HITS", {-150, 214}, {240, 40}, 26, kCaption, true);
  b.Label(pay, "WinHeader", "WIN", {150, 214}, {240, 40}, 26, kCaption, true);
  std::vector<eng::Ref<eng::Text>> hitArray, winArray;
  std::vector<eng::Ref<GameObject>> winBg;
  for (int i = 0; i < kPaytableRows; ++i) {
    const float y = 160 - 58 * float(i);
    GameObject& bg = b.Node(pay, "WinBg " + std::to_string(i), {0, y}, {600, 56});
    b.Picture(bg, art::kWinRow, eng::Colors::White, false);
    bg.SetActive(false);
    winBg.emplace_back(&bg);
    hitArray.emplace_back(&b.Label(pay, "HitRow " + std::to_string(i), "", {-150, y}, {240, 52}, 36, kCream, true));
    winArray.emplace_back(&b.Label(pay, "WinRow " + std::to_string(i), "", {150, y}, {240, 52}, 36, kGold, true));
  }
  eng::Text& winCount = b.ValueBox(pay, "WinBox", "WIN", "winCount", "0", {-160, -290}, {280, 92});
  eng::Text& betCount = b.ValueBox(pay, "BetBox", "BET", "betCount", "1", {160, -290}, {280, 92});
  eng::Text& creditsCount = b.ValueBox(pay, "CreditsBox", "CREDITS", "creditsCount", "0", {-160, -385}, {280, 92});
  eng::Text& cashCount = b.ValueBox(pay, "CashBox", "CASH", "cashCount", "$0.00", {160, -385}, {280, 92});

  // Title bar, drawn over the top of the tube so falling balls appear from behind it.
  GameObject& top = b.Node(table, "TopBar", {0, 490}, {1900, 104});
  b.Picture(top, art::kPanel);
  eng::Text& creditText = b.ValueBox(top, "TableCredits", "CREDITS", "creditText", "0", {-790, 0}, {290, 84});
  eng::Text& cashText = b.ValueBox(top, "TableCash", "CASH", "cashText", "$0.00", {-480, 0}, {290, 84});
  eng::Text& titleText =
      b.Label(top, "titleText", keno::KenoRules::kTitleNormal, {70, 0}, {880, 84}, 38, kGold, true);
  eng::Text& selectedBetText =
      b.ValueBox(top, "CoinValueBox", "COIN VALUE", "selectedBetText", "$1", {785, 0}, {290, 84});

  // Button bar.
  GameObject& bar = b.Node(table, "BottomBar", {0, -490}, {1900, 104});
  b.Picture(bar, art::kPanel);
  eng::Button& lobbyButton = b.MakeButton(bar, "LobbyButton", art::kButtonBlue, {-860, 0}, {140, 88}, "");
  {
    GameObject& icon = b.Node(lobbyButton.gameObject(), "Icon", {0, 0}, {64, 64});
    b.Picture(icon, art::kIconHome, kCream, false);
  }
  eng::Button& quickPick = b.MakeButton(bar, "QuickPickButton", art::kButtonGold, {-645, 0}, {230, 88}, "QUICK PICK");
  eng::Button& erase = b.MakeButton(bar, "EraseButton", art::kButtonRed, {-400, 0}, {200, 88}, "ERASE");
  eng::Button& betOne = b.MakeButton(bar, "BetOneButton", art::kButtonBlue, {-165, 0}, {210, 88}, "BET ONE");
  eng::Button& betMax = b.MakeButton(bar, "BetMaxButton", art::kButtonBlue, {75, 0}, {210, 88}, "BET MAX");
  eng::Button& cash = b.MakeButton(bar, "CashButton", art::kButtonGold, {315, 0}, {210, 88}, "");
  {
    GameObject& icon = b.Node(cash.gameObject(), "Icon", {-62, 0}, {58, 58});
    b.Picture(icon, art::kCoinIcon, eng::Colors::White, false);
    b.Label(cash.gameObject(), "Label", "CASH", {30, 0}, {130, 76}, 30, kCream, true);
  }
  eng::Button& start = b.MakeButton(bar, "StartButton", art::kButtonGreen, {690, 0}, {380, 92}, "");
  b.Label(start.gameObject(), "Label", "START", {0, 14}, {340, 52}, 44, kCream, true);
  eng::Text& spinActivetext =
      b.Label(start.gameObject(), "spinActivetext", keno::KenoRules::kStatusHold, {0, -26}, {340, 30}, 22, kGold, true);
  MyButton& longPress = start.gameObject().AddComponent<MyButton>();

  // ---- effects ----
  GameObject& confetti = world.CreateObject("Confetti");
  confetti.sortingLayer = 5;
  Builder::Stretch(confetti);
  GameObject& templates = world.CreateObject("Templates");
  templates.SetActive(false);
  GameObject& piece = b.Node(templates, "ConfettiPiece", {0, 0}, {16, 24});
  b.Picture(piece, art::kConfetti, eng::Colors::White, false);
  auto& shower = confetti.AddComponent<Window_Confetti>();
  shower.pfConfetti = &piece;
  shower.canSpawn = false;  // only a paying draw starts it
  shower.colorArray = {Color::Rgb255(255, 214, 92), Color::Rgb255(230, 40, 60),  Color::Rgb255(40, 200, 90),
                       Color::Rgb255(50, 130, 255), Color::Rgb255(255, 120, 200), Color::Rgb255(255, 255, 255),
                       Color::Rgb255(255, 150, 30)};

  GameObject& celebration = world.CreateObject("Celebration");
  celebration.sortingLayer = 6;
  celebration.rect.sizeDelta = {620, 620};
  celebration.rect.anchoredPosition = {-215, 0};
  b.Picture(celebration, art::kCelebrationFrames[0], eng::Colors::White, false);
  {
    auto& anim = celebration.AddComponent<ImageAnimator>();
    for (const char* frame : art::kCelebrationFrames) anim.frameArray.push_back(b.Sprite(frame));
    anim.framerate = 0.08f;
    anim.loop = true;
  }
  celebration.SetActive(false);

  // ---- panels ----
  GameObject* coinBody = nullptr;
  GameObject& coinPanel = b.Modal("CoinPanel", 11, {1180, 760}, &coinBody);
  auto& coins = coinPanel.AddComponent<CoinsDenominations>();
  b.Label(*coinBody, "Title", "COIN VALUE", {0, 320}, {800, 70}, 50, kGold, true);
  for (int i = 0; i < 16; ++i) {
    const int row = i / 4, col = i % 4;
    eng::Button& coin = b.MakeButton(*coinBody, "Coin " + std::to_string(i), art::kPanelInset,
                                     {-396 + 264 * float(col), 205 - 118 * float(row)}, {240, 100}, "");
    coins.allTexts.emplace_back(&b.Label(coin.gameObject(), "Label", kCoinLabels[size_t(i)], {0, 0}, {220, 90}, 40,
                                         eng::Colors::White, true));
    coins.allButtons.emplace_back(&coin);
    eng::Ref<CoinsDenominations> ref(&coins);
    coin.AddListener([ref, i] {
      if (ref) ref->SetSelectedDenomination(i);
      // The keno labels count the balance in coins, so they follow a new coin value at once.
      if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->UpdateCreditText(GameManager::Credits());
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
  GameObject& storePanel = b.Modal("StorePanel", 12, {1240, 800}, &storeBody);
  eng::Ref<StoreController> storeRef(&storePanel.AddComponent<StoreController>());
  b.Label(*storeBody, "Title", "COIN STORE", {0, 340}, {800, 70}, 50, kGold, true);
  for (int i = 0; i < 6; ++i) {
    const int row = i / 3, col = i % 3;
    eng::Button& packButton = b.MakeButton(*storeBody, "Pack " + std::to_string(i), art::kPanelInset,
                                           {-390 + 390 * float(col), 160 - 250 * float(row)}, {350, 220}, "");
    GameObject& pack = packButton.gameObject();
    GameObject& icon = b.Node(pack, "Icon", {0, 42}, {80, 80});
    b.Picture(icon, art::kCoinIcon, eng::Colors::White, false);
    b.Label(pack, "Coins", std::string(kPacks[size_t(i)].coins) + " COINS", {0, -22}, {330, 44}, 30, kCream, true);
    GameObject& price = b.Node(pack, "Price", {0, -74}, {200, 56});
    b.Picture(price, art::kButtonGreen, eng::Colors::White, false);
    b.Label(price, "Label", kPacks[size_t(i)].price, {0, 0}, {190, 50}, 30, kCream, true);
    packButton.AddListener([storeRef, i] { if (storeRef) storeRef->StorePurchaseAction(i); });
  }
  b.MakeButton(*storeBody, "VideoButton", art::kButtonBlue, {-170, -330}, {300, 88}, "FREE COINS")
      .AddListener([storeRef] { if (storeRef) storeRef->ShowVideo(); });
  b.MakeButton(*storeBody, "CloseButton", art::kButtonRed, {170, -330}, {300, 88}, "CLOSE").AddListener([storeRef] {
    if (storeRef) storeRef->DismissStore();
  });
  storePanel.SetActive(false);

  GameObject* alertBody = nullptr;
  GameObject& alertBox = b.Modal("AlertBox", 20, {1000, 460}, &alertBody);
  auto& alert = alertBox.AddComponent<Alert>();
  alert.alerttext = &b.Label(*alertBody, "alerttext", "", {0, 50}, {900, 260}, 40, kCream, true);
  {
    eng::Ref<Alert> ref(&alert);
    b.MakeButton(*alertBody, "CloseButton", art::kButtonGold, {0, -150}, {260, 88}, "OK").AddListener([ref] {
      if (ref) ref->Dismiss();
    });
  }
  alertBox.SetActive(false);

  // ---- controllers: table before keno ----
  world.CreateObject("GameManager").AddComponent<GameManager>();

  auto& keno = world.CreateObject("KenoGameManager").AddComponent<KenoGameManager>();
  keno.allTicketNumbers = cells;
  keno.checkMark = checkMark;
  keno.redStar = b.Sprite(art::kRedStar);
  keno.kenoBalls = balls;
  keno.hitCount = &hitCount;
  keno.hitArray = hitArray;
  keno.winArray = winArray;
  keno.winBg = winBg;
  keno.markedCount = &markedCount;
  keno.winCount = &winCount;
  keno.betCount = &betCount;
  keno.creditsCount = &creditsCount;
  keno.cashCount = &cashCount;
  keno.fourXObj = &fourX;
  keno.confettiObject = &shower;
  keno.homeButton = &lobbyButton;
  keno.quickPickButton = &quickPick;
  keno.Bet1Button = &betOne;
  keno.cashButton = &cash;
  keno.BetMaxButton = &betMax;
  keno.eraseButton = &erase;
  keno.titleText = &titleText;
  keno.videoObject = &celebration;
  keno.spinActivetext = &spinActivetext;
  keno.startButton = &start;

  auto& ui = world.CreateObject("UIManager").AddComponent<UIManager>();
  ui.creditText = &creditText;
  ui.cashText = &cashText;
  ui.selectedBetText = &selectedBetText;
  ui.coinsSelection = &coinPanel;
  ui.alert = &alertBox;
  ui.store = &storePanel;

  auto& buttons = world.CreateObject("ButtonManager").AddComponent<ButtonManager>();
  buttons.startButton = &longPress;
  eng::Ref<ButtonManager> bm(&buttons);
  lobbyButton.AddListener([bm] { if (bm) bm->onLobbyPressed(); });
  quickPick.AddListener([bm] { if (bm) bm->OnQuickPickPressed(); });
  erase.AddListener([bm] { if (bm) bm->OnErasePressed(); });
  betOne.AddListener([bm] { if (bm) bm->OnBetOnePressed(); });
  betMax.AddListener([bm] { if (bm) bm->OnBetMaxPressed(); });
  start.AddListener([bm] { if (bm) bm->OnDealPressed(false); });
  eng::Ref<UIManager> uiRef(&ui);
  eng::Ref<CoinsDenominations> coinsRef(&coins);
  cash.AddListener([uiRef, coinsRef] {
    if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
    // The wallet has moved since the table opened: offer the values it covers now.
    if (coinsRef) coinsRef->SetValues();
    if (uiRef) uiRef->ShowCoins();
  });
}

}  // namespace scenes
