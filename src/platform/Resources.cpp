/*
 * Stores and finds resources by path. A load checks the hidden set first, then the cache, then
 * asks the makers in order and caches the first answer. Texts and sounds share one template for
 * this; pictures have their own version, because large made ones may be remembered only by a weak
 * link.
 */
#include "platform/Resources.h"

namespace eng {

namespace {
template <class T, class Makers>
std::shared_ptr<const T> LoadFrom(std::map<std::string, std::shared_ptr<const T>>& cache,
                                  const Makers& makers, const std::string& path) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  for (const auto& make : makers) {
    if (auto made = make(path)) {
      cache[path] = made;
      return made;
    }
  }
  return nullptr;  // absence is not cached: a maker registered later may still answer
}
}  // namespace

void Resources::AddText(const std::string& path, std::string text) {
  texts_[path] = std::make_shared<const std::string>(std::move(text));
}
void Resources::AddPicture(const std::string& path, std::shared_ptr<const Picture> pic) {
  // Keeps a path in at most one of the two picture maps.
  released_.erase(path);
  pictures_[path] = std::move(pic);
}
void Resources::AddSound(const std::string& path, std::shared_ptr<const Sound> snd) { sounds_[path] = std::move(snd); }
// Makers stay registered, so a path they know is made afresh on its next load unless it is hidden.
void Resources::Remove(const std::string& path) {
  texts_.erase(path);
  pictures_.erase(path);
  released_.erase(path);
  sounds_.erase(path);
}

std::shared_ptr<const std::string> Resources::LoadText(const std::string& path) {
  if (IsHidden(path)) return nullptr;
  return LoadFrom(texts_, textMakers_, path);
}
std::shared_ptr<const Picture> Resources::LoadPicture(const std::string& path) {
  if (IsHidden(path)) return nullptr;
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  if (auto it = released_.find(path); it != released_.end()) {
    // Still held somewhere, so that same picture is shared rather than made twice.
    if (auto alive = it->second.lock()) return alive;
    released_.erase(it);
  }
  for (const auto& make : pictureMakers_) {
    if (auto made = make(path)) {
      // With keepLarge_ off, a 128x128 picture (16384 pixels) goes to the weak map, while a
      // 127x128 one (16256) is kept until removed.
      if (!keepLarge_ && made->pixels.size() >= kLargePicturePixels) released_[path] = made;
      else pictures_[path] = made;
      return made;
    }
  }
  return nullptr;
}
std::shared_ptr<const Sound> Resources::LoadSound(const std::string& path) {
  if (IsHidden(path)) return nullptr;
  return LoadFrom(sounds_, soundMakers_, path);
}

}  // namespace eng
