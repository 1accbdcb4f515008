/*
 * Answers the loader's requests for art by path: a prefetched result is used first, then the maker
 * found in a path-to-function table, which is built on first use.
 */
#include "art/Art.h"

#include "art/Makers.h"
#include "art/Prefetch.h"

namespace art {

const PictureTable& Pictures() {
  // The static is initialised once, even when several threads make the first call together, and is
  // const afterwards, so the returned reference stays valid and iterators into it hold.
  static const PictureTable table = [] {
    PictureTable t;
    AddBackgrounds(t);
    AddTitleArt(t);
    AddKenoArt(t);
    AddUiArt(t);
    AddCardArt(t);
    AddPaytableArt(t);
    return t;
  }();
  return table;
}

const SoundTable& Sounds() {
  static const SoundTable table = [] {
    SoundTable t;
    AddMusic(t);
    AddEffects(t);
    return t;
  }();
  return table;
}

void Install(eng::Resources& resources) {
  resources.AddPictureMaker([](const std::string& path) -> std::shared_ptr<const eng::Picture> {
    AwaitPrefetch();
    if (auto made = TakePrefetchedPicture(path)) return made;
    const auto& t = Pictures();
    auto it = t.find(path);
    // A path in neither the prefetched results nor the table gives null; the maker is handed the
    // path it was found under.
    return it == t.end() ? nullptr : it->second(path);
  });
  resources.AddSoundMaker([](const std::string& path) -> std::shared_ptr<const eng::Sound> {
    AwaitPrefetch();
    if (auto made = TakePrefetchedSound(path)) return made;
    const auto& t = Sounds();
    auto it = t.find(path);
    return it == t.end() ? nullptr : it->second(path);
  });
}

std::vector<std::string> PicturePaths() {
  std::vector<std::string> out;
  for (const auto& [path, fn] : Pictures()) out.push_back(path);
  return out;
}

std::vector<std::string> SoundPaths() {
  std::vector<std::string> out;
  for (const auto& [path, fn] : Sounds()) out.push_back(path);
  return out;
}

}  // namespace art
