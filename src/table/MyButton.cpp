/*
 * Tracks whether the start button is held and passes long presses and releases to the keno
 * controller. Waking registers the delayed check under the name that Invoke uses later, so both
 * strings must match.
 */
#include "table/MyButton.h"

#include "keno/KenoGameManager.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

void MyButton::Awake() {
  RegisterInvokable("CheckForLongPress", [this] { CheckForLongPress(); });
  if (auto* button = gameObject().GetComponent<eng::Button>()) {
    // The callbacks are stored in the button's lists, so they hold a Ref and test it on each call.
    eng::Ref<MyButton> self(this);
    button->onPointerDown.push_back([self] {
      if (self) self->OnPointerDown();
    });
    button->onPointerUp.push_back([self] {
      if (self) self->OnPointerUp();
    });
  }
}

void MyButton::OnPointerDown() {
  buttonPressed = true;
  // Each press schedules its own check; a release does not withdraw it.
  Invoke("CheckForLongPress", kLongPressSeconds);
}

void MyButton::CheckForLongPress() {
  // Only the state at this moment counts: released at 0.5 s and pressed again at 1 s, the button
  // is down for the first press's check at 1.25 s.
  if (!buttonPressed) return;
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->StartAutoSpin();
}

void MyButton::OnPointerUp() {
  buttonPressed = false;
  if (KenoGameManager* keno = KenoGameManager::SharedInstance()) keno->UpdateAutoSpin();
}
