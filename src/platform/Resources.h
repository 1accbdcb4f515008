#pragma once
// Resources by path ("paytable", "Sounds/tap", "Paytable/jacksorbetter_pt"): texts, pictures and
// sounds. Providers registered by the game make them (embedded text, procedural art, synthesis);
// the loader caches what they return (a large made picture only while it is in use). A path
// nobody provides loads as absent (nullptr).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

// RGBA picture, 8 bits per channel, rows top to bottom, non-premultiplied alpha.
struct Picture {
  std::string path;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAABBGGRR (bytes R, G, B, A in memory)
  // Nine-slice border in pixels (left, bottom, right, top); all zero draws the picture stretched.
  int border[4] = {0, 0, 0, 0};
};

// Pictures from this size on (a 128x128 one) are large: made again rather than kept when
// memory counts, and their textures kept only while drawn.
inline constexpr size_t kLargePicturePixels = 128 * 128;

// Mono or stereo 16-bit PCM.
struct Sound {
  std::string path;
  std::string name;  // last path segment, what logs and the driver show
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  double Seconds() const {
    return samples.empty() ? 0.0 : double(samples.size()) / double(channels) / double(sampleRate);
  }
};

class Resources {
 public:
  using TextMaker = std::function<std::shared_ptr<const std::string>(const std::string& path)>;
  using PictureMaker = std::function<std::shared_ptr<const Picture>(const std::string& path)>;
  using SoundMaker = std::function<std::shared_ptr<const Sound>(const std::string& path)>;

  // Fixed entries; a later registration of the same path replaces the earlier one.
  void AddText(const std::string& path, std::string text);
  void AddPicture(const std::string& path, std::shared_ptr<const Picture> pic);
  void AddSound(const std::string& path, std::shared_ptr<const Sound> snd);
  void Remove(const std::string& path);
  // Makes a path absent whatever the makers say (tests of missing resources); Unhide undoes it.
  void Hide(const std::string& path) { hidden_.insert(path); Remove(path); }
  void Unhide(const std::string& path) { hidden_.erase(path); }
  bool IsHidden(const std::string& path) const { return hidden_.count(path) > 0; }

  // Makers answer every path they know (nullptr for the others); tried in registration order.
  void AddTextMaker(TextMaker m) { textMakers_.push_back(std::move(m)); }
  void AddPictureMaker(PictureMaker m) { pictureMakers_.push_back(std::move(m)); }
  void AddSoundMaker(SoundMaker m) { soundMakers_.push_back(std::move(m)); }

  // Whether large made pictures stay cached for good (the default: headless runs load scenes
  // thousands of times) or only while something holds them (the window, where memory counts).
  void KeepLargePictures(bool keep) { keepLarge_ = keep; }

  std::shared_ptr<const std::string> LoadText(const std::string& path);
  std::shared_ptr<const Picture> LoadPicture(const std::string& path);
  std::shared_ptr<const Sound> LoadSound(const std::string& path);

 private:
  std::map<std::string, std::shared_ptr<const std::string>> texts_;
  std::map<std::string, std::shared_ptr<const Picture>> pictures_;
  // Large made pictures (backgrounds, cards, animation frames) are held only while something
  // uses them: the maker draws them again if asked later, and a finished scene's art goes.
  std::map<std::string, std::weak_ptr<const Picture>> released_;
  bool keepLarge_ = true;
  std::map<std::string, std::shared_ptr<const Sound>> sounds_;
  std::vector<TextMaker> textMakers_;
  std::vector<PictureMaker> pictureMakers_;
  std::vector<SoundMaker> soundMakers_;
  std::set<std::string> hidden_;
};

}  // namespace eng
