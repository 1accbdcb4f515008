// The keno table: felt, a title bar, the ball tube on the left, the 80-number ticket in the
// middle, the paytable panel on the right and the button bar below; above them the confetti,
// the free-game celebration, and the history, coin-value, store and alert panels.
//
// Build order is activation order: the wallet and sound player copies first (they destroy
// themselves when earlier scenes brought theirs), then the widgets, then the table controller
// before the keno controller (the stake is charged before a draw uses a free game up, and "BGM"
// starts after the table has stopped the music), then the table display and the buttons.
// Object names are what the driver and the tests look for; docs/objects.md lists them.
#include <iterator>
#include <string>
#include <vector>

#include "art/Catalogue.h"
#include "keno/Ball.h"
#include "keno/HistoryPanel.h"
#include "keno/HotCold.h"
#include "keno/InfoButtons.h"
#include "keno/KenoGameManager.h"
#include "keno/OddsPanel.h"
#include "keno/StatsPanel.h"
#include "keno/TicketNumber.h"
#include "lobby/SafeArea.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "rules/KenoRules.h"
#include "rules/PlayTotals.h"
#include "scenes/FramesOnFirstUse.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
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

constexpr int kPaytableRows = 7;  // the longest entry of the shipped paytable
constexpr float kCell = 88, kCellStep = 96;
constexpr float kBallStartY = 700;  // above the screen top; balls fall into the tube from there
constexpr float kBarHeight = 104;   // the title bar's and the button bar's
constexpr float kInfoButtonWidth = 100, kInfoButtonGap = 6;

// The row of info buttons right of the paytable's title; each button goes after the ones
// already in it (AddInfoButton), so the row's order is the order they are added in.
GameObject& AddInfoButtonRow(GameObject& paytable) {
  GameObject& row =
      SceneKit::Node(paytable, "InfoButtons", {150, 385}, {3 * kInfoButtonWidth + 2 * kInfoButtonGap, 52});
  row.AddComponent<InfoButtons>();
  return row;
}

eng::Button& AddInfoButton(SceneKit& b, GameObject& row, const std::string& name, const std::string& caption) {
  const float left = -row.rect.sizeDelta.x / 2 + kInfoButtonWidth / 2;
  const float x = left + float(row.children().size()) * (kInfoButtonWidth + kInfoButtonGap);
  return b.MakeButton(row, name, art::kButtonBlue, {x, 0}, {kInfoButtonWidth, 52}, caption, 22);
}

// The odds panel (layer 10): a title, a header, OddsLine 0..10 (hits, chance, pays), the two
// returns and a CloseButton.
OddsPanel& BuildOddsPanel(SceneKit& b) {
  const SceneKit::Modal modal = b.MakeModal("OddsPanel", 10, {1200, 980});
  auto& odds = modal.root.AddComponent<OddsPanel>();
  odds.title = &b.Label(modal.panel, "oddsTitle", "ODDS", {0, 430}, {900, 64}, 46, kGold);
  b.Label(modal.panel, "HitsHeader", "HITS", {-380, 362}, {240, 40}, 26, kCaption);
  b.Label(modal.panel, "ChanceHeader", "CHANCE", {0, 362}, {420, 40}, 26, kCaption);
  odds.payHeader = &b.Label(modal.panel, "oddsPayHeader", "PAYS AT BET 1", {380, 362}, {300, 40}, 26, kCaption);
  for (int k = 0; k < OddsPanel::kLines; ++k) {
    GameObject& line =
        SceneKit::Node(modal.panel, "OddsLine " + std::to_string(k), {0, 308 - 50 * float(k)}, {1100, 48});
    odds.lines.emplace_back(&line);
    odds.hitsTexts.emplace_back(&b.Label(line, "Hits", "", {-380, 0}, {240, 46}, 32, kCream));
    odds.chanceTexts.emplace_back(&b.Label(line, "Chance", "", {0, 0}, {420, 46}, 32, kCream));
    odds.payTexts.emplace_back(&b.Label(line, "Pays", "", {380, 0}, {300, 46}, 32, kGold));
  }
  odds.plainReturn = &b.Label(modal.panel, "oddsPlainReturn", "", {0, -270}, {1100, 44}, 32, kCream);
  odds.totalReturn = &b.Label(modal.panel, "oddsTotalReturn", "", {0, -320}, {1100, 44}, 32, kGold);
  b.Label(modal.panel, "Note",
          "Exact odds with 20 of 80 numbers drawn; the return with every rule is the exact one over a long run of games.",
          {0, -368}, {1100, 32}, 22, kCaption);
  OnClick(b.MakeButton(modal.panel, "CloseButton", art::kButtonRed, {0, -430}, {260, 80}, "CLOSE"),
          eng::Ref<OddsPanel>(&odds), &OddsPanel::Close);
  return odds;
}

// The statistics panel (layer 10): a title, the figures for this visit and for all time, the
// published return and a CloseButton.
StatsPanel& BuildStatsPanel(SceneKit& b) {
  const SceneKit::Modal modal = b.MakeModal("StatsPanel", 10, {1200, 820});
  auto& stats = modal.root.AddComponent<StatsPanel>();
  b.Label(modal.panel, "Title", "STATISTICS", {0, 350}, {900, 64}, 46, kGold);
  b.Label(modal.panel, "VisitHeader", "THIS VISIT", {110, 280}, {320, 40}, 26, kCaption);
  b.Label(modal.panel, "LifetimeHeader", "ALL TIME", {410, 280}, {320, 40}, 26, kCaption);
  const auto figures = keno::PlayTotals{}.Figures();
  for (size_t i = 0; i < figures.size(); ++i) {
    const float y = 220 - 64 * float(i);
    const std::string key = figures[i].key;
    b.Label(modal.panel, "Caption " + key, figures[i].caption, {-330, y}, {440, 52}, 30, kCaption);
    stats.visitTexts.emplace_back(&b.Label(modal.panel, "Visit " + key, "", {110, y}, {320, 52}, 34, kCream));
    stats.lifetimeTexts.emplace_back(&b.Label(modal.panel, "Lifetime " + key, "", {410, y}, {320, 52}, 34, kCream));
  }
  stats.published = &b.Label(modal.panel, "statsPublished", "", {0, -210}, {1100, 48}, 32, kGold);
  b.Label(modal.panel, "Note", "Return so far: won / staked. A free-game pot counts as won when it is paid.",
          {0, -262}, {1100, 32}, 22, kCaption);
  OnClick(b.MakeButton(modal.panel, "CloseButton", art::kButtonRed, {0, -340}, {260, 80}, "CLOSE"),
          eng::Ref<StatsPanel>(&stats), &StatsPanel::Close);
  return stats;
}

constexpr eng::Vec2 kBoardSize{1890, 872};
constexpr eng::Vec2 kPaytablePos{617, 0}, kPaytableSize{656, 860};

// Under `parent`: a panel fitted to the safe area of tall screens, the space it leaves between the
// title and button bars, and in it the board, scaled down whole when that space is smaller.
struct SafeBoard {
  GameObject& safe;
  GameObject& board;
};
SafeBoard FittedBoard(GameObject& parent, const char* safeName, const char* areaName, const char* boardName) {
  GameObject& safe = parent.CreateChild(safeName);
  SceneKit::Stretch(safe);
  safe.AddComponent<SafeArea>();
  GameObject& area = safe.CreateChild(areaName);
  SceneKit::Stretch(area);
  area.rect.sizeDelta = {0, -2 * kBarHeight};
  return {safe, SceneKit::FitNode(area, boardName, kBoardSize)};
}

// The HISTORY panel, over the paytable: a layer of its own that takes every tap meant for the
// table, laid out like the table (safe area, board) so the panel covers the paytable exactly.
HistoryPanel& BuildHistoryPanel(SceneKit& b, eng::Button& opener) {
  GameObject& root = b.world.CreateObject("HistoryPanel");
  root.sortingLayer = 10;
  SceneKit::Stretch(root);
  b.Picture(root, nullptr, Color{0, 0, 0, 0});
  GameObject& board = FittedBoard(root, "HistorySafeArea", "HistoryArea", "HistoryBoard").board;
  GameObject& frame = b.Panel(board, "HistoryFrame", kPaytablePos, kPaytableSize, art::kPaytablePanel);

  auto& panel = opener.gameObject().AddComponent<HistoryPanel>();
  const eng::Ref<HistoryPanel> ref(&panel);
  panel.openButton = &opener;
  panel.panel = &root;
  b.Label(frame, "HistoryTitle", "HISTORY", {0, 388}, {420, 56}, 42, kGold);
  panel.range = &b.Label(frame, "HistoryRange", "", {0, 338}, {420, 36}, 24, kCaption);
  GameObject& list = SceneKit::Node(frame, "HistoryList", {0, 0}, {620, HistoryPanel::kRows * HistoryPanel::kRowStep});
  b.Picture(list, nullptr, Color{0, 0, 0, 0});
  BindHistoryList(panel, list.AddComponent<eng::Button>());
  for (int r = 0; r < HistoryPanel::kRows; ++r) {
    const float y = (float(HistoryPanel::kRows - 1) / 2 - float(r)) * HistoryPanel::kRowStep;
    eng::Button& row = b.MakeButton(list, "HistoryRow " + std::to_string(r), art::kPanelInset, {0, y}, {604, 56}, "");
    GameObject& glow = b.Decor(row.gameObject(), "Chosen", {0, 0}, {604, 56}, art::kWinRow);
    glow.SetActive(false);
    panel.rows.emplace_back(&row);
    panel.rowHighlights.emplace_back(&glow);
    panel.rowTexts.emplace_back(&b.Label(row.gameObject(), "Text", "", {0, 0}, {584, 48}, 26, kCream));
    OnClick(row, ref, &HistoryPanel::Choose, r);
  }
  panel.detail = &b.Label(frame, "HistoryDetail", "", {0, -340}, {620, 64}, 24, kCream);
  OnClick(b.MakeButton(frame, "CloseButton", art::kButtonRed, {0, -398}, {240, 52}, "CLOSE", 26), ref,
          &HistoryPanel::Close);
  OnClick(opener, ref, &HistoryPanel::Open);
  root.SetActive(false);
  return panel;
}

// The hot-and-cold switch on the button bar (at `pos`), and its legend, which takes the title
// line's place while the board is shaded.
void BuildHotCold(SceneKit& b, const TableTopBar& top, GameObject& bar, eng::Vec2 pos,
                  const std::vector<eng::Ref<eng::Image>>& tints, const std::vector<eng::Ref<eng::Text>>& counts) {
  eng::Button& toggle = b.MakeButton(bar, "HotColdButton", art::kButtonBlue, pos, {180, 88}, "HOT/COLD", 28);
  auto& board = toggle.gameObject().AddComponent<HotColdBoard>();
  board.tints = tints;
  board.counts = counts;
  GameObject& titleObj = top.title.gameObject();
  board.title = &titleObj;
  board.buttonImage = toggle.gameObject().GetComponent<eng::Image>();
  board.offSprite = b.Sprite(art::kButtonBlue);
  board.onSprite = b.Sprite(art::kButtonGold);

  GameObject& legend = SceneKit::Node(top.bar, "HotColdLegend", {0, 0}, {0, 84});
  legend.rect = titleObj.rect;
  board.legend = &legend;
  board.hottest = &b.Label(legend, "HotColdHottest", "", {-110, 20}, {700, 38}, 30, HotColdBoard::kHot);
  board.coldest = &b.Label(legend, "HotColdColdest", "", {-110, -20}, {700, 38}, 30, HotColdBoard::kCold);
  board.drawsText = &b.Label(legend, "HotColdDraws", "", {360, 0}, {200, 76}, 24, kCaption);
  legend.SetActive(false);
  OnClick(toggle, eng::Ref<HotColdBoard>(&board), &HotColdBoard::Toggle);
}

}  // namespace

void BuildKeno(eng::World& world) {
  SceneKit b(world);

  // ---- the survivors' copies: used only when this scene is the first to bring them ----
  AddTableSingletons(world);

  // ---- the table ----
  // The felt fills the screen; the table itself sits in a panel fitted to the safe area of tall
  // screens: the title bar along its top, the button bar along its bottom, and between them the
  // board (tube, ticket, paytable), scaled down whole when the space is smaller than it.
  GameObject& felt = b.Screen("KenoTable", art::kTableBackground);
  const SafeBoard fitted = FittedBoard(felt, "SafeArea", "BoardArea", "Board");
  GameObject& table = fitted.safe;
  GameObject& board = fitted.board;

  // Ball tube, left. Balls rest in pairs at y = 82h - 367 from the tube's centre, even balls
  // in the left column; they start above the screen and the title bar hides their entry.
  GameObject& tube = b.Panel(board, "BallTube", {-830, 0}, {230, 860}, art::kPanelInset);
  std::vector<eng::Ref<Ball>> balls;
  for (int p = 0; p < 20; ++p) {
    GameObject& ball = b.Decor(tube, "Ball " + std::to_string(p + 1), {p % 2 == 0 ? -52.0f : 52.0f, kBallStartY},
                               {Ball::kSize, Ball::kSize}, art::kBall);
    b.Label(ball, "Number", "", {0, 0}, {Ball::kSize, Ball::kSize}, 38, eng::Colors::Black);
    balls.emplace_back(&ball.AddComponent<Ball>());
  }

  // Ticket, centre: two blocks of 4 rows x 10, numbered by their place in the block.
  GameObject& ticket = b.Panel(board, "Ticket", {-215, 0}, {990, 860}, art::kPanel);
  std::vector<eng::Ref<TicketNumber>> cells(80);
  std::vector<eng::Ref<eng::Image>> heatTints(80);
  std::vector<eng::Ref<eng::Text>> heatCounts(80);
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
      // The hot-and-cold tint, under the number; hidden while the board is not shaded.
      GameObject& heat = b.Decor(cell, "Heat", {0, 0}, {kCell, kCell}, art::kTicketCell);
      heat.SetActive(false);
      heatTints[size_t(number - 1)] = heat.GetComponent<eng::Image>();
      eng::Text& num =
          b.Label(cell, "Number", std::to_string(number), {0, 0}, {kCell, kCell}, 40, TicketNumber::kYellow);
      // A corner mark, so a drawn number stays readable under it.
      GameObject& overlay = b.Decor(cell, "CheckMark", {24, -24}, {44, 44}, art::kCheckMark);
      overlay.SetActive(false);
      eng::Text& times = b.Label(cell, "Count", "", {-25, 29}, {36, 26}, 21, kCream);
      times.gameObject().SetActive(false);
      heatCounts[size_t(number - 1)] = &times;
      auto& tn = cell.AddComponent<TicketNumber>();
      tn.ticketIndex = block + 1;
      tn.numberText = &num;
      tn.checkMark = &overlay;
      eng::Ref<TicketNumber> ref(&tn);
      OnClick(cell.AddComponent<eng::Button>(), ref, &TicketNumber::SetSelectedCell);
      cells[size_t(number - 1)] = ref;
    }
  }

  // Paytable, right.
  GameObject& pay = b.Panel(board, "Paytable", kPaytablePos, kPaytableSize, art::kPaytablePanel);
  b.Label(pay, "PaytableTitle", "PAYTABLE", {-150, 385}, {420, 60}, 42, kGold);
  GameObject& fourX = b.Decor(pay, "FourX", {226, 372}, {150, 92}, art::kFourX);
  fourX.SetActive(false);
  GameObject& infoButtons = AddInfoButtonRow(pay);
  eng::Button& historyButton = AddInfoButton(b, infoButtons, "HistoryButton", "HISTORY");
  eng::Button& statsButton = AddInfoButton(b, infoButtons, "StatsButton", "STATS");
  eng::Button& oddsButton = AddInfoButton(b, infoButtons, "OddsButton", "ODDS");
  eng::Text& markedCount = b.ValueBox(pay, "MarkedBox", "MARKED", "markedCount", "0", {-160, 285}, {280, 92});
  eng::Text& hitCount = b.ValueBox(pay, "HitsBox", "HITS", "hitCount", "0", {160, 285}, {280, 92});
  b.Label(pay, "HitsHeader", "HITS", {-150, 214}, {240, 40}, 26, kCaption);
  b.Label(pay, "WinHeader", "WIN", {150, 214}, {240, 40}, 26, kCaption);
  std::vector<eng::Ref<eng::Text>> hitArray, winArray;
  std::vector<eng::Ref<GameObject>> winBg;
  for (int i = 0; i < kPaytableRows; ++i) {
    const float y = 160 - 58 * float(i);
    GameObject& bg = b.Decor(pay, "WinBg " + std::to_string(i), {0, y}, {600, 56}, art::kWinRow);
    bg.SetActive(false);
    winBg.emplace_back(&bg);
    hitArray.emplace_back(&b.Label(pay, "HitRow " + std::to_string(i), "", {-150, y}, {240, 52}, 36, kCream));
    winArray.emplace_back(&b.Label(pay, "WinRow " + std::to_string(i), "", {150, y}, {240, 52}, 36, kGold));
  }
  eng::Text& winCount = b.ValueBox(pay, "WinBox", "WIN", "winCount", "0", {-160, -290}, {280, 92});
  eng::Text& betCount = b.ValueBox(pay, "BetBox", "BET", "betCount", "1", {160, -290}, {280, 92});
  eng::Text& creditsCount = b.ValueBox(pay, "CreditsBox", "CREDITS", "creditsCount", "0", {-160, -385}, {280, 92});
  eng::Text& cashCount = b.ValueBox(pay, "CashBox", "CASH", "cashCount", "$0.00", {160, -385}, {280, 92});

  // Title bar, drawn over the top of the tube so falling balls appear from behind it.
  const TableTopBar top = BuildTableTopBar(b, table, "titleText", keno::KenoRules::kTitleNormal, 38);

  // Button bar, along the bottom; its row of buttons shrinks whole when the bar is narrower.
  GameObject& bottom = b.Panel(table, "BottomBar", {0, 0}, {0, kBarHeight}, art::kPanel);
  SceneKit::Pin(bottom, {0.5f, 0}, {0, kBarHeight / 2});
  SceneKit::SpanX(bottom, 10, 10);
  GameObject& bar = SceneKit::FitNode(bottom, "Buttons", {1900, kBarHeight});
  eng::Button& lobbyButton = b.MakeButton(bar, "LobbyButton", art::kButtonBlue, {-855, 0}, {140, 88}, "");
  b.Decor(lobbyButton.gameObject(), "Icon", {0, 0}, {64, 64}, art::kIconHome, kCream);
  eng::Button& quickPick = b.MakeButton(bar, "QuickPickButton", art::kButtonGold, {-650, 0}, {220, 88}, "QUICK PICK");
  eng::Button& erase = b.MakeButton(bar, "EraseButton", art::kButtonRed, {-425, 0}, {180, 88}, "ERASE");
  eng::Button& betOne = b.MakeButton(bar, "BetOneButton", art::kButtonBlue, {-215, 0}, {190, 88}, "BET ONE");
  eng::Button& betMax = b.MakeButton(bar, "BetMaxButton", art::kButtonBlue, {0, 0}, {190, 88}, "BET MAX");
  eng::Button& cash = b.MakeButton(bar, "CashButton", art::kButtonGold, {215, 0}, {190, 88}, "");
  b.Decor(cash.gameObject(), "Icon", {-56, 0}, {58, 58}, art::kCoinIcon);
  b.Label(cash.gameObject(), "Label", "CASH", {30, 0}, {120, 76}, 30, kCream);
  BuildHotCold(b, top, bar, {425, 0}, heatTints, heatCounts);
  eng::Button& start = b.MakeButton(bar, "StartButton", art::kButtonGreen, {730, 0}, {380, 92}, "");
  b.Label(start.gameObject(), "Label", "START", {0, 14}, {340, 52}, 44, kCream);
  eng::Text& spinActivetext =
      b.Label(start.gameObject(), "spinActivetext", keno::KenoRules::kStatusHold, {0, -26}, {340, 30}, 22, kGold);
  MyButton& longPress = start.gameObject().AddComponent<MyButton>();

  // ---- effects ----
  GameObject& confetti = world.CreateObject("Confetti");
  confetti.sortingLayer = 5;
  SceneKit::Stretch(confetti);
  GameObject& templates = world.CreateObject("Templates");
  templates.SetActive(false);
  GameObject& piece = b.Decor(templates, "ConfettiPiece", {0, 0}, {16, 24}, art::kConfetti);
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
  b.Picture(celebration, nullptr, eng::Colors::White, false);  // the first frame, once made
  {
    // The badge over the turning rays, where it sits in a frame drawn at the badge's scale.
    const float k = 620.0f / float(art::kCelebrationFrameSize);
    const int* box = art::kCelebrationBadgeRect;
    const float half = float(art::kCelebrationFrameSize) / 2;
    const eng::Vec2 centre{(float(box[0]) + float(box[2]) / 2 - half) * k,
                           (half - float(box[1]) - float(box[3]) / 2) * k};
    GameObject& badge = b.Decor(celebration, "Badge", centre, {float(box[2]) * k, float(box[3]) * k}, nullptr);
    // Its pictures are drawn the first time it shows (about 2 MB that most visits never need).
    auto& frames = celebration.AddComponent<FramesOnFirstUse>();
    auto& anim = celebration.AddComponent<ImageAnimator>();
    frames.paths.assign(std::begin(art::kCelebrationFrames), std::end(art::kCelebrationFrames));
    frames.stillPath = art::kCelebrationBadge;
    frames.still = badge.GetComponent<eng::Image>();
    frames.animator = &anim;
    anim.framerate = 0.08f;
    anim.loop = true;
  }
  celebration.SetActive(false);

  // ---- panels ----
  BuildHistoryPanel(b, historyButton);
  // The keno labels count the balance in coins, so they follow a new coin value at once.
  const CoinPanel coinPanel = BuildCoinPanel(b, [] {
    if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->UpdateCreditText(GameManager::Credits());
  });
  coinPanel.root.SetActive(false);
  const StorePanel storePanel = BuildStorePanel(b);
  storePanel.root.SetActive(false);
  StatsPanel& statsPanel = BuildStatsPanel(b);
  statsPanel.gameObject().SetActive(false);
  OnClick(statsButton, eng::Ref<StatsPanel>(&statsPanel), &StatsPanel::Open);
  OddsPanel& oddsPanel = BuildOddsPanel(b);
  oddsPanel.gameObject().SetActive(false);
  OnClick(oddsButton, eng::Ref<OddsPanel>(&oddsPanel), &OddsPanel::Open);
  const AlertBox alertBox = BuildAlertBox(b);
  alertBox.root.SetActive(false);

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
  keno.titleText = &top.title;
  keno.videoObject = &celebration;
  keno.spinActivetext = &spinActivetext;
  keno.startButton = &start;

  auto& ui = world.CreateObject("UIManager").AddComponent<UIManager>();
  ui.creditText = &top.creditText;
  ui.cashText = &top.cashText;
  ui.selectedBetText = &top.selectedBetText;
  ui.coinsSelection = &coinPanel.root;
  ui.alert = &alertBox.root;
  ui.store = &storePanel.root;

  auto& buttons = world.CreateObject("ButtonManager").AddComponent<ButtonManager>();
  buttons.startButton = &longPress;
  const eng::Ref<ButtonManager> bm(&buttons);
  OnClick(lobbyButton, bm, &ButtonManager::onLobbyPressed);
  OnClick(quickPick, bm, &ButtonManager::OnQuickPickPressed);
  OnClick(erase, bm, &ButtonManager::OnErasePressed);
  OnClick(betOne, bm, &ButtonManager::OnBetOnePressed);
  OnClick(betMax, bm, &ButtonManager::OnBetMaxPressed);
  OnClick(start, bm, &ButtonManager::OnDealPressed, false);
  OpensCoinPanel(cash, ui, coinPanel.coins);
}

}  // namespace scenes
