#pragma once
// Gives an ImageAnimator its pictures when its object first becomes active instead of when the
// scene is built: the free-game celebration's frames are large, and most visits to the table
// never show them. Added before the animator on the same object, so its Awake runs first and the
// animator wakes with its pictures' paths in place; it loads each as it shows, so only the one
// on screen is held. A still picture shown with the frames (an image on a child, say) comes when
// the object first shows and stays.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class ImageAnimator;

namespace scenes {

class FramesOnFirstUse : public eng::Component {
 public:
  std::vector<std::string> paths;  // the animator's pictures, in order
  eng::Ref<ImageAnimator> animator;
  std::string stillPath;  // optional: the picture of `still`
  eng::Ref<eng::Image> still;

  void Awake() override;
  const char* TypeName() const override { return "FramesOnFirstUse"; }
};

}  // namespace scenes
