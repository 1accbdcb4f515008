// How long each picture and sound takes to make on its first load (the loader caches it
// afterwards). One benchmark per resource path, registered from the art catalogue.
#include <benchmark/benchmark.h>

#include "art/Art.h"
#ifdef KENO_HAVE_TTF
#include "platform/ttf/TtfGlyphs.h"
#endif

namespace {

void MakePicture(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    eng::Resources res;
    art::Install(res);
    benchmark::DoNotOptimize(res.LoadPicture(path));
  }
}

void MakeSound(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    eng::Resources res;
    art::Install(res);
    benchmark::DoNotOptimize(res.LoadSound(path));
  }
}

const bool registered = [] {
#ifdef KENO_HAVE_TTF
  eng::InstallGlyphRasterizer(&ttf::Glyphs());  // lettered as in the game
#endif
  for (const std::string& p : art::PicturePaths())
    benchmark::RegisterBenchmark(("Art/Picture/" + p).c_str(), MakePicture, p)->Unit(benchmark::kMillisecond);
  for (const std::string& p : art::SoundPaths())
    benchmark::RegisterBenchmark(("Art/Sound/" + p).c_str(), MakeSound, p)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
