// What the renderer draws of the labels: at any window size every label is drawn on one line
// inside its box (at small sizes hinting makes text relatively wider, so this is
// where a fit worked out on the canvas alone would fail).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/boot/Boot.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/CanvasRenderer.h"
#include "platform/ttf/UiTextMeasure.h"

namespace {

struct Case {
  const char* scene;
  float wallet;
  int width, height;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as "keno $25
// 800x450" instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " $" << c.wallet << " " << c.width << "x" << c.height; }

class DrawnLabelsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DrawnLabelsTest, EveryLabelIsDrawnOnOneLineInsideItsBox) {
  const Case c = GetParam();
  eng::World world;
  app::Boot(world, app::Options::Headless(5));
  // The wallet and coin go in between Boot and the scene load, because the wallet is read once a
  // run and a later change would not reach the labels.
  world.settings().SetFloat("gameCoins", c.wallet);
  world.settings().SetInt("defaultCoins", 3);
  world.LoadSceneNow(c.scene);
  world.RunSeconds(0.6);

  // The software renderer draws into this surface, so the test needs no window; its size plays the
  // part of the window's.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends the canvas's life before the renderer and surface it draws through are
    // destroyed below.
    sdl::CanvasRenderer canvas(renderer);
    const sdl::Letterbox lb = sdl::Letterbox::Fit(c.width, c.height);
    ASSERT_TRUE(canvas.Draw(world, lb, true));
    int checked = 0;
    std::function<void(const eng::GameObject&)> visit = [&](const eng::GameObject& o) {
      if (!o.activeSelf()) return;
      // The alert's message is the one paragraph: it wraps on purpose.
      if (auto* t = o.GetComponent<eng::Text>(); t && o.name != "alerttext" && !t->text.empty()) {
        // Draw must have run first: this is the text it made for the label. A failed ASSERT leaves
        // only this call of visit, so the walk goes on with the label's siblings.
        const auto* e = canvas.texts().Find(*t);
        ASSERT_NE(e, nullptr) << o.name;
        const eng::Rect box = lb.CanvasToPixel(world.CanvasRect(o));
        // The whole text measured as one line at the size it was drawn at. A wrapped label would
        // be taller than this.
        const eng::Vec2 line = canvas.texts().Measure(t->text, t->bold, e->pixelSize);
        // The extra pixel allows for rounding: a box 100.4 pixels wide rounds to 100 and admits a
        // text of 101.
        EXPECT_LE(e->width, int(std::lround(box.width)) + 1) << o.name << " \"" << t->text << "\"";
        EXPECT_LE(e->height, int(line.y)) << o.name << " \"" << t->text << "\" wraps";
        ++checked;
      }
      for (const auto& ch : o.children()) visit(*ch);
    };
    for (eng::GameObject* root : world.RootsInDrawOrder()) visit(*root);
    // Without this the test would pass if the walk found no labels at all.
    EXPECT_GT(checked, 10);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// Tests and the driver measure without a renderer: they must get the renderer's numbers.
TEST(TextMeasure, TheHeadlessMeasureAgreesWithTheRenderers) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    sdl::CanvasRenderer canvas(renderer);
    const ttf::UiTextMeasure headless;
    // The empty string is here on purpose: it must still have the height of a line.
    for (const char* s : {"QUICK PICK", "$30000000.00", "Last Ball HIT, gives 12 Free Bonus Spins", "", "W"})
      for (bool bold : {false, true})
        for (int px : {7, 13, 30, 34, 120}) {
          const eng::Vec2 a = headless.Measure(s, bold, px), b = canvas.texts().Measure(s, bold, px);
          EXPECT_EQ(a.x, b.x) << s << " " << px;
          EXPECT_EQ(a.y, b.y) << s << " " << px;
          EXPECT_GT(a.y, 0.0f);
        }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawnLabelsTest,
                         ::testing::Values(Case{"keno", 3e7f, 800, 450}, Case{"keno", 3e7f, 1920, 1080},
                                           Case{"keno", 25.0f, 800, 450}, Case{"Lobby", 3e9f, 800, 450},
                                           Case{"Lobby", 3e9f, 1920, 1080}, Case{"Lobby", 25.0f, 1280, 720}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           // The wallet has to show in the name, since test names in a suite must
                           // be unique: keno at 800x450 runs as kenoRich_800x450 with $30000000
                           // and as keno_800x450 with $25.
                           return std::string(i.param.scene) + (i.param.wallet > 100 ? "Rich" : "") + "_" +
                                  std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
