#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/Offscreen.h"

namespace {

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Draws into a memory surface with the software renderer, as the screenshot does.
struct CanvasRendererTest : ::testing::Test {
  eng::World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::CanvasRenderer> canvas;
  sdl::Letterbox lb;

  void Open(int w, int h) {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    canvas = std::make_unique<sdl::CanvasRenderer>(renderer);
    lb = sdl::Letterbox::Fit(w, h);
  }
  void SetUp() override { Open(192, 108); }
  void TearDown() override {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  bool Draw(bool force = false) { return canvas->Draw(world, lb, force); }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
  }
  // A pixel at a canvas point.
  Rgb AtCanvas(float x, float y) const {
    const eng::Vec2 p = lb.CanvasToPixel(eng::Vec2{x, y});
    return At(int(p.x), int(p.y));
  }
  // A plain-colour object of size w x h centred at (cx, cy) on the canvas.
  eng::GameObject& Box(eng::GameObject* parent, const std::string& name, float cx, float cy, float w, float h,
                       eng::Color c) {
    eng::GameObject& o = parent ? parent->CreateChild(name) : world.CreateObject(name);
    o.rect.anchorMin = o.rect.anchorMax = {0, 0};
    if (parent) o.rect.anchorMin = o.rect.anchorMax = {0.5f, 0.5f};
    o.rect.anchoredPosition = {cx, cy};  // from the parent's centre, or the canvas origin
    o.rect.sizeDelta = {w, h};
    o.AddComponent<eng::Image>().color = c;
    return o;
  }
  eng::GameObject& Background(eng::Color c) { return Box(nullptr, "Bg", 960, 540, 1920, 1080, c); }
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

TEST_F(CanvasRendererTest, DrawsInTreeOrderWithLayersAndSkipsInactiveObjects) {
  auto& bg = Background(eng::Colors::Blue);
  Box(&bg, "Red", 0, 0, 400, 400, eng::Colors::Red);             // child of the background: above it
  Box(nullptr, "Green", 960 + 150, 540, 400, 400, {0, 1, 0, 1}).sortingLayer = 1;  // a higher root layer
  Box(nullptr, "Hidden", 200, 200, 200, 200, eng::Colors::Red).SetActive(false);
  Box(nullptr, "Clear", 1700, 200, 200, 200, eng::Colors::Clear);
  ASSERT_TRUE(Draw());
  EXPECT_EQ(AtCanvas(960 - 150, 540), kRed);
  EXPECT_EQ(AtCanvas(960 + 100, 540), kGreen);  // the layer wins over the red box below it
  EXPECT_EQ(AtCanvas(200, 200), kBlue);
  EXPECT_EQ(AtCanvas(1700, 200), kBlue);
  EXPECT_EQ(AtCanvas(50, 1030), kBlue);
}

TEST_F(CanvasRendererTest, PlacesObjectsWhereTheLayoutDoesThroughScaledParents) {
  Open(1920, 1080);
  auto& panel = Box(nullptr, "Panel", 700, 400, 600, 300, eng::Colors::Red);
  panel.rect.scale = {1.5f, 0.5f};
  panel.rect.pivot = {0.25f, 0.75f};
  auto& child = Box(&panel, "Child", 50, -20, 100, 60, eng::Colors::Blue);
  child.rect.anchorMin = {0.1f, 0.2f};
  child.rect.anchorMax = {0.6f, 0.9f};
  child.rect.scale = {2, 2};
  auto& leaf = Box(&child, "Leaf", 10, 10, 20, 20, eng::Colors::White);
  ASSERT_TRUE(Draw());
  ASSERT_EQ(canvas->items().size(), 3u);
  const eng::GameObject* objs[] = {&panel, &child, &leaf};
  for (int i = 0; i < 3; ++i) {
    const eng::Rect want = lb.CanvasToPixel(world.CanvasRect(*objs[i]));
    const SDL_FRect got = canvas->items()[size_t(i)].dst;
    SCOPED_TRACE(objs[i]->name);
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
    EXPECT_NEAR(got.w, want.width, 1.0f);
    EXPECT_NEAR(got.h, want.height, 1.0f);
  }
}

TEST_F(CanvasRendererTest, TextsUnderAScaledParentAreDrawnAtTheScaledSize) {
  Open(1920, 1080);
  auto& panel = Box(nullptr, "Panel", 960, 540, 800, 400, eng::Colors::Blue);
  panel.rect.scale = {0.5f, 0.5f};
  auto& label = panel.CreateChild("Label");
  label.rect.sizeDelta = {600, 100};
  auto& t = label.AddComponent<eng::Text>();
  t.text = "12";
  t.fontSize = 60;
  ASSERT_TRUE(Draw());
  const auto* e = canvas->texts().Find(t);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->pixelSize, 30);
}

TEST_F(CanvasRendererTest, ColoursBlendByTheirAlpha) {
  Background(eng::Colors::Blue);
  Box(nullptr, "Veil", 960, 540, 400, 400, {1, 0, 0, 0.5f});
  ASSERT_TRUE(Draw());
  const Rgb c = AtCanvas(960, 540);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_EQ(c.g, 0);
  EXPECT_NEAR(c.b, 127, 2);
}

TEST_F(CanvasRendererTest, BarsStayBlackAndNothingSpillsIntoThem) {
  Open(192, 148);  // 20 pixel bars above and below the 192x108 canvas
  Background(eng::Colors::Blue);
  Box(nullptr, "Spill", 960, 1080, 400, 400, eng::Colors::Red);  // half above the canvas
  ASSERT_TRUE(Draw());
  EXPECT_FLOAT_EQ(lb.offsetY, 20);
  EXPECT_EQ(At(96, 10), kBlack);
  EXPECT_EQ(At(96, 21), kRed);
  EXPECT_EQ(At(96, 140), kBlack);
  EXPECT_EQ(At(5, 100), kBlue);
}

TEST_F(CanvasRendererTest, RotatesAboutThePivotCounterClockwise) {
  Background(eng::Colors::Black);
  // A bar 800 wide, 80 high, its pivot at its left end, turned a quarter turn: it points up.
  auto& bar = Box(nullptr, "Bar", 960, 540, 800, 80, eng::Colors::Red);
  bar.rect.pivot = {0, 0.5f};
  bar.rect.rotationZ = 90;
  ASSERT_TRUE(Draw());
  EXPECT_EQ(AtCanvas(960, 540 + 400), kRed);
  EXPECT_EQ(AtCanvas(960 + 400, 540), kBlack);
  EXPECT_EQ(AtCanvas(960, 540 - 300), kBlack);
}

std::shared_ptr<eng::Picture> NineSlicePicture() {
  // 8x8: a 2-pixel red frame whose corners are green, a blue middle.
  auto pic = std::make_shared<eng::Picture>();
  pic->width = pic->height = 8;
  pic->pixels.resize(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool edgeX = x < 2 || x >= 6, edgeY = y < 2 || y >= 6;
      pic->pixels[size_t(y * 8 + x)] = edgeX && edgeY ? 0xff00ff00u : (edgeX || edgeY) ? 0xff0000ffu : 0xffff0000u;
    }
  for (int& b : pic->border) b = 2;
  return pic;
}

TEST_F(CanvasRendererTest, NineSliceKeepsItsCornersAndStretchesTheRest) {
  Open(1920, 1080);
  auto& panel = Box(nullptr, "Panel", 960, 540, 1000, 400, eng::Colors::White);
  panel.GetComponent<eng::Image>()->sprite = NineSlicePicture();
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->items().size(), 9u);
  const float left = 460, bottom = 340;  // lower-left corner of the panel
  EXPECT_EQ(AtCanvas(left + 0.5f, bottom + 0.5f), kGreen);
  EXPECT_EQ(AtCanvas(left + 1.5f, bottom + 1.5f), kGreen);
  EXPECT_EQ(AtCanvas(left + 500, bottom + 1), kRed);   // bottom edge, 2 units high
  EXPECT_EQ(AtCanvas(left + 500, bottom + 3), kBlue);  // the stretched middle
  EXPECT_EQ(AtCanvas(left + 999, bottom + 200), kRed);
  EXPECT_EQ(canvas->pictureTextures(), 1u);
}

TEST_F(CanvasRendererTest, PreserveAspectFitsThePictureInsideItsRectangle) {
  Open(1920, 1080);
  Background(eng::Colors::Black);
  auto pic = std::make_shared<eng::Picture>();
  pic->width = 2;
  pic->height = 1;
  pic->pixels = {0xff0000ffu, 0xff0000ffu};
  auto& img = Box(nullptr, "Wide", 960, 540, 400, 400, eng::Colors::White);
  img.GetComponent<eng::Image>()->sprite = pic;
  img.GetComponent<eng::Image>()->preserveAspect = true;
  ASSERT_TRUE(Draw());
  EXPECT_EQ(AtCanvas(960, 540), kRed);
  EXPECT_EQ(AtCanvas(960, 540 + 150), kBlack);  // 400x200 picture: nothing above 640
  EXPECT_EQ(AtCanvas(960 - 190, 540 + 90), kRed);
}

TEST_F(CanvasRendererTest, TintsSpritesAndDrawsTextsWithTheirColour) {
  Open(960, 540);
  Background(eng::Colors::Black);
  auto pic = std::make_shared<eng::Picture>();
  pic->width = pic->height = 1;
  pic->pixels = {0xffffffffu};
  auto& tinted = Box(nullptr, "Tinted", 300, 540, 200, 200, {0, 1, 0, 1});
  tinted.GetComponent<eng::Image>()->sprite = pic;
  auto& label = world.CreateObject("Label");
  label.rect.sizeDelta = {800, 200};
  auto& t = label.AddComponent<eng::Text>();
  t.text = "8888888";
  t.fontSize = 120;
  t.color = eng::Colors::Red;
  ASSERT_TRUE(Draw());
  EXPECT_EQ(AtCanvas(300, 540), kGreen);
  int red = 0, other = 0;
  for (int y = 220; y < 320; ++y)
    for (int x = 280; x < 680; ++x) {
      const Rgb c = At(x, y);
      if (c.r > 200 && c.g == 0 && c.b == 0) ++red;
      else if (c.g > 0 || c.b > 0) ++other;
    }
  EXPECT_GT(red, 500);
  EXPECT_EQ(other, 0);
}

// Where tinted copies are kept (the software renderer), a coloured text is rendered in its
// colour rather than kept twice, white and tinted; faded or not, it shows its colour.
TEST_F(CanvasRendererTest, AColouredTextIsKeptOnceInItsColour) {
  Open(960, 540);
  Background(eng::Colors::Black);
  const eng::Color colours[2] = {{0.8f, 0.4f, 0.2f, 1.0f}, {0.3f, 0.9f, 0.6f, 0.5f}};
  for (int i = 0; i < 2; ++i) {
    auto& label = world.CreateObject("Label" + std::to_string(i));
    label.rect.anchoredPosition = {0, i == 0 ? 200.0f : -200.0f};
    label.rect.sizeDelta = {800, 200};
    auto& t = label.AddComponent<eng::Text>();
    t.text = "8888888";
    t.fontSize = 120;
    t.color = colours[i];
  }
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->prescaledTextures(), 0u);
  const auto near = [](const Rgb& c, int r, int g, int b) {
    return std::abs(c.r - r) <= 1 && std::abs(c.g - g) <= 1 && std::abs(c.b - b) <= 1;
  };
  int solid = 0, faded = 0;
  for (int y = 0; y < 540; ++y)
    for (int x = 0; x < 960; ++x) {
      const Rgb c = At(x, y);
      solid += c.r == 204 && c.g == 102 && c.b == 51;
      faded += near(c, 38, 115, 77);
    }
  EXPECT_GT(solid, 300);
  EXPECT_GT(faded, 300);
}

// A locked button (not interactable, or its component switched off) is drawn in its disabled
// tint, together with everything it holds; a live one and its neighbours are drawn as they are.
TEST_F(CanvasRendererTest, ALockedButtonIsDrawnDimmedWithWhatItHolds) {
  Background(eng::Colors::Black);
  auto& live = Box(nullptr, "Live", 400, 540, 300, 300, eng::Colors::Red);
  live.AddComponent<eng::Button>();
  auto& locked = Box(nullptr, "Locked", 960, 540, 300, 300, eng::Colors::Red);
  auto& button = locked.AddComponent<eng::Button>();
  Box(&locked, "Icon", 0, 0, 100, 100, eng::Colors::White);
  auto& off = Box(nullptr, "Off", 1500, 540, 300, 300, eng::Colors::Blue);
  auto& offButton = off.AddComponent<eng::Button>();
  ASSERT_TRUE(Draw());
  const Rgb before = AtCanvas(960, 540);
  EXPECT_EQ(before, (Rgb{255, 255, 255}));

  button.interactable = false;
  offButton.SetEnabled(false);
  ASSERT_TRUE(Draw());  // a lock alone changes the picture
  EXPECT_EQ(AtCanvas(400, 540), kRed);
  EXPECT_EQ(AtCanvas(960, 540), (Rgb{140, 140, 140}));  // the icon it holds
  EXPECT_EQ(AtCanvas(960 + 120, 540), (Rgb{140, 0, 0}));
  EXPECT_EQ(AtCanvas(1500, 540), (Rgb{0, 0, 140}));

  button.disabledColor = {1, 1, 1, 0.5f};  // a button may fade instead
  ASSERT_TRUE(Draw());
  EXPECT_NEAR(AtCanvas(960 + 120, 540).r, 128, 2);

  button.interactable = true;
  ASSERT_TRUE(Draw());
  EXPECT_EQ(AtCanvas(960 + 120, 540), kRed);
}

TEST_F(CanvasRendererTest, AnUnchangedFrameIsNotDrawnAgain) {
  auto& bg = Background(eng::Colors::Blue);
  auto& box = Box(&bg, "Box", 0, 0, 100, 100, eng::Colors::Red);
  auto& label = box.CreateChild("Label");
  auto& text = label.AddComponent<eng::Text>();
  text.text = "1";
  EXPECT_TRUE(Draw());
  EXPECT_FALSE(Draw());
  box.rect.anchoredPosition.x += 40;
  EXPECT_TRUE(Draw());
  EXPECT_FALSE(Draw());
  box.GetComponent<eng::Image>()->color.a = 0.5f;
  EXPECT_TRUE(Draw());
  text.SetText("2");
  EXPECT_TRUE(Draw());
  text.SetColor(eng::Colors::Black);
  EXPECT_TRUE(Draw());
  box.rect.rotationZ = 10;
  EXPECT_TRUE(Draw());
  label.SetActive(false);
  EXPECT_TRUE(Draw());
  EXPECT_FALSE(Draw());
  EXPECT_TRUE(Draw(true));  // forced, as after the window was uncovered
  lb = sdl::Letterbox::Fit(192, 100);
  EXPECT_TRUE(Draw());  // a resized window
  EXPECT_EQ(canvas->framesDrawn(), 9u);
}

TEST_F(CanvasRendererTest, TexturesOfPicturesNoLongerDrawnAreDropped) {
  auto& img = Box(nullptr, "Picture", 960, 540, 100, 100, eng::Colors::White);
  auto pic = NineSlicePicture();
  img.GetComponent<eng::Image>()->sprite = pic;
  Draw();
  EXPECT_EQ(canvas->pictureTextures(), 1u);
  img.SetActive(false);
  for (int i = 0; i < 1300; ++i) Draw();  // past two sweeps without being drawn
  EXPECT_EQ(canvas->pictureTextures(), 0u);
  img.SetActive(true);
  EXPECT_TRUE(Draw());
  EXPECT_EQ(canvas->pictureTextures(), 1u);
}

TEST_F(CanvasRendererTest, ANewSceneKeepsOnlyTheTexturesItDraws) {
  auto shared = NineSlicePicture(), own = NineSlicePicture();
  for (const char* name : {"a", "b"}) {
    world.RegisterScene(name, [&, name](eng::World&) {
      Box(nullptr, "Shared", 500, 500, 100, 100, eng::Colors::White).GetComponent<eng::Image>()->sprite = shared;
      if (std::string(name) == "a")
        Box(nullptr, "Own", 900, 500, 100, 100, eng::Colors::White).GetComponent<eng::Image>()->sprite = own;
    });
  }
  world.LoadSceneNow("a");
  Draw();
  EXPECT_EQ(canvas->pictureTextures(), 2u);
  world.LoadSceneNow("b");
  Draw();
  EXPECT_EQ(canvas->pictureTextures(), 1u);
}

// Two draws of the same world compared pixel for pixel.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b, int* differing = nullptr) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    n += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                     static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0;
  if (differing) *differing = n;
  return n == 0;
}

// The largest difference of one colour channel between two draws.
int MaxChannelDifference(const SDL_Surface* a, const SDL_Surface* b) {
  int most = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w * 4; ++x) {
      const int d = int(static_cast<const Uint8*>(a->pixels)[y * a->pitch + x]) -
                    int(static_cast<const Uint8*>(b->pixels)[y * b->pitch + x]);
      most = std::max(most, std::abs(d));
    }
  return most;
}

// A ticket-like grid: pictured cells each with a number on it (the textures alternate), over a
// background, with a shower of turned, faded pieces of one picture across it and a panel.
void BuildGrid(CanvasRendererTest& t, std::shared_ptr<eng::Picture> cell, std::shared_ptr<eng::Picture> piece) {
  t.Background({0.1f, 0.3f, 0.2f, 1});
  for (int i = 0; i < 24; ++i) {
    auto& c = t.Box(nullptr, "Cell", 200.0f + float(i % 8) * 200, 800.0f - float(i / 8) * 250, 180, 180,
                    i % 3 ? eng::Colors::White : eng::Color{1, 0.8f, 0.2f, 1});
    c.GetComponent<eng::Image>()->sprite = cell;
    auto& label = c.CreateChild("Label");
    label.rect.anchorMin = {0, 0};
    label.rect.anchorMax = {1, 1};
    label.rect.sizeDelta = {0, 0};
    auto& text = label.AddComponent<eng::Text>();
    text.text = std::to_string(i + 1);
    text.fontSize = 90;
    text.color = i % 2 ? eng::Colors::Black : eng::Colors::Red;
  }
  t.Box(nullptr, "Panel", 960, 300, 900, 300, eng::Colors::White).GetComponent<eng::Image>()->sprite =
      NineSlicePicture();
  for (int i = 0; i < 60; ++i) {
    auto& p = t.Box(nullptr, "Piece", 100.0f + float(i * 131 % 1720), 600.0f + float(i * 71 % 400), 40, 60,
                    {1, float(i % 5) / 5, 0.3f, i % 4 ? 1.0f : 0.5f});
    p.rect.rotationZ = float(i * 37);
    p.GetComponent<eng::Image>()->sprite = piece;
  }
}

std::shared_ptr<eng::Picture> Solid(int w, int h, uint32_t rgba) {
  auto pic = std::make_shared<eng::Picture>();
  pic->width = w;
  pic->height = h;
  pic->pixels.assign(size_t(w * h), rgba);
  pic->pixels[0] = 0x80ffffffu;  // one see-through corner: blended, not copied
  return pic;
}

// An animation's large frames: only the one shown keeps a texture, a small picture keeps its own
// for a while as before.
TEST_F(CanvasRendererTest, ALargePictureKeepsItsTextureOnlyWhileDrawn) {
  auto& anim = Box(nullptr, "Animation", 960, 540, 600, 600, eng::Colors::White);
  auto& icon = Box(nullptr, "Icon", 200, 200, 100, 100, eng::Colors::White);
  std::vector<std::shared_ptr<eng::Picture>> frames;
  for (uint32_t i = 0; i < 3; ++i) frames.push_back(Solid(128, 128, 0xff000000u | (i * 80)));
  icon.GetComponent<eng::Image>()->sprite = Solid(8, 8, 0xffffffffu);
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& frame : frames) {
      anim.GetComponent<eng::Image>()->sprite = frame;
      EXPECT_TRUE(Draw());
      EXPECT_EQ(canvas->pictureTextures(), 2u);
    }
  icon.SetActive(false);
  anim.SetActive(false);
  EXPECT_TRUE(Draw());
  EXPECT_EQ(canvas->pictureTextures(), 1u);  // the icon's, until the sweep
}

TEST_F(CanvasRendererTest, ALargePictureDrawnFromItsKeptStretchKeepsNoTextureBesides) {
  Open(640, 360);
  auto badge = Solid(128, 128, 0xff2040c0u);
  badge->pixels[0] = 0x80ffffffu;  // not a soft shade: it is kept stretched
  auto& big = Box(nullptr, "Stretched", 960, 540, 600, 600, eng::Colors::White);
  big.GetComponent<eng::Image>()->sprite = badge;
  ASSERT_TRUE(Draw());
  const Rgb inside = AtCanvas(960, 540);
  EXPECT_EQ(canvas->prescaledTextures(), 1u);
  EXPECT_EQ(canvas->pictureTextures(), 1u);
  EXPECT_EQ(canvas->madePictureTextures(), 0u);  // the copy alone, once made
  // The copy made again at another size, from a texture made again for it.
  big.rect.sizeDelta = {500, 500};
  ASSERT_TRUE(Draw());
  EXPECT_EQ(AtCanvas(960, 540), inside);
  EXPECT_EQ(canvas->prescaledTextures(), 1u);
  // A size changing frame after frame (a tween) keeps the texture while it changes.
  big.rect.sizeDelta = {520, 520};
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->madePictureTextures(), 1u);
  ASSERT_TRUE(Draw(true));
  EXPECT_EQ(canvas->madePictureTextures(), 0u);
  badge.reset();  // held by the image alone, as an animation's frames are
  // An animation's next frame: the last one's copy goes as the frame is listed, before the new
  // one's is made.
  auto next = Solid(128, 128, 0xff40c020u);
  next->pixels[0] = 0x80ffffffu;
  big.GetComponent<eng::Image>()->sprite = next;
  canvas->Collect(world, lb);
  EXPECT_EQ(canvas->prescaledTextures(), 0u);
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->prescaledTextures(), 1u);
  // Drawn at its own size (no copy) it keeps its texture.
  big.rect.sizeDelta = {384, 384};  // 128 pixels at a third of the canvas scale
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->madePictureTextures(), 1u);
}

TEST_F(CanvasRendererTest, TurnedPiecesKeptTintedDrawAsTurnedAndTintedEachFrame) {
  Open(640, 360);
  BuildGrid(*this, Solid(8, 8, 0xffe0e0e0u), Solid(4, 6, 0xffffffffu));
  canvas->SetFastRotation(true);
  canvas->SetPreturn(false);
  ASSERT_TRUE(Draw(true));
  SDL_Surface* want = SDL_DuplicateSurface(surface);
  canvas->SetPreturn(true);
  for (int frame = 0; frame < 2; ++frame) {  // made, then reused
    ASSERT_TRUE(Draw(true));
    EXPECT_LE(MaxChannelDifference(surface, want), 2) << "frame " << frame;
  }
  // One copy per colour: the shower's pieces share them.
  EXPECT_GT(canvas->preturnedTextures(), 2u);
  EXPECT_LE(canvas->preturnedTextures(), 10u);
  SDL_FreeSurface(want);
}

TEST_F(CanvasRendererTest, GroupingTexturesDrawsTheSamePixelsAsTreeOrder) {
  Open(640, 360);
  BuildGrid(*this, Solid(8, 8, 0xffe0e0e0u), Solid(4, 6, 0xffffffffu));
  // Overlapping quads of two textures: the last red one must stay above the blue one.
  auto red = Solid(2, 2, 0xff0000ffu), blue = Solid(2, 2, 0xffff0000u);
  red->pixels[0] = 0xff0000ffu;
  blue->pixels[0] = 0xffff0000u;
  Box(nullptr, "RedBelow", 300, 150, 100, 100, eng::Colors::White).GetComponent<eng::Image>()->sprite = red;
  Box(nullptr, "BlueMiddle", 340, 150, 100, 100, eng::Colors::White).GetComponent<eng::Image>()->sprite = blue;
  Box(nullptr, "RedAbove", 380, 150, 100, 100, eng::Colors::White).GetComponent<eng::Image>()->sprite = red;

  canvas->SetGrouping(false);
  canvas->texts().SetAtlas(false);
  ASSERT_TRUE(Draw(true));
  const size_t inOrder = canvas->lastTextureRuns();
  SDL_Surface* want = SDL_DuplicateSurface(surface);
  canvas->SetGrouping(true);
  canvas->texts().SetAtlas(true);
  ASSERT_TRUE(Draw(true));
  EXPECT_EQ(canvas->texts().atlasPages(), 1u);
  EXPECT_LT(canvas->lastTextureRuns() * 4, inOrder);
  int differing = 0;
  EXPECT_TRUE(SamePixels(surface, want, &differing)) << differing << " rows differ";
  SDL_FreeSurface(want);
  EXPECT_EQ(AtCanvas(400, 150), kRed);
  EXPECT_EQ(AtCanvas(320, 150), kBlue);
}

TEST_F(CanvasRendererTest, PicturesKeptStretchedDrawTheSamePixelsAsStretchedEachFrame) {
  Open(600, 400);  // bars above and below: a picture crosses the canvas edge into one
  BuildGrid(*this, Solid(8, 8, 0xffe0e0e0u), Solid(4, 6, 0xffffffffu));
  auto gradient = std::make_shared<eng::Picture>();
  gradient->width = gradient->height = 16;
  for (int i = 0; i < 256; ++i) gradient->pixels.push_back(0xff000000u | uint32_t(i) << 8 | uint32_t(255 - i));
  Box(nullptr, "Faded", 700, 500, 500, 300, {1, 1, 1, 0.6f}).GetComponent<eng::Image>()->sprite = gradient;
  Box(nullptr, "Edge", 1500, 1050, 400, 200, eng::Colors::White).GetComponent<eng::Image>()->sprite = gradient;
  canvas->SetPrescale(false);
  ASSERT_TRUE(Draw(true));

  SDL_Surface* want = SDL_DuplicateSurface(surface);
  canvas->SetPrescale(true);
  for (int frame = 0; frame < 2; ++frame) {  // made, then reused
    ASSERT_TRUE(Draw(true));
    // A kept copy carries its tint, so it is blended without one: the renderer's two blenders
    // round a level apart.
    EXPECT_LE(MaxChannelDifference(surface, want), 2) << "frame " << frame;
  }
  EXPECT_GT(canvas->prescaledTextures(), 2u);
  SDL_FreeSurface(want);
}

TEST_F(CanvasRendererTest, ASoftShadeStretchedOverTheScreenKeepsNoStretchedCopy) {
  Open(640, 360);
  BuildGrid(*this, Solid(8, 8, 0xffe0e0e0u), Solid(4, 6, 0xffffffffu));
  ASSERT_TRUE(Draw(true));
  const size_t gridCopies = canvas->prescaledTextures();
  // Translucent black, darker towards the rim by at most a level from texel to texel, drawn
  // plain and tinted (as the modal dims are).
  auto shade = std::make_shared<eng::Picture>();
  shade->width = 120;
  shade->height = 68;
  for (int y = 0; y < shade->height; ++y)
    for (int x = 0; x < shade->width; ++x)
      shade->pixels.push_back(uint32_t(150 + std::abs(x - 60) / 2 + std::abs(y - 34) / 2) << 24);
  Box(nullptr, "Dim", 960, 540, 1920, 1080, eng::Colors::White).GetComponent<eng::Image>()->sprite = shade;
  Box(nullptr, "TintedDim", 960, 540, 1920, 1080, {0.2f, 0.2f, 0.2f, 0.5f}).GetComponent<eng::Image>()->sprite =
      shade;
  canvas->SetPrescale(false);
  ASSERT_TRUE(Draw(true));

  SDL_Surface* want = SDL_DuplicateSurface(surface);
  canvas->SetPrescale(true);
  ASSERT_TRUE(Draw(true));
  EXPECT_LE(MaxChannelDifference(surface, want), 2);
  EXPECT_EQ(canvas->prescaledTextures(), gridCopies);  // none screen-sized
  SDL_FreeSurface(want);
  // A sharp picture stretched the same way is still kept stretched.
  shade->pixels[0] = 0xffffffffu;
  auto sharp = std::make_shared<eng::Picture>(*shade);
  world.Find("Dim")->GetComponent<eng::Image>()->sprite = sharp;
  ASSERT_TRUE(Draw(true));
  EXPECT_EQ(canvas->prescaledTextures(), gridCopies + 1);
}

TEST_F(CanvasRendererTest, ASmallChangeIsRedrawnInPlaceAndMatchesAWholeFrame) {
  Open(640, 360);
  // Pixels here are not stretched, so a clipped redraw samples exactly as a whole one.
  Background({0.1f, 0.3f, 0.2f, 1});
  auto pic = Solid(3, 3, 0xff20a0ffu);
  pic->pixels.assign(9, 0xff20a0ffu);
  auto& icon = Box(nullptr, "Icon", 300, 300, 9, 9, eng::Colors::White);
  icon.GetComponent<eng::Image>()->sprite = pic;
  auto& label = world.CreateObject("Countdown");
  label.rect.anchorMin = label.rect.anchorMax = {0, 0};
  label.rect.anchoredPosition = {400, 500};
  label.rect.sizeDelta = {600, 120};
  auto& t = label.AddComponent<eng::Text>();
  t.text = "0:04:59s";
  t.fontSize = 80;
  Box(nullptr, "Veil", 400, 500, 300, 60, {0, 0, 1, 0.5f});  // blended over the text
  auto& far = Box(nullptr, "Offscreen", -500, 500, 100, 100, eng::Colors::Red);
  canvas->SetPartialRedraw(true);
  ASSERT_TRUE(Draw());

  t.SetText("0:04:58s");
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->partialFrames(), 0u);  // the first change makes the kept frame whole
  t.SetText("0:04:57s");
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->partialFrames(), 1u);
  const SDL_Rect dirty = canvas->lastDirty();
  EXPECT_LT(dirty.w * dirty.h * 10, surface->w * surface->h);
  far.rect.anchoredPosition.x -= 50;  // nothing outside the canvas is a change
  EXPECT_FALSE(Draw());

  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(whole);
  {
    sdl::CanvasRenderer fresh(r);
    fresh.Draw(world, lb, true);
  }
  SDL_DestroyRenderer(r);
  int differing = 0;
  EXPECT_TRUE(SamePixels(surface, whole, &differing)) << differing << " rows differ";
  SDL_FreeSurface(whole);

  // A large change is drawn whole.
  icon.rect.sizeDelta = {1800, 1000};
  ASSERT_TRUE(Draw());
  EXPECT_EQ(canvas->partialFrames(), 1u);
}

TEST_F(CanvasRendererTest, RenderToPngWritesTheFrame) {
  Background(eng::Colors::Blue);
  Box(nullptr, "Red", 480, 540, 960, 1080, eng::Colors::Red);  // the left half
  const std::string file = ::testing::TempDir() + "/canvas_frame.png";
  std::string error;
  ASSERT_TRUE(sdl::RenderToPng(world, file, 320, 180, &error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 180);
  std::swap(png, surface);  // read it with At()
  EXPECT_EQ(At(10, 90), kRed);
  EXPECT_EQ(At(310, 90), kBlue);
  std::swap(png, surface);
  SDL_FreeSurface(png);

  EXPECT_FALSE(sdl::RenderToPng(world, "/nonexistent/dir/x.png", 320, 180, &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
}

}  // namespace
