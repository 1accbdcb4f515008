// Full-screen felt backgrounds, drawn at half the canvas size and stretched by the renderer.
// Everything that varies smoothly comes from small lookup tables so a background costs a few
// milliseconds.
#include <array>

#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"

namespace art {

namespace {
constexpr int kW = 960, kH = 540;
constexpr float kCx = kW * 0.5f, kCy = kH * 0.46f;
constexpr int kLut = 2048;
constexpr float kQMax = 2.6f;  // largest squared elliptical distance (the corners)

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
  std::array<float, kW> ex2;
  std::array<float, kH> ey2;
  Ellipse() {
    for (int x = 0; x < kW; ++x) {
      float e = (float(x) + 0.5f - kCx) / (kW * 0.5f);
      ex2[size_t(x)] = e * e * (kLut / kQMax);
    }
    for (int y = 0; y < kH; ++y) {
      float e = (float(y) + 0.5f - kCy) / (kH * 0.55f);
      ey2[size_t(y)] = e * e * (kLut / kQMax);
    }
  }
  int Index(int x, int y) const { return std::min(kLut, int(ex2[size_t(x)] + ey2[size_t(y)])); }
};

// Writes an opaque picture; noise breaks up the gradients so stretching shows no banding.
// Rows are painted into channel arrays first so the grain and packing loop vectorises.
template <class Paint>
std::shared_ptr<eng::Picture> Opaque(const std::string& path, Paint paint) {
  auto pic = std::make_shared<eng::Picture>();
  pic->path = path;
  pic->width = kW;
  pic->height = kH;
  pic->pixels.resize(size_t(kW) * kH);
  alignas(32) float r[kW], g[kW], b[kW];
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Rgba c = paint(x, y);
      r[x] = c.r;
      g[x] = c.g;
      b[x] = c.b;
    }
    uint32_t* out = &pic->pixels[size_t(y) * kW];
    for (int x = 0; x < kW; ++x) {
      uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + 0x9e3779b9u;
      h = (h ^ (h >> 13)) * 1274126177u;
      h ^= h >> 16;
      float n = (255.0f * 0.986f) + float(h & 0xffff) * (255.0f * 0.028f / 65535.0f);  // fibre grain
      int ri = int(r[x] * n + 0.5f), gi = int(g[x] * n + 0.5f), bi = int(b[x] * n + 0.5f);
      ri = ri > 255 ? 255 : ri;
      gi = gi > 255 ? 255 : gi;
      bi = bi > 255 ? 255 : bi;
      out[x] = uint32_t(ri) | (uint32_t(gi) << 8) | (uint32_t(bi) << 16) | 0xff000000u;
    }
  }
  return pic;
}

std::shared_ptr<eng::Picture> Table(const std::string& path) {
  const Radial radial(1.0f);
  const Ellipse e;
  return Opaque(path, [&](int x, int y) { return radial.colour[size_t(e.Index(x, y))]; });
}

std::shared_ptr<eng::Picture> Lobby(const std::string& path) {
  const Radial radial(0.92f);
  const Ellipse e;
  const Rgba gold = Hex(0xf2c14e);
  // A thin diamond lattice: coverage of a line by the pixel's position along each diagonal.
  constexpr int kCell = 48;
  std::array<float, kCell> line{};
  for (int i = 0; i < kCell; ++i) {
    float d = float(std::min(i, kCell - i)) * 0.7071f;
    line[size_t(i)] = Coverage(d - 0.6f);
  }
  // Soft light from the top centre, separable.
  std::array<float, kW> gx{};
  std::array<float, kH> gy{};
  for (int x = 0; x < kW; ++x) {
    float dx = (float(x) - kCx) / kW;
    gx[size_t(x)] = std::exp(-dx * dx * 3.0f);
  }
  for (int y = 0; y < kH; ++y) {
    float dy = float(y) / kH;
    gy[size_t(y)] = std::exp(-dy * dy * 9.0f) * 0.22f;
  }
  const Rgba top = Hex(0x3fa86a);
  return Opaque(path, [&](int x, int y) {
    int i = e.Index(x, y);
    Rgba c = radial.colour[size_t(i)];
    float l = std::max(line[size_t((x + y) % kCell)], line[size_t((x - y + kCell * 40) % kCell)]);
    float fade = 1.0f - float(i) / kLut;
    c = Mix(c, gold, l * (0.035f + 0.06f * fade));
    return Mix(c, top, gx[size_t(x)] * gy[size_t(y)]);
  });
}

std::shared_ptr<eng::Picture> Splash(const std::string& path) {
  const Radial radial(1.1f);
  const Ellipse e;
  const Rgba gold = Hex(0xffd86b), halo = Hex(0x49c07a);
  // Ray brightness by angle and by distance.
  constexpr int kAngles = 2048;
  std::array<float, kAngles + 1> ray{};
  for (int i = 0; i <= kAngles; ++i) {
    float a = (float(i) / kAngles * 2.0f - 1.0f) * kPi;
    ray[size_t(i)] = Smooth(0.55f, 0.95f, 0.5f + 0.5f * std::cos(a * 18.0f));
  }
  constexpr float kMaxD2 = 560.0f * 560.0f;
  std::array<float, kLut + 1> fall{}, glow{};
  for (int i = 0; i <= kLut; ++i) {
    float dist = std::sqrt(float(i) / kLut * kMaxD2);
    fall[size_t(i)] = std::exp(-dist / 420.0f) * Smooth(20.0f, 140.0f, dist) * 0.11f;
    glow[size_t(i)] = std::exp(-dist * dist / (2.0f * 180.0f * 180.0f)) * 0.35f;
  }
  // The ray term changes slowly, so it is worked out once per 2x2 block.
  constexpr int kHw = kW / 2, kHh = kH / 2;
  std::vector<float> rays(size_t(kHw) * kHh);
  std::vector<uint16_t> dist(size_t(kHw) * kHh);
  for (int y = 0; y < kHh; ++y)
    for (int x = 0; x < kHw; ++x) {
      float dx = float(x * 2) + 1.0f - kCx, dy = float(y * 2) + 1.0f - kCy;
      int di = std::min(kLut, int((dx * dx + dy * dy) * (kLut / kMaxD2)));
      int ai = std::clamp(int((FastAtan2(dy, dx) / kPi + 1.0f) * 0.5f * kAngles), 0, kAngles);
      rays[size_t(y) * kHw + size_t(x)] = ray[size_t(ai)] * fall[size_t(di)];
      dist[size_t(y) * kHw + size_t(x)] = uint16_t(di);
    }
  return Opaque(path, [&](int x, int y) {
    size_t h = size_t(y >> 1) * kHw + size_t(x >> 1);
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
