#pragma once
// The table's buttons: one operation per on-screen button. Each announces the input on the hub,
// calls the keno controller, or leaves the table; the controllers decide whether it has an effect.
// Sounds play before anything else, whether or not the input is accepted.
#include "platform/Component.h"
#include "platform/Object.h"

class MyButton;

class ButtonManager : public eng::Component {
 public:
  // Set on the table screen; no operation reads them.
  bool buttonPressed = false;
  eng::Ref<MyButton> startButton;

  void OnCard1HoldPressed();
  void OnCard2HoldPressed();
  void OnCard3HoldPressed();
  void OnCard4HoldPressed();
  void OnCard5HoldPressed();
  void OnBetOnePressed();
  void OnQuickPickPressed();
  void OnErasePressed();
  void OnBetMaxPressed();
  void OnBetCleared();
  // Cancels armed automatic play first, then announces the deal. forceSkip is ignored.
  void OnDealPressed(bool forceSkip = false);
  // Loads "Lobby" and asks for an interstitial in the same press.
  void onLobbyPressed();
  // Poker diagnostic, bound to no button: values a fixed hand and logs the result. The brackets
  // keep GoogleTest's TEST macro from expanding here; call it as (buttons.TEST)().
  void(TEST)();

  const char* TypeName() const override { return "ButtonManager"; }
};
