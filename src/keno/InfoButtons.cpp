/*
 * Polls the keno controller on every update: the row is hidden while free games are pending, and
 * its buttons answer only while the table is idle. Without a controller they show but stay
 * disabled.
 */
#include "keno/InfoButtons.h"

#include "keno/KenoGameManager.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

void InfoButtons::Update() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  const bool idle = keno && keno->IsIdle();
  const bool shown = !keno || keno->freeSpins <= 0;
  for (const auto& child : gameObject().children()) {
    if (child->activeSelf() != shown) child->SetActive(shown);
    if (auto* button = child->GetComponent<eng::Button>()) button->interactable = idle;
  }
}
