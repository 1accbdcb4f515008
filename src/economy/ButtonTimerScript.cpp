/*
 * Keeps a button disabled until the wait since the stored opening time is over, checking again on
 * each frame while it is disabled and rewriting the countdown text.
 */
#include "economy/ButtonTimerScript.h"

#include "economy/Timer.h"
#include "platform/GameObject.h"
#include "platform/World.h"

void ButtonTimerScript::Start() {
  chestButton = gameObject().GetComponent<eng::Button>();
  lastChestOpen = Timer::LoadLastOpen(world(), "ButtonTimerScript");
  if (!IsChestReady() && chestButton) chestButton->interactable = false;
}

void ButtonTimerScript::Update() {
  // An enabled button is left alone, so the countdown runs again only after a press disables it.
  if (!chestButton || chestButton->interactable) return;
  if (IsChestReady()) chestButton->interactable = true;
  else TimerScript();
}

bool ButtonTimerScript::IsChestReady() {
  if (!Timer::IsReady(Timer::SecondsLeftNow(world(), lastChestOpen, msToWait, "ButtonTimerScript"))) return false;
  if (chestTimer) chestTimer->SetText(kReadyText);
  return true;
}

void ButtonTimerScript::TimerScript() {
  const float left = Timer::SecondsLeftNow(world(), lastChestOpen, msToWait, "ButtonTimerScript");
  if (chestTimer) chestTimer->SetText(Timer::CountdownText(left));
}

void ButtonTimerScript::ButtonClick() {
  // Start alone reads the stored time, so a press must also set the field.
  lastChestOpen = world().clock().NowTicks();
  Timer::StoreLastOpen(world(), lastChestOpen);
  if (chestButton) chestButton->interactable = false;
}
