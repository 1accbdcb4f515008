/*
 * Checks when sdl::TextCache renders a text widget and when it reuses the stored result. Tests
 * change an eng::Text, call Get with a pixel size and a wrap width, and compare the entry's
 * serial, the render count and the sizes. Get returns a reference to an entry that later calls may
 * update, so values needed for comparison are copied first. Further tests cover the shared atlas
 * pages, the sweeping of unused entries and a cache without fonts.
 */
#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/TextCache.h"

namespace {

// Draws into a 64 by 64 surface in memory, so no window is needed. The renderer is made from the
// surface, so the surface must be declared first: members are initialised in the order of
// declaration.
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
    // The renderer draws into the surface and has to go first. Caches are locals of the test
    // bodies, so they are destroyed before either.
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

  // Copied because e refers to the cached entry, which the next Get for the same widget renders
  // anew.
  const int height24 = e.height;
  EXPECT_GT(cache.Get(*text, 48, 0).height, height24);  // a bigger window: sharper, bigger glyphs
  text->bold = true;
  cache.Get(*text, 48, 0);
  text->align = eng::TextAlign::Left;
  cache.Get(*text, 48, 0);
  // One render each for the first text, the longer text, size 48, bold and the new alignment.
  EXPECT_EQ(cache.renders(), 5u);
  // A widget has one entry that is replaced on change, so old versions do not pile up.
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextCacheTest, WrapsOnlyWhatDoesNotFit) {
  sdl::TextCache cache(renderer);
  text->SetText("Not enough coins to play this game");
  const auto& one = cache.Get(*text, 20, 0);
  const int lineHeight = one.height, fullWidth = one.width;
  // A wrap width of 0, as above, means no wrapping. Here the limit is 10 pixels wider than the
  // text, so it must stay on one line too.
  const auto& fits = cache.Get(*text, 20, fullWidth + 10);
  EXPECT_EQ(fits.height, lineHeight);
  const auto& wrapped = cache.Get(*text, 20, fullWidth / 2);
  // The 2 pixels of slack allow for line spacing that differs slightly from the height of a single
  // line.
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
  // Thirty calls include one working sweep, wherever the frame counter stands.
  for (int i = 0; i < 30; ++i) cache.Sweep();  // sweeps work every 30th frame
  EXPECT_EQ(cache.size(), 1u);

  // An entry unused for longer than the idle limit goes too.
  for (int i = 0; i < 30; ++i) cache.Sweep(2);
  EXPECT_EQ(cache.size(), 0u);
}

// Rectangles that merely share an edge count as disjoint, so neighbours on a page may touch.
bool Disjoint(const SDL_Rect& a, const SDL_Rect& b) { return !SDL_HasIntersection(&a, &b); }

TEST_F(TextCacheTest, AtlasTextsShareAPageAndAChangedTextThatFitsStaysInPlace) {
  sdl::TextCache cache(renderer);
  cache.SetAtlas(true);
  text->SetText("0:04:59s");
  auto& other = world.CreateObject("Other").AddComponent<eng::Text>();
  other.text = "CREDITS 25";
  // Entries are copied here, not referenced, so that a still holds the old place and serial after
  // the text changes.
  const sdl::TextCache::Entry a = cache.Get(*text, 40, 0);
  const sdl::TextCache::Entry b = cache.Get(other, 40, 0);
  ASSERT_NE(a.texture, nullptr);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_TRUE(Disjoint(a.src, b.src));
  EXPECT_EQ(a.src.w, a.width);
  EXPECT_EQ(cache.atlasPages(), 1u);

  text->SetText("0:04:58s");  // same width: rendered again where it was
  const sdl::TextCache::Entry same = cache.Get(*text, 40, 0);
  EXPECT_EQ(same.src.x, a.src.x);
  EXPECT_EQ(same.src.y, a.src.y);
  // The place is the same but the pixels are new, and only the serial tells a user of the entry
  // so.
  EXPECT_NE(same.serial, a.serial);

  text->SetText("0:04:58s and a much longer tail");  // moves; its old place is free again
  const sdl::TextCache::Entry moved = cache.Get(*text, 40, 0);
  EXPECT_TRUE(Disjoint(moved.src, a.src));
  EXPECT_TRUE(Disjoint(moved.src, b.src));
  auto& third = world.CreateObject("Third").AddComponent<eng::Text>();
  third.text = "0:00:00s";
  const sdl::TextCache::Entry reused = cache.Get(third, 40, 0);
  // A text of the same shape lands exactly where the first one used to be, so freed places are
  // used again and the page does not just fill up.
  EXPECT_EQ(reused.src.x, a.src.x);
  EXPECT_EQ(reused.src.y, a.src.y);

  // Turned texts and texts larger than a page get textures of their own.
  const sdl::TextCache::Entry turned = cache.Get(other, 40, 0, false);
  EXPECT_NE(turned.texture, b.texture);
  // An empty src marks a texture that belongs to this text alone and is to be drawn whole.
  EXPECT_EQ(turned.src.w, 0);
  auto& huge = world.CreateObject("Huge").AddComponent<eng::Text>();
  huge.text = "A LINE FAR WIDER THAN ANY ATLAS PAGE";
  const sdl::TextCache::Entry big = cache.Get(huge, 120, 0);
  EXPECT_GT(big.width, sdl::TextCache::kPageSize);
  EXPECT_NE(big.texture, b.texture);
  EXPECT_EQ(cache.atlasPages(), 1u);
}

TEST_F(TextCacheTest, WithoutFontsNothingIsDrawnAndNothingBreaks) {
  sdl::TextCache cache(renderer, "/nonexistent");
  EXPECT_FALSE(cache.fontsLoaded());
  // A missing font directory leads to an entry with a null texture, the same as for an empty text,
  // so drawing code needs one check for both.
  EXPECT_EQ(cache.Get(*text, 24, 0).texture, nullptr);
}

}  // namespace
