#include "scenes/FramesOnFirstUse.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "table_view/ImageAnimator.h"

namespace scenes {

void FramesOnFirstUse::Awake() {
  if (still && !stillPath.empty()) still->sprite = world().resources().LoadPicture(stillPath);
  if (!animator) return;
  std::vector<ImageAnimator::Sprite> frames;
  frames.reserve(paths.size());
  for (const std::string& p : paths) frames.push_back(world().resources().LoadPicture(p));
  animator->frameArray = std::move(frames);
  // The first picture shows from the first frame, as if the scene had set it.
  if (auto* img = gameObject().GetComponent<eng::Image>(); img && !animator->frameArray.empty())
    img->sprite = animator->frameArray.front();
}

}  // namespace scenes
