/*
 * Sends key presses to sdl::Shortcuts and checks which buttons of a small scene they reach. SetUp
 * builds a canvas with the table's buttons and three closed panels, and the buttons' callbacks
 * append lines such as "StartButton down" to a shared log. Tests press with KeyDown and KeyUp, or
 * Tap for both, and compare the log, where the order of down, up and click matters. Keys for
 * settings go to a handler instead and leave no line in the log.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Shortcuts.h"

namespace {

// A table with every button a key presses; each button writes what reached it to a log.
struct ShortcutsTest : ::testing::Test {
  eng::World world;
  sdl::Shortcuts keys;
  std::vector<std::string> log;
  // Borrowed pointers; the world owns the objects. Entries stay here after world.Destroy, so a
  // destroyed object's tag must not be looked up again.
  std::map<std::string, eng::GameObject*> obj;

  eng::Button& AddButton(eng::GameObject& parent, const std::string& name, const std::string& tag) {
    eng::GameObject& o = parent.CreateChild(name);
    // Side by side: a key, like the pointer, does not reach a covered button.
    o.rect.anchoredPosition = {-800.0f + 120.0f * float(obj.size()), 0};
    // Stored only after the position was taken from obj.size(), so the first button sits at -800,
    // the second at -680 and so on. Tags must be unique: the panels' buttons share the name
    // CloseButton and are told apart by the panel's name in front.
    obj[tag] = &o;
    auto& b = o.AddComponent<eng::Button>();
    b.onPointerDown.push_back([this, tag] { log.push_back(tag + " down"); });
    b.onPointerUp.push_back([this, tag] { log.push_back(tag + " up"); });
    b.AddListener([this, tag] { log.push_back(tag + " click"); });
    return b;
  }
  void SetUp() override {
    world.RegisterScene("t", [this](eng::World& w) {
      auto& root = w.CreateObject("Canvas");
      for (const char* n : {"StartButton", "QuickPickButton", "EraseButton", "BetOneButton", "BetMaxButton",
                            "LobbyButton"})
        AddButton(root, n, n);
      for (const char* panel : {"AlertBox", "StorePanel", "CoinPanel"}) {
        auto& p = root.CreateChild(panel);
        obj[panel] = &p;
        AddButton(p, "CloseButton", std::string(panel) + "/CloseButton");
        // Panels start closed, so that Escape finds none open until a test activates one.
        p.SetActive(false);
      }
    });
    world.LoadSceneNow("t");
  }
  // The tag must have been added in SetUp; an unknown one would insert a null pointer and
  // dereference it.
  eng::Button& ButtonOf(const std::string& tag) { return *obj[tag]->GetComponent<eng::Button>(); }
  void Tap(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    keys.KeyDown(world, k, mod, false);
    keys.KeyUp(world, k);
  }
};

TEST_F(ShortcutsTest, LetterKeysPressTheirButtonsOnce) {
  Tap(SDLK_q);
  Tap(SDLK_e);
  Tap(SDLK_b);
  Tap(SDLK_m);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "QuickPickButton down", "QuickPickButton up", "QuickPickButton click",  //
                     "EraseButton down", "EraseButton up", "EraseButton click",              //
                     "BetOneButton down", "BetOneButton up", "BetOneButton click",           //
                     "BetMaxButton down", "BetMaxButton up", "BetMaxButton click"}));
  log.clear();
  // The last argument marks an auto-repeat. Without that check a held key would place bet after
  // bet.
  keys.KeyDown(world, SDLK_b, KMOD_NONE, true);  // auto-repeat of a held key
  EXPECT_TRUE(log.empty());
}

TEST_F(ShortcutsTest, SpaceIsHeldLikeTheStartButton) {
  keys.KeyDown(world, SDLK_SPACE, KMOD_NONE, false);
  EXPECT_EQ(log, (std::vector<std::string>{"StartButton down"}));
  EXPECT_TRUE(keys.holding());
  keys.KeyDown(world, SDLK_SPACE, KMOD_NONE, true);
  // Time passes in the world, not in reality, so the test does not wait.
  world.RunSeconds(1.3);  // held past the long press; nothing more until the release
  EXPECT_EQ(log.size(), 1u);
  keys.KeyUp(world, SDLK_SPACE);
  EXPECT_EQ(log, (std::vector<std::string>{"StartButton down", "StartButton up", "StartButton click"}));
  EXPECT_FALSE(keys.holding());
}

TEST_F(ShortcutsTest, ALockedButtonIsReleasedButNotClicked) {
  keys.KeyDown(world, SDLK_SPACE, KMOD_NONE, false);
  ButtonOf("StartButton").interactable = false;  // the game locked the table meanwhile
  keys.KeyUp(world, SDLK_SPACE);
  // The up still arrives, so the button does not stay pressed, but the click is dropped because
  // the lock is checked again at the release.
  EXPECT_EQ(log, (std::vector<std::string>{"StartButton down", "StartButton up"}));
  log.clear();
  Tap(SDLK_SPACE);  // a locked button is not pressed at all
  ButtonOf("BetMaxButton").interactable = false;
  Tap(SDLK_m);
  EXPECT_TRUE(log.empty());
}

TEST_F(ShortcutsTest, LosingTheKeyboardLetsGoWithoutAClick) {
  keys.KeyDown(world, SDLK_SPACE, KMOD_NONE, false);
  keys.Cancel();
  // The real key release may still come after Cancel; it must not add a second up or a click.
  keys.KeyUp(world, SDLK_SPACE);
  EXPECT_EQ(log, (std::vector<std::string>{"StartButton down", "StartButton up"}));
}

TEST_F(ShortcutsTest, AButtonDestroyedWhileHeldIsForgotten) {
  keys.KeyDown(world, SDLK_SPACE, KMOD_NONE, false);
  world.Destroy(*obj["StartButton"]);
  // A frame runs between the destruction and the release, so the key comes up when its button is
  // already gone.
  world.RunFrames(1);
  keys.KeyUp(world, SDLK_SPACE);
  EXPECT_EQ(log, (std::vector<std::string>{"StartButton down"}));
}

TEST_F(ShortcutsTest, EscapeClosesTheOpenPanelOrLeavesForTheLobby) {
  Tap(SDLK_ESCAPE);
  obj["CoinPanel"]->SetActive(true);
  Tap(SDLK_ESCAPE);
  obj["AlertBox"]->SetActive(true);
  // The click listeners here only log, so CoinPanel is still open when AlertBox opens. With both
  // open, the alert is the one that closes.
  Tap(SDLK_ESCAPE);
  std::vector<std::string> clicks;
  // Keeps the lines that end in " click", which is 6 characters long; the downs and ups are
  // covered by other tests.
  for (const auto& l : log)
    if (l.size() > 6 && l.compare(l.size() - 6, 6, " click") == 0) clicks.push_back(l);
  EXPECT_EQ(clicks, (std::vector<std::string>{"LobbyButton click", "CoinPanel/CloseButton click",
                                              "AlertBox/CloseButton click"}));
}

// The settings keys press no button: they go to the game's handler, once per press.
TEST_F(ShortcutsTest, SettingsKeysGoToTheHandler) {
  std::vector<sdl::KeyAction> got;
  Tap(SDLK_u);  // no handler yet: nothing happens
  keys.OnSettingsKey([&](eng::World& w, sdl::KeyAction a) {
    EXPECT_EQ(&w, &world);
    got.push_back(a);
  });
  Tap(SDLK_u);
  Tap(SDLK_f);
  Tap(SDLK_d);
  keys.KeyDown(world, SDLK_d, KMOD_NONE, true);  // auto-repeat
  Tap(SDLK_q);
  // Three actions for the three taps: the first u came before the handler, the repeated d is
  // dropped, and q goes to its button.
  EXPECT_EQ(got, (std::vector<sdl::KeyAction>{sdl::KeyAction::ToggleMusic, sdl::KeyAction::ToggleEffects,
                                              sdl::KeyAction::NextDrawSpeed}));
  EXPECT_EQ(log, (std::vector<std::string>{"QuickPickButton down", "QuickPickButton up", "QuickPickButton click"}));
}

TEST_F(ShortcutsTest, KeysWithoutTheirButtonDoNothing) {
  world.Destroy(*obj["LobbyButton"]);
  world.Destroy(*obj["QuickPickButton"]);
  world.RunFrames(1);
  Tap(SDLK_ESCAPE);
  Tap(SDLK_q);
  EXPECT_TRUE(log.empty());
  // With Ctrl held, q means quit. It is reported through the return value and left to the caller
  // to act on.
  EXPECT_EQ(keys.KeyDown(world, SDLK_q, KMOD_LCTRL, false), sdl::KeyAction::Quit);
  EXPECT_TRUE(log.empty());
}

}  // namespace

namespace {

TEST_F(ShortcutsTest, ACoveredButtonDoesNotAnswerItsKey) {
  // An ad or purchase overlay over the table: a full-screen picture on a higher layer.
  auto& overlay = world.CreateObject("Overlay");
  overlay.sortingLayer = 30;
  // Anchors from 0 to 1 with no extra size stretch the picture over the whole screen, so it covers
  // each button wherever it sits.
  overlay.rect.anchorMin = {0, 0};
  overlay.rect.anchorMax = {1, 1};
  overlay.rect.sizeDelta = {0, 0};
  overlay.AddComponent<eng::Image>();
  Tap(SDLK_q);
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(log.empty());
  // Hiding the overlay is enough to make the key work again, which shows that the cover was what
  // blocked it.
  overlay.SetActive(false);
  Tap(SDLK_q);
  EXPECT_EQ(log, (std::vector<std::string>{"QuickPickButton down", "QuickPickButton up", "QuickPickButton click"}));
}

}  // namespace
