#pragma once
// Plays a sequence of pictures on the image of its own object, once or in a loop. framerate is
// the time each picture stays. Raises OnAnimationLooped after every completed pass, and
// OnAnimationLoopedFirstTime before it after the first pass since the last start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"

class ImageAnimator : public eng::Component {
 public:
  using Sprite = std::shared_ptr<const eng::Picture>;

  eng::Event<ImageAnimator*> OnAnimationLoopedFirstTime;
  eng::Event<ImageAnimator*> OnAnimationLooped;

  std::vector<Sprite> frameArray;
  // Instead of frameArray: the pictures' paths, each loaded as it shows and let go when the
  // next one does (a long loop of large frames then holds one at a time).
  std::vector<std::string> framePaths;
  float framerate = 0.1f;
  bool loop = false;
  int32_t currentFrame = 0;
  float timer = 0;
  eng::Ref<eng::Image> image;
  bool isPlaying = false;
  int32_t loopCounter = 0;

  // Starts over at picture 0. Whether it loops follows the loop field, not the argument.
  void PlayAnimation(std::vector<Sprite> frames, float frameSeconds, bool loopRequested = false);
  void StopPlaying() { isPlaying = false; }

  size_t FrameCount() const { return frameArray.empty() ? framePaths.size() : frameArray.size(); }

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "ImageAnimator"; }

 private:
  void Show(size_t frame);
};
