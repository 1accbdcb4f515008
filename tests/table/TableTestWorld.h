#pragma once
// A bare World with the table's components built from code, for tests of the table, its display,
// the wallet, the coin panel and the sound player without the art library or the real scenes.
// Scene "table" holds, in activation order: Services (wallet, sound player with sources 0..5),
// UI (display, coin panel, alert, store), GameManager, and optionally Keno (controller and an
// 80-cell ticket without ball views, so a draw ends on the next frame) and a start button.
// ButtonManager declares an operation named TEST, which gtest's macro would swallow: its header
// comes before gtest's in every test that uses this file (and this file before gtest).
#include "table/ButtonManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "keno/KenoGameManager.h"
#include "rules/Paytable.h"
#include "keno/TicketNumber.h"
#include "lobby/Alert.h"
#include "platform/Audio.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/MemorySettings.h"
#include "platform/Rng.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "rules/Money.h"
#include "services/AudioController.h"
#include "table/ButtonManager.h"
#include "table/EventManager.h"
#include "table/GameManager.h"
#include "table/MyButton.h"
#include "table_view/UIManager.h"

namespace table_test {

inline void AddSounds(eng::Resources& res) {
  for (const char* name : {"tap", "hold", "card_turn2", "BGM", "lobby_music2", "splash", "Selected_Number",
                           "ballHit", "win3"}) {
    auto s = std::make_shared<eng::Sound>();
    s->path = std::string("Sounds/") + name;
    s->name = name;
    s->samples.assign(4410, 0);  // 0.1 s
    res.AddSound(s->path, s);
  }
}

inline eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text = "") {
  eng::Text& t = parent.CreateChild(name).AddComponent<eng::Text>();
  t.text = text;
  return t;
}

// The wallet and the sound player, as the first scene would hold them.
inline void BuildServices(eng::World& w) {
  eng::GameObject& services = w.CreateObject("Services");
  services.AddComponent<GameStateManager>();
  eng::GameObject& audioObj = services.CreateChild("Audio");
  auto& audio = audioObj.AddComponent<AudioController>();
  for (int i = 0; i < 6; ++i) {
    auto& src = audioObj.CreateChild("Source " + std::to_string(i)).AddComponent<eng::AudioSource>();
    src.channel = i;
    audio.audioSources.push_back(&src);
  }
}

// The coin panel's 16 labels read "Coin 0".."Coin 15".
inline CoinsDenominations& BuildCoinPanel(eng::GameObject& parent) {
  eng::GameObject& panel = parent.CreateChild("CoinsSelection");
  auto& coins = panel.AddComponent<CoinsDenominations>();
  for (int i = 0; i < 16; ++i) {
    eng::GameObject& b = panel.CreateChild("Coin " + std::to_string(i));
    coins.allButtons.push_back(&b.AddComponent<eng::Button>());
    coins.allTexts.push_back(&Label(b, "Label", "Coin " + std::to_string(i)));
  }
  panel.SetActive(false);
  return coins;
}

inline UIManager& BuildDisplay(eng::World& w, float animSpeed = 5.0f) {
  eng::GameObject& root = w.CreateObject("UI");
  auto& ui = root.AddComponent<UIManager>();
  ui.animSpeedMultiplier = animSpeed;
  ui.creditText = &Label(root, "creditText");
  ui.cashText = &Label(root, "cashText");
  ui.selectedBetText = &Label(root, "selectedBetText");
  ui.winText = &Label(root, "winText");
  ui.handText = &Label(root, "handText");
  ui.gameName = &Label(root, "gameName", "title");
  for (int i = 0; i < 5; ++i) {
    eng::Text& held = Label(root, "Held " + std::to_string(i), "HELD");
    held.gameObject().SetActive(false);
    ui.heldDisplays.push_back(&held);
    ui.cardDisplays.push_back(&root.CreateChild("Card " + std::to_string(i)).AddComponent<eng::Image>());
  }
  eng::GameObject& gameOver = root.CreateChild("GameOver");
  gameOver.SetActive(false);
  ui.gameOverObject = &gameOver;
  ui.coinsSelection = &BuildCoinPanel(root).gameObject();
  eng::GameObject& alert = root.CreateChild("Alert");
  alert.AddComponent<Alert>().alerttext = &Label(alert, "alerttext");
  alert.SetActive(false);
  ui.alert = &alert;
  eng::GameObject& store = root.CreateChild("Store");
  store.SetActive(false);
  ui.store = &store;
  return ui;
}

inline KenoGameManager& BuildKeno(eng::World& w) {
  eng::GameObject& root = w.CreateObject("Keno");
  auto& keno = root.AddComponent<KenoGameManager>();
  eng::GameObject& ticket = root.CreateChild("Ticket");
  for (int block = 1; block <= 2; ++block) {
    eng::GameObject& container = ticket.CreateChild("Block " + std::to_string(block));
    for (int i = 0; i < 40; ++i) {
      const int number = (block - 1) * 40 + i + 1;
      eng::GameObject& cell = container.CreateChild("Cell " + std::to_string(number));
      cell.AddComponent<eng::Image>();
      Label(cell, "Number");
      auto& t = cell.AddComponent<TicketNumber>();
      t.ticketIndex = block;
      keno.allTicketNumbers.push_back(&t);
    }
  }
  return keno;
}

struct SceneOptions {
  bool services = true;
  bool display = true;
  bool table = true;
  bool keno = true;
  float animSpeed = 5.0f;
};

inline void BuildTable(eng::World& w, const SceneOptions& o) {
  if (o.services) BuildServices(w);
  if (o.display) BuildDisplay(w, o.animSpeed);
  if (o.table) w.CreateObject("GameManager").AddComponent<GameManager>();
  if (o.keno) BuildKeno(w);
  eng::GameObject& buttons = w.CreateObject("Buttons");
  auto& bm = buttons.AddComponent<ButtonManager>();
  eng::GameObject& start = buttons.CreateChild("StartButton");
  start.AddComponent<eng::Image>();
  start.AddComponent<eng::Button>().AddListener([&bm] { bm.OnDealPressed(false); });
  bm.startButton = &start.AddComponent<MyButton>();
}

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::Clear();
    eng::Random::Seed(20240601);
    world = std::make_unique<eng::World>();
    AddSounds(world->resources());
    // A keno table starts no game without a usable paytable.
    world->resources().AddText("paytable", std::string(keno::DefaultPaytableJson()));
    world->RegisterScene("Lobby", [](eng::World&) {});
    world->RegisterScene("empty", [](eng::World&) {});
  }
  void TearDown() override {
    world.reset();
    // Every component unhooks when its scene goes.
    EXPECT_EQ(EventManager::HandlerCount(), 0u);
    EventManager::ClearAll();
  }

  // Builds and loads the table scene and runs its first frame (start-up); with settle, also
  // past the keno table's opening quick pick.
  void LoadTable(SceneOptions o = {}, bool settle = true) {
    world->RegisterScene("table", [o](eng::World& w) { BuildTable(w, o); });
    world->LoadSceneNow("table");
    world->RunFrames(1);
    if (settle && o.keno) world->RunSeconds(0.6);
  }

  // Marks exactly these numbers on the ticket.
  void Mark(std::initializer_list<int> numbers) {
    KenoGameManager* keno = KenoGameManager::SharedInstance();
    keno->PerformErase();
    for (int n : numbers) keno->allTicketNumbers[size_t(n - 1)]->SetSelectedCell();
  }

  eng::MemorySettings& Store() { return static_cast<eng::MemorySettings&>(world->settings()); }
  eng::HeadlessAudio& Audio() { return static_cast<eng::HeadlessAudio&>(world->audio()); }
  GameManager& Table() { return *GameManager::Instance; }
  UIManager& Display() { return *UIManager::Instance; }
  GameStateManager& Wallet() { return *GameStateManager::Instance; }
  std::string TextAt(const std::string& path) {
    eng::GameObject* o = world->Find(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
  template <class C>
  bool Contains(const C& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::unique_ptr<eng::World> world;
};

// Records the hub's traffic the tests look at; unhooks itself when it goes.
struct HubProbe {
  std::vector<std::pair<int64_t, int64_t>> betPlaced, betChanged, payoutAnim;
  int gameStarts = 0, readyToStart = 0, redeals = 0, gameEnds = 0, deals = 0, payoutDone = 0;
  std::vector<int32_t> cardsHeld;

  HubProbe() {
    EventManager::Credits::OnBetPlaced.Add(this, &HubProbe::BetPlaced);
    EventManager::Credits::OnCurrentBetValueChanged.Add(this, &HubProbe::BetChanged);
    EventManager::Game::OnGameStart.Add(this, &HubProbe::GameStart);
    EventManager::Game::OnGameReadyToStart.Add(this, &HubProbe::Ready);
    EventManager::Game::OnRedeal.Add(this, &HubProbe::Redeal);
    EventManager::Game::OnGameEnd.Add(this, &HubProbe::GameEnd);
    EventManager::Card::OnCardHeld.Add(this, &HubProbe::CardHeld);
    EventManager::Animation::OnStartAnimatePayout.Add(this, &HubProbe::PayoutAnim);
    EventManager::Animation::OnPayoutAnimComplete.Add(this, &HubProbe::PayoutDone);
    EventManager::Input::OnDealButtonPressed.Add(this, &HubProbe::Deal);
  }
  ~HubProbe() {
    EventManager::Credits::OnBetPlaced.Remove(this, &HubProbe::BetPlaced);
    EventManager::Credits::OnCurrentBetValueChanged.Remove(this, &HubProbe::BetChanged);
    EventManager::Game::OnGameStart.Remove(this, &HubProbe::GameStart);
    EventManager::Game::OnGameReadyToStart.Remove(this, &HubProbe::Ready);
    EventManager::Game::OnRedeal.Remove(this, &HubProbe::Redeal);
    EventManager::Game::OnGameEnd.Remove(this, &HubProbe::GameEnd);
    EventManager::Card::OnCardHeld.Remove(this, &HubProbe::CardHeld);
    EventManager::Animation::OnStartAnimatePayout.Remove(this, &HubProbe::PayoutAnim);
    EventManager::Animation::OnPayoutAnimComplete.Remove(this, &HubProbe::PayoutDone);
    EventManager::Input::OnDealButtonPressed.Remove(this, &HubProbe::Deal);
  }
  HubProbe(const HubProbe&) = delete;
  HubProbe& operator=(const HubProbe&) = delete;

  void BetPlaced(int64_t a, int64_t b) { betPlaced.emplace_back(a, b); }
  void BetChanged(int64_t a, int64_t b) { betChanged.emplace_back(a, b); }
  void GameStart() { ++gameStarts; }
  void Ready() { ++readyToStart; }
  void Redeal() { ++redeals; }
  void GameEnd() { ++gameEnds; }
  void CardHeld(int32_t i) { cardsHeld.push_back(i); }
  void PayoutAnim(int64_t a, int64_t b) { payoutAnim.emplace_back(a, b); }
  void PayoutDone() { ++payoutDone; }
  void Deal() { ++deals; }
};

}  // namespace table_test
