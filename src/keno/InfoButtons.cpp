#include "keno/InfoButtons.h"

#include "keno/KenoGameManager.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

void InfoButtons::Update() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  const bool idle = keno && keno->IsIdle();
  for (const auto& child : gameObject().children())
    if (auto* button = child->GetComponent<eng::Button>()) button->interactable = idle;
}
