#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/TextCache.h"

namespace {

struct TextCacheTest : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  eng::World world;
  eng::Text* text = nullptr;
  void SetUp() override {
    ASSERT_TRUE(renderer) << SDL_GetError();
    auto& o = world.CreateObject("Label");
    text = &o.AddComponent<eng::Text>();
    text->text = "CREDITS";
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST_F(TextCacheTest, RendersOnceAndAgainOnlyWhenTheTextOrItsLayoutChanges) {
  sdl::TextCache cache(renderer);
  ASSERT_TRUE(cache.fontsLoaded());
  const uint64_t first = cache.Get(*text, 24, 0).serial;
  EXPECT_NE(cache.Get(*text, 24, 0).texture, nullptr);
  EXPECT_EQ(cache.Get(*text, 24, 0).serial, first);
  EXPECT_EQ(cache.renders(), 1u);

  text->SetColor(eng::Colors::Red);  // colour and alpha are applied when drawing
  text->color.a = 0.5f;
  EXPECT_EQ(cache.Get(*text, 24, 0).serial, first);
  text->SetText("CREDITS");  // the same string: no new version
  EXPECT_EQ(cache.Get(*text, 24, 0).serial, first);
  EXPECT_EQ(cache.renders(), 1u);

  const int narrowWidth = cache.Get(*text, 24, 0).width;
  text->SetText("CREDITS 1,000,000");
  const auto& e = cache.Get(*text, 24, 0);
  EXPECT_NE(e.serial, first);
  EXPECT_GT(e.width, narrowWidth);
  EXPECT_EQ(cache.renders(), 2u);

  const int height24 = e.height;
  EXPECT_GT(cache.Get(*text, 48, 0).height, height24);  // a bigger window: sharper, bigger glyphs
  text->bold = true;
  cache.Get(*text, 48, 0);
  text->align = eng::TextAlign::Left;
  cache.Get(*text, 48, 0);
  EXPECT_EQ(cache.renders(), 5u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextCacheTest, WrapsOnlyWhatDoesNotFit) {
  sdl::TextCache cache(renderer);
  text->SetText("Not enough coins to play this game");
  const auto& one = cache.Get(*text, 20, 0);
  const int lineHeight = one.height, fullWidth = one.width;
  const auto& fits = cache.Get(*text, 20, fullWidth + 10);
  EXPECT_EQ(fits.height, lineHeight);
  const auto& wrapped = cache.Get(*text, 20, fullWidth / 2);
  EXPECT_GE(wrapped.height, 2 * lineHeight - 2);
  EXPECT_LE(wrapped.width, fullWidth / 2);
}

TEST_F(TextCacheTest, EmptyTextsHaveNoTextureAndDeadWidgetsAreSwept) {
  sdl::TextCache cache(renderer);
  text->SetText("");
  EXPECT_EQ(cache.Get(*text, 24, 0).texture, nullptr);
  text->SetText("7");
  EXPECT_NE(cache.Get(*text, 24, 0).texture, nullptr);

  auto& other = world.CreateObject("Other").AddComponent<eng::Text>();
  other.text = "x";
  cache.Get(other, 24, 0);
  EXPECT_EQ(cache.size(), 2u);
  world.Destroy(other.gameObject());
  world.RunFrames(1);
  for (int i = 0; i < 30; ++i) cache.Sweep();  // sweeps work every 30th frame
  EXPECT_EQ(cache.size(), 1u);

  // An entry unused for longer than the idle limit goes too.
  for (int i = 0; i < 30; ++i) cache.Sweep(2);
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCacheTest, WithoutFontsNothingIsDrawnAndNothingBreaks) {
  sdl::TextCache cache(renderer, "/nonexistent");
  EXPECT_FALSE(cache.fontsLoaded());
  EXPECT_EQ(cache.Get(*text, 24, 0).texture, nullptr);
}

}  // namespace
