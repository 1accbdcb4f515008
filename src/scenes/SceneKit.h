#pragma once
// The pieces every scene builds from: a small builder of nodes, pictures, labels, value boxes and
// buttons, the kept objects (the splash's originals, the other scenes' copies), the panels the
// lobby and the tables share (coin value, coin store, alert box) and the tables' title bar. Each
// function creates its objects in the order it reads, so where a scene calls it fixes its place
// in the build (activation) order.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace eng {
class World;
}
class Alert;
class CoinsDenominations;
class StoreController;
class UIManager;

namespace scenes {

inline const eng::Color kGold = eng::Color::Rgb255(255, 214, 92);
inline const eng::Color kCaption = eng::Color::Rgb255(214, 190, 128);
inline const eng::Color kCream = eng::Color::Rgb255(255, 246, 224);

// The coin values' labels, in the panel's index order (7 and 9 are both 5000).
inline constexpr std::array<const char*, 16> kCoinLabels = {"$0.01", "$0.05", "$0.25", "$1",  "$5",   "$25",
                                                            "$100",  "$5K",   "$1K",   "$5K", "$10K", "$25K",
                                                            "$50K",  "$100K", "$500K", "$1M"};

class SceneKit {
 public:
  // `buttonFontSize` is the captions' size on buttons made without one of their own.
  explicit SceneKit(eng::World& w, float buttonFontSize = 30) : world(w), buttonFontSize_(buttonFontSize) {}

  eng::World& world;

  std::shared_ptr<const eng::Picture> Sprite(const char* path);

  // A child at a position, of a size.
  static eng::GameObject& Node(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size);
  // Fills the parent.
  static void Stretch(eng::GameObject& o);
  // Ties an object to a point of its parent (0..1 on each axis: (0, 1) is the top-left corner),
  // placed `offset` from it, so it keeps to that edge or corner when the parent changes size.
  static void Pin(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 offset);
  // Spans the parent's width but for the insets on its left and right.
  static void SpanX(eng::GameObject& o, float leftInset, float rightInset);
  // A child centred on its parent, `designSize` large, that scales itself down to fit the
  // parent whole: content laid out for that size goes below it.
  static eng::GameObject& FitNode(eng::GameObject& parent, const std::string& name, eng::Vec2 designSize);
  // A root filling the canvas, with its background picture; the scene's widgets go below it.
  eng::GameObject& Screen(const std::string& name, const char* background);

  // An image on `o`; no path: a plain rectangle of `color`. A raycast target swallows pointers.
  eng::Image& Picture(eng::GameObject& o, const char* path, eng::Color color = eng::Colors::White,
                      bool raycast = true);
  // A child with a picture that swallows pointers (bars, frames, wells).
  eng::GameObject& Panel(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                         const char* path);
  // A child with a picture that lets pointers through (icons, marks, highlights).
  eng::GameObject& Decor(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                         const char* path, eng::Color color = eng::Colors::White);

  // A bold, centred label on a child of its own, shrinking to fit its box.
  static eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text, eng::Vec2 pos,
                          eng::Vec2 size, float fontSize, eng::Color color);
  // A framed value: a dark well with a small caption over its label.
  eng::Text& ValueBox(eng::GameObject& parent, const std::string& boxName, const std::string& caption,
                      const std::string& labelName, const std::string& value, eng::Vec2 pos, eng::Vec2 size);
  // A pressable button with a centred caption (none when empty).
  eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, const char* sprite, eng::Vec2 pos,
                          eng::Vec2 size, const std::string& caption);
  eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, const char* sprite, eng::Vec2 pos,
                          eng::Vec2 size, const std::string& caption, float fontSize);
  // A modal layer: a full-screen dim that swallows pointers, and a framed "Panel" on it.
  struct Modal {
    eng::GameObject& root;
    eng::GameObject& panel;
  };
  Modal MakeModal(const std::string& name, int layer, eng::Vec2 panelSize);

 private:
  float buttonFontSize_;
};

// A click calls a component's method while the component lives.
template <class T, class... Params, class... Args>
void OnClick(eng::Button& button, eng::Ref<T> target, void (T::*method)(Params...), Args... args) {
  button.AddListener([target, method, args...] {
    if (target) (target.get()->*method)(args...);
  });
}

// ---- the kept objects, each on a root of its own ----
void AddWallet(eng::World& world);       // GameStateManager
void AddSoundPlayer(eng::World& world);  // AudioController with six sources on channels 0-5
// The tables' copies: wallet, sound player and the poker debug deck switch (off).
void AddTableSingletons(eng::World& world);

// ---- shared panels; each is built shown, the scene hides it or leaves that to its controller ----
// The coin-value panel (layer 11): a title, "Coin 0".."Coin 15", StoreButton and CloseButton.
// `afterChoice` runs after a coin button has made its choice.
struct CoinPanel {
  eng::GameObject& root;
  CoinsDenominations& coins;
};
CoinPanel BuildCoinPanel(SceneKit& kit, std::function<void()> afterChoice = {});

// The coin store (layer 12): a title, "Pack 0".."Pack 5" (icon, coins, price), VideoButton and
// CloseButton.
struct StorePanel {
  eng::GameObject& root;
  StoreController& store;
};
StorePanel BuildStorePanel(SceneKit& kit);

// The alert box (layer 20): "alerttext" and an OK CloseButton.
struct AlertBox {
  eng::GameObject& root;
  Alert& alert;
};
AlertBox BuildAlertBox(SceneKit& kit);

// ---- the tables ----
// The title bar over a table: credit and cash lines, a title label, the coin value's label.
struct TableTopBar {
  eng::GameObject& bar;
  eng::Text& creditText;
  eng::Text& cashText;
  eng::Text& title;
  eng::Text& selectedBetText;
};
TableTopBar BuildTableTopBar(SceneKit& kit, eng::GameObject& table, const std::string& titleName,
                             const std::string& titleText, float titleSize);

// The table's coin-value button: a tap sound, the values the wallet covers now, the panel.
void OpensCoinPanel(eng::Button& button, UIManager& display, CoinsDenominations& coins);

}  // namespace scenes
