#include "platform/sdl/Shortcuts.h"

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sdl {

eng::Button* Shortcuts::FindButton(eng::World& world, const std::string& path) {
  eng::GameObject* obj = world.Find(path);
  if (!obj || !obj->activeInHierarchy()) return nullptr;
  eng::Button* b = obj->GetComponent<eng::Button>();
  // Keys act like the pointer: a button under a panel, an alert or an ad overlay does not answer.
  if (!b || !b->Accepts() || world.HitTest(world.CanvasRect(*obj).Center()) != b) return nullptr;
  return b;
}

void Shortcuts::Press(eng::Button& b) {
  // Each step checks the button itself; a listener may destroy it on the way.
  eng::Ref<eng::Button> ref(b);
  if (ref) ref->PointerDown();
  if (ref) ref->PointerUp();
  if (ref) ref->Click();
}

KeyAction Shortcuts::KeyDown(eng::World& world, SDL_Keycode sym, Uint16 mod, bool repeat) {
  const KeyAction action = KeyActionFor(sym, mod);
  if (repeat) return KeyAction::None;  // a held key presses once
  switch (action) {
    case KeyAction::Start:
      if (held_) return action;
      if (eng::Button* b = FindButton(world, ButtonFor(action))) {
        held_ = b;
        b->PointerDown();
      }
      return action;
    case KeyAction::QuickPick:
    case KeyAction::Erase:
    case KeyAction::BetOne:
    case KeyAction::BetMax:
    case KeyAction::HotCold:
      if (eng::Button* b = FindButton(world, ButtonFor(action))) Press(*b);
      return action;
    case KeyAction::Back: {
      const std::string target = BackTarget([&](const std::string& name) {
        const eng::GameObject* o = world.Find(name);
        return o && o->activeInHierarchy();
      });
      if (eng::Button* b = FindButton(world, target)) Press(*b);
      return action;
    }
    case KeyAction::ToggleMusic:
    case KeyAction::ToggleEffects:
    case KeyAction::NextDrawSpeed:
      if (onSettingsKey_) onSettingsKey_(world, action);
      return action;
    default: return action;
  }
}

void Shortcuts::KeyUp(eng::World& /*world*/, SDL_Keycode sym) {
  if (sym != SDLK_SPACE || !held_) return;
  eng::Ref<eng::Button> b = held_;
  held_ = nullptr;
  // The release reaches the button even if it was locked meanwhile; the click only if not.
  if (b) b->PointerUp();
  if (b) b->Click();
}

void Shortcuts::Cancel() {
  eng::Ref<eng::Button> b = held_;
  held_ = nullptr;
  if (b) b->PointerUp();
}

}  // namespace sdl
