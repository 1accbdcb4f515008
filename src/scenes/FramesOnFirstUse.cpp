#include "scenes/FramesOnFirstUse.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "table_view/ImageAnimator.h"

namespace scenes {

void FramesOnFirstUse::Awake() {
  if (still && !stillPath.empty()) still->sprite = world().resources().LoadPicture(stillPath);
  // The animator loads each picture as it shows (its Awake, next, shows the first).
  if (animator) animator->framePaths = paths;
}

}  // namespace scenes
