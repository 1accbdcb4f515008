#include "art/Prefetch.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "art/Glyphs.h"
#include "art/Makers.h"

namespace art {

namespace {

struct Store {
  std::mutex joinMu;  // held while the workers are joined
  std::vector<std::thread> workers;
  std::atomic<bool> running{false};
  std::mutex mu;  // guards the results
  std::map<std::string, std::shared_ptr<eng::Picture>> pictures;
  std::map<std::string, std::shared_ptr<eng::Sound>> sounds;
  // A run that ends without EndPrefetch must not leave a joinable thread behind.
  ~Store() { Join(); }
  void Join() {
    std::lock_guard<std::mutex> lock(joinMu);
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
    workers.clear();
    running = false;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

template <class Table, class Result>
void MakeAll(const Table& table, const std::vector<std::string>& paths, std::map<std::string, Result>& out,
             std::mutex& mu) {
  for (const std::string& path : paths) {
    auto it = table.find(path);
    if (it == table.end()) continue;
    Result made = it->second(path);
    std::lock_guard<std::mutex> lock(mu);
    out[path] = std::move(made);
  }
}

template <class Result>
Result Take(std::map<std::string, Result>& from, const std::string& path, std::mutex& mu) {
  std::lock_guard<std::mutex> lock(mu);
  auto it = from.find(path);
  if (it == from.end()) return nullptr;
  Result r = std::move(it->second);
  from.erase(it);
  return r;
}

}  // namespace

void Prefetch(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds) {
  // Tables and fonts are set up here, so the workers never race to create them; the tables
  // come before the store so that they outlive it at exit.
  const PictureTable& pictureTable = Pictures();
  const SoundTable& soundTable = Sounds();
  Store& s = TheStore();
  s.Join();  // one batch at a time
  if (!pictures.empty()) OpenFonts();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the batch is made here, before the frame that needs it.
  if (!pictures.empty()) MakeAll(pictureTable, pictures, s.pictures, s.mu);
  if (!sounds.empty()) MakeAll(soundTable, sounds, s.sounds, s.mu);
  return;
#endif
  std::lock_guard<std::mutex> lock(s.joinMu);
  s.running = true;
  if (!pictures.empty())
    s.workers.emplace_back([&s, &pictureTable, pictures] { MakeAll(pictureTable, pictures, s.pictures, s.mu); });
  if (!sounds.empty())
    s.workers.emplace_back([&s, &soundTable, sounds] { MakeAll(soundTable, sounds, s.sounds, s.mu); });
}

void AwaitPrefetch() {
  Store& s = TheStore();
  if (s.running) s.Join();
}

std::shared_ptr<eng::Picture> TakePrefetchedPicture(const std::string& path) {
  Store& s = TheStore();
  return Take(s.pictures, path, s.mu);
}

std::shared_ptr<eng::Sound> TakePrefetchedSound(const std::string& path) {
  Store& s = TheStore();
  return Take(s.sounds, path, s.mu);
}

void EndPrefetch() {
  Store& s = TheStore();
  s.Join();
  std::lock_guard<std::mutex> lock(s.mu);
  s.pictures.clear();
  s.sounds.clear();
}

}  // namespace art
