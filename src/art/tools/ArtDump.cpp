// Developer tool, not shipped: makes every picture and sound through the loader, writes them
// as PNG and WAV files, prints how long each took to make, and optionally writes a contact
// sheet of the pictures.
//   art-dump OUT_DIR [--sheet FILE.png]
//   art-dump --splash     (times only what the splash screen loads, in a fresh process)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Glyphs.h"
#include "platform/ttf/TtfGlyphs.h"

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Works on its own copy and gives a flat name, so no subfolders are needed: "Art/ui/button_gold"
// becomes "Art_ui_button_gold".
std::string FileName(std::string path) {
  for (char& c : path)
    if (c == '/' || c == ' ') c = '_';
  return path;
}

bool SavePng(const std::string& file, int w, int h, const std::vector<uint32_t>& px) {
  // The surface borrows px rather than copying it, so px must hold w * h pixels and stay alive
  // until the surface is freed. Freeing the surface leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

void SaveWav(const std::string& file, const eng::Sound& snd) {
  std::ofstream out(file, std::ios::binary);
  // Values go out in the machine's own byte order, which matches WAV on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Two bytes per 16-bit sample, with the samples of all channels counted together.
  uint32_t bytes = uint32_t(snd.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(uint16_t(snd.channels));
  u32(uint32_t(snd.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz mono gives 88200 and 2.
  u32(uint32_t(snd.sampleRate * snd.channels * 2));
  u16(uint16_t(snd.channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(snd.samples.data()), std::streamsize(bytes));
}

// Contact sheet: thumbnails on a flat grey with their names.
struct Sheet {
  // A 108 pixel thumbnail in a 124 pixel cell leaves 8 pixels on each side, and each row adds 16
  // for the name. Build sets h and px, so it must run before they are read.
  static constexpr int kCols = 10, kCell = 124, kThumb = 108, kLabel = 16;
  int w = kCols * kCell, h = 0;
  std::vector<uint32_t> px;

  void Build(const std::vector<std::shared_ptr<const eng::Picture>>& pics) {
    // Rounds up: 23 pictures give (23 + 9) / 10 = 3 rows and a height of 420. The pointers are
    // followed unchecked, so the list must hold no null.
    int rows = (int(pics.size()) + kCols - 1) / kCols;
    h = rows * (kCell + kLabel);
    px.assign(size_t(w) * size_t(h), 0xff202020u);
    for (size_t i = 0; i < pics.size(); ++i) {
      int cx = int(i % kCols) * kCell, cy = int(i / kCols) * (kCell + kLabel);
      Thumb(*pics[i], cx + (kCell - kThumb) / 2, cy + (kCell - kThumb) / 2);
      Label(pics[i]->path, cx + kCell / 2, cy + kCell + kLabel / 2 - 4);
    }
  }

  // The only place that writes pixels after the fill. It drops points outside the sheet, clamps
  // each channel, and packs red into the low byte with full opacity.
  void Put(int x, int y, float r, float g, float b) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f)); };
    px[size_t(y) * size_t(w) + size_t(x)] = c(r) | (c(g) << 8) | (c(b) << 16) | 0xff000000u;
  }

  void Thumb(const eng::Picture& p, int x0, int y0) {
    // One scale for both directions keeps the proportions, and the cap at 1 means small pictures
    // are not enlarged. A 900 by 340 picture scales by 0.12 to a height of 40, centred 34 pixels
    // down. The minimum of 1 keeps very thin pictures visible.
    float k = std::min(float(kThumb) / float(p.width), float(kThumb) / float(p.height));
    k = std::min(k, 1.0f);
    int tw = std::max(1, int(float(p.width) * k)), th = std::max(1, int(float(p.height) * k));
    int ox = x0 + (kThumb - tw) / 2, oy = y0 + (kThumb - th) / 2;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        // Area average over the source pixels this thumbnail pixel covers.
        int sx0 = int(float(x) / k), sx1 = std::max(sx0 + 1, int(float(x + 1) / k));
        // At least one source row is always covered, as with columns, even at scale 1; the loops
        // below stop at the picture's edge.
        int sy0 = int(float(y) / k), sy1 = std::max(sy0 + 1, int(float(y + 1) / k));
        float r = 0, g = 0, b = 0, a = 0, n = 0;
        for (int sy = sy0; sy < std::min(sy1, p.height); ++sy)
          for (int sx = sx0; sx < std::min(sx1, p.width); ++sx) {
            uint32_t v = p.pixels[size_t(sy) * size_t(p.width) + size_t(sx)];
            float al = float(v >> 24) / 255.0f;
            // Colours are weighted by opacity, so the hidden colour of transparent pixels does not
            // tint the average.
            r += float(v & 255) * al;
            g += float((v >> 8) & 255) * al;
            b += float((v >> 16) & 255) * al;
            a += al;
            n += 1;
          }
        const float bg = 58.0f;  // flat, so the sheet stays small
        // cover is the mean opacity and r * inv the mean visible colour, laid over the grey. Two
        // opaque white and two clear pixels give 255 * 0.5 + 58 * 0.5 = 156.5, stored as 156. A
        // fully clear area has inv 0 and shows plain grey.
        float cover = n > 0 ? a / n : 0;
        float inv = a > 0 ? 1.0f / a : 0;
        Put(ox + x, oy + y, r * inv * cover + bg * (1 - cover), g * inv * cover + bg * (1 - cover),
            b * inv * cover + bg * (1 - cover));
      }
  }

  void Label(const std::string& text, int cx, int cy) {
    // Drops the part up to the first slash, so "Art/ui/button_gold" reads "ui/button_gold".
    // Without a slash, find returns npos, which plus 1 wraps to 0 and keeps the whole name.
    std::string shown = text.substr(text.find('/') + 1);
    int size = art::FitSize(shown, art::Face::Sans, 12, kCell - 6);
    art::Mask m = art::TextMask(shown, art::Face::Sans, size);
    int x0 = cx - m.width() / 2, y0 = cy - m.height() / 2;
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x) {
        float a = m.at(x, y);
        // Blends by hand from 32, the sheet's background set in Build, up to 222. Change the two
        // together, or the letters' soft edges will show.
        if (a > 0) Put(x0 + x, y0 + y, 32 + 190 * a, 32 + 190 * a, 32 + 190 * a);
      }
  }
};

bool InSheet(const std::string& path) {
  // One full suit, the aces, the wild faces, joker and back, and two celebration frames keep
  // the sheet small.
  if (path.rfind("Art/keno/celebrate_", 0) == 0) return path.back() == '0' || path.back() == '4';
  // rfind with position 0 tests for a prefix. Anything that is not a card goes in; cards must
  // match one of the patterns below. This limits only the sheet, not the PNG files.
  if (path.rfind("Art/cards/", 0) != 0) return true;
  return path.find("spade_") != std::string::npos || path.find("_A") != std::string::npos ||
         path.find("_wild") != std::string::npos || path.find("joker") != std::string::npos ||
         path.find("back") != std::string::npos || path.find("heart_K") != std::string::npos ||
         path.find("diamond_Q") != std::string::npos;
}
}  // namespace

int main(int argc, char** argv) {
  // Installed ahead of both modes, before any picture is loaded.
  eng::InstallGlyphRasterizer(&ttf::Glyphs());
  if (argc < 2) {
    std::fprintf(stderr, "usage: art-dump OUT_DIR [--sheet FILE.png] | art-dump --splash\n");
    return 2;
  }
  if (std::string(argv[1]) == "--splash") {
    // Started before the resources are set up, so the total covers installing and printing as well
    // as the four loads.
    auto start = Clock::now();
    eng::Resources res;
    art::Install(res);
    for (const char* p : {"Art/bg/splash", "Art/title/logo", "Art/ui/button_gold"}) {
      auto a = Clock::now();
      // The load finishes before the clock is read again in the printf arguments, so printing this
      // line is not part of its time. A missing item is reported but does not stop the run.
      bool ok = res.LoadPicture(p) != nullptr;
      std::printf("%-20s %7.3f ms%s\n", p, Ms(a, Clock::now()), ok ? "" : " MISSING");
    }
    auto a = Clock::now();
    bool ok = res.LoadSound("Sounds/splash") != nullptr;
    std::printf("%-20s %7.3f ms%s\n", "Sounds/splash", Ms(a, Clock::now()), ok ? "" : " MISSING");
    std::printf("%-20s %7.3f ms\n", "splash total", Ms(start, Clock::now()));
    return 0;
  }
  std::string out = argv[1], sheetFile;
  // The bound guarantees that a value follows, so a trailing --sheet is ignored. If it is given
  // twice, the last file wins.
  for (int i = 2; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--sheet") sheetFile = argv[i + 1];
  std::filesystem::create_directories(out);

  auto t0 = Clock::now();
  eng::Resources res;
  art::Install(res);
  auto t1 = Clock::now();
  std::printf("install                          %8.3f ms\n", Ms(t0, t1));
  // Asked for here so that work done on the first font query is timed on its own and not added to
  // the first picture with text.
  bool fonts = art::FontsAvailable();
  auto t2 = Clock::now();
  std::printf("font start-up                    %8.3f ms%s\n", Ms(t1, t2), fonts ? "" : " (no fonts!)");

  std::vector<std::shared_ptr<const eng::Picture>> sheet;
  double total = 0;
  for (const std::string& path : art::PicturePaths()) {
    auto a = Clock::now();
    auto pic = res.LoadPicture(path);
    auto b = Clock::now();
    // Covers the load alone, not the PNG writing below, and counts failed loads too.
    total += Ms(a, b);
    if (!pic) {
      std::printf("MISSING %s\n", path.c_str());
      continue;
    }
    std::printf("%-32s %8.3f ms  %dx%d\n", path.c_str(), Ms(a, b), pic->width, pic->height);
    SavePng(out + "/" + FileName(path) + ".png", pic->width, pic->height, pic->pixels);
    // The shared pointer keeps the picture alive until the sheet is built at the end.
    if (InSheet(path)) sheet.push_back(pic);
  }
  std::printf("all pictures                     %8.3f ms\n", total);
  // Reused for the sounds, so it must be cleared first.
  total = 0;
  for (const std::string& path : art::SoundPaths()) {
    auto a = Clock::now();
    auto snd = res.LoadSound(path);
    auto b = Clock::now();
    total += Ms(a, b);
    if (!snd) {
      std::printf("MISSING %s\n", path.c_str());
      continue;
    }
    int peak = 0;
    // Widened to int before abs, because 32768, the size of the lowest 16-bit sample, does not fit
    // in 16 bits.
    for (int16_t s : snd->samples) peak = std::max(peak, std::abs(int(s)));
    std::printf("%-32s %8.3f ms  %.2f s peak %.2f\n", path.c_str(), Ms(a, b), snd->Seconds(), peak / 32767.0);
    SaveWav(out + "/" + FileName(path) + ".wav", *snd);
  }
  std::printf("all sounds                       %8.3f ms\n", total);

  // Comes last because the sheet's height depends on how many pictures were collected.
  if (!sheetFile.empty()) {
    Sheet s;
    s.Build(sheet);
    SavePng(sheetFile, s.w, s.h, s.px);
  }
  return 0;
}
