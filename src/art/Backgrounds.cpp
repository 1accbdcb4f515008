// Full-screen felt backgrounds, drawn smaller than the canvas and stretched by the renderer.
// Everything that varies smoothly comes from small lookup tables so a background costs a few
// milliseconds. The splash and table ones are smallest: they have no fine detail to lose (the
// splash one is also drawn before the first frame).
#include <array>

#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"

namespace art {

namespace {
constexpr int kLut = 2048;
constexpr float kQMax = 2.6f;  // largest squared elliptical distance (the corners)

struct Frame {
  int w, h;
  float cx() const { return float(w) * 0.5f; }
  float cy() const { return float(h) * 0.46f; }
};

// Felt colour times vignette by squared elliptical distance from the light's centre.
struct Radial {
  std::array<Rgba, kLut + 1> colour;
  explicit Radial(float light) {
    static const std::vector<Rgba> stops = {Hex(0x1c8c52), Hex(0x117041), Hex(0x0a4f2d), Hex(0x053820),
                                            Hex(0x021f11)};
    for (int i = 0; i <= kLut; ++i) {
      float d = std::sqrt(float(i) / kLut * kQMax);
      Rgba c = Ramp(stops, Clamp01(d * 0.62f - 0.04f + (1.0f - light) * 0.2f));
      colour[size_t(i)] = Scale(c, 1.0f - 0.4f * Smooth(0.75f, 1.6f, d));
    }
  }
};

// Table index of every pixel's squared elliptical distance, from per-column and per-row terms.
struct Ellipse {
  std::vector<float> ex2, ey2;
  explicit Ellipse(Frame f) : ex2(size_t(f.w)), ey2(size_t(f.h)) {
    for (int x = 0; x < f.w; ++x) {
      float e = (float(x) + 0.5f - f.cx()) / (float(f.w) * 0.5f);
      ex2[size_t(x)] = e * e * (kLut / kQMax);
    }
    for (int y = 0; y < f.h; ++y) {
      float e = (float(y) + 0.5f - f.cy()) / (float(f.h) * 0.55f);
      ey2[size_t(y)] = e * e * (kLut / kQMax);
    }
  }
  int Index(int x, int y) const { return std::min(kLut, int(ex2[size_t(x)] + ey2[size_t(y)])); }
};

// Writes an opaque picture; grain breaks up the gradients so stretching shows no banding.
// Rows are painted into channel arrays first so the grain and packing loop vectorises.
template <class Paint>
std::shared_ptr<eng::Picture> Opaque(const std::string& path, Frame f, float grain, Paint paint) {
  auto pic = std::make_shared<eng::Picture>();
  pic->path = path;
  pic->width = f.w;
  pic->height = f.h;
  pic->pixels.resize(size_t(f.w) * size_t(f.h));
  std::vector<float> r(size_t(f.w)), g(size_t(f.w)), b(size_t(f.w));
  const float base = 255.0f * (1.0f - grain), spread = 255.0f * 2.0f * grain / 65535.0f;
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      Rgba c = paint(x, y);
      r[size_t(x)] = c.r;
      g[size_t(x)] = c.g;
      b[size_t(x)] = c.b;
    }
    uint32_t* out = &pic->pixels[size_t(y) * size_t(f.w)];
    for (int x = 0; x < f.w; ++x) {
      uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + 0x9e3779b9u;
      h = (h ^ (h >> 13)) * 1274126177u;
      h ^= h >> 16;
      float n = base + float(h & 0xffff) * spread;
      int ri = int(r[size_t(x)] * n + 0.5f), gi = int(g[size_t(x)] * n + 0.5f), bi = int(b[size_t(x)] * n + 0.5f);
      ri = ri > 255 ? 255 : ri;
      gi = gi > 255 ? 255 : gi;
      bi = bi > 255 ? 255 : bi;
      out[x] = uint32_t(ri) | (uint32_t(gi) << 8) | (uint32_t(bi) << 16) | 0xff000000u;
    }
  }
  return pic;
}

std::shared_ptr<eng::Picture> Table(const std::string& path) {
  // Nothing but smooth light: a third of the canvas size loses nothing and halves the memory.
  const Frame f{640, 360};
  const Radial radial(1.0f);
  const Ellipse e(f);
  return Opaque(path, f, 0.014f, [&](int x, int y) { return radial.colour[size_t(e.Index(x, y))]; });
}

std::shared_ptr<eng::Picture> Lobby(const std::string& path) {
  const Frame f{960, 540};
  const Radial radial(0.92f);
  const Ellipse e(f);
  const Rgba gold = Hex(0xf2c14e), top = Hex(0x3fa86a);
  // A thin diamond lattice: coverage of a line by the pixel's position along each diagonal.
  constexpr int kCell = 48;
  std::array<float, kCell> line{};
  for (int i = 0; i < kCell; ++i) line[size_t(i)] = Coverage(float(std::min(i, kCell - i)) * 0.7071f - 0.6f);
  // Soft light from the top centre, separable.
  std::vector<float> gx(size_t(f.w)), gy(size_t(f.h));
  for (int x = 0; x < f.w; ++x) {
    float dx = (float(x) - f.cx()) / float(f.w);
    gx[size_t(x)] = std::exp(-dx * dx * 3.0f);
  }
  for (int y = 0; y < f.h; ++y) {
    float dy = float(y) / float(f.h);
    gy[size_t(y)] = std::exp(-dy * dy * 9.0f) * 0.22f;
  }
  return Opaque(path, f, 0.014f, [&](int x, int y) {
    int i = e.Index(x, y);
    Rgba c = radial.colour[size_t(i)];
    float l = std::max(line[size_t((x + y) % kCell)], line[size_t((x - y + kCell * 40) % kCell)]);
    float fade = 1.0f - float(i) / kLut;
    c = Mix(c, gold, l * (0.035f + 0.06f * fade));
    return Mix(c, top, gx[size_t(x)] * gy[size_t(y)]);
  });
}

std::shared_ptr<eng::Picture> Splash(const std::string& path) {
  const Frame f{640, 360};
  const float scale = float(f.w) / 960.0f;  // the ray and halo sizes were set at 960 wide
  const Radial radial(1.1f);
  const Ellipse e(f);
  const Rgba gold = Hex(0xffd86b), halo = Hex(0x49c07a);
  // Ray brightness by angle and by distance.
  constexpr int kAngles = 2048;
  std::array<float, kAngles + 1> ray{};
  for (int i = 0; i <= kAngles; ++i) {
    float a = (float(i) / kAngles * 2.0f - 1.0f) * kPi;
    ray[size_t(i)] = Smooth(0.55f, 0.95f, 0.5f + 0.5f * std::cos(a * 18.0f));
  }
  const float maxD2 = 560.0f * 560.0f * scale * scale;
  std::array<float, kLut + 1> fall{}, glow{};
  for (int i = 0; i <= kLut; ++i) {
    float dist = std::sqrt(float(i) / kLut * maxD2) / scale;
    fall[size_t(i)] = std::exp(-dist / 420.0f) * Smooth(20.0f, 140.0f, dist) * 0.09f;
    glow[size_t(i)] = std::exp(-dist * dist / (2.0f * 180.0f * 180.0f)) * 0.35f;
  }
  // The ray term changes slowly, so it is worked out once per 2x2 block.
  const int hw = f.w / 2, hh = f.h / 2;
  std::vector<float> rays(size_t(hw) * size_t(hh));
  std::vector<uint16_t> dist(size_t(hw) * size_t(hh));
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < hw; ++x) {
      float dx = float(x * 2) + 1.0f - f.cx(), dy = float(y * 2) + 1.0f - f.cy();
      int di = std::min(kLut, int((dx * dx + dy * dy) * (kLut / maxD2)));
      int ai = std::clamp(int((FastAtan2(dy, dx) / kPi + 1.0f) * 0.5f * kAngles), 0, kAngles);
      rays[size_t(y) * size_t(hw) + size_t(x)] = ray[size_t(ai)] * fall[size_t(di)];
      dist[size_t(y) * size_t(hw) + size_t(x)] = uint16_t(di);
    }
  return Opaque(path, f, 0.008f, [&](int x, int y) {
    size_t h = size_t(y >> 1) * size_t(hw) + size_t(x >> 1);
    Rgba c = radial.colour[size_t(e.Index(x, y))];
    c = Mix(c, gold, rays[h]);
    return Mix(c, halo, glow[dist[h]]);
  });
}
}  // namespace

void AddBackgrounds(PictureTable& t) {
  t[kTableBackground] = Table;
  t[kLobbyBackground] = Lobby;
  t[kSplashBackground] = Splash;
}

}  // namespace art
