/*
 * Steps through pictures by adding up frame time: PlayAnimation resets the state, Update advances
 * it, and Show puts the picture on the image found in Awake.
 */
#include "table_view/ImageAnimator.h"

#include "platform/GameObject.h"
#include "platform/World.h"

void ImageAnimator::Awake() {
  image = gameObject().GetComponent<eng::Image>();
  if (FrameCount() > 0) {
    // With only framePaths set this passes an empty frameArray, which keeps the paths in use.
    PlayAnimation(frameArray, framerate);
  } else {
    isPlaying = false;
  }
}

void ImageAnimator::PlayAnimation(std::vector<Sprite> frames, float frameSeconds, bool /*loopRequested*/) {
  frameArray = std::move(frames);
  framerate = frameSeconds;
  currentFrame = 0;
  timer = 0;
  loopCounter = 0;
  isPlaying = FrameCount() > 0;
  if (isPlaying) Show(0);
}

void ImageAnimator::Show(size_t frame) {
  if (!image) return;
  if (!frameArray.empty()) image->sprite = frameArray[frame];
  else image->sprite = world().resources().LoadPicture(framePaths[frame]);
}

void ImageAnimator::Update() {
  if (!isPlaying) return;
  timer += world().deltaTime();
  if (timer < framerate) return;
  timer -= framerate;  // once per frame: a slow frame does not skip pictures
  currentFrame = (currentFrame + 1) % int32_t(FrameCount());
  if (currentFrame == 0 && !loop) {
    isPlaying = false;  // the last picture stays
  } else {
    Show(size_t(currentFrame));
    if (currentFrame != 0) return;
  }
  // Counted before the events go out, so a handler that calls PlayAnimation leaves the counter at
  // 0 and its next pass is a first one again.
  const bool first = loopCounter == 0;
  ++loopCounter;
  if (first) OnAnimationLoopedFirstTime.Raise(this);
  OnAnimationLooped.Raise(this);
}
