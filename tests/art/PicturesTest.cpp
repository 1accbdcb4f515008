#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Catalogue.h"
#include "art/Glyphs.h"

namespace {

// Every path a scene may ask for, written out from the catalogue so a path the makers lost
// fails here by name.
std::vector<std::string> CataloguePaths() {
  std::vector<std::string> p = {
      art::kSplashBackground, art::kLobbyBackground, art::kTableBackground, art::kLogo,
      art::kLobbyBannerKeno, art::kTicketCell, art::kCheckMark, art::kRedStar, art::kBall,
      art::kConfetti, art::kFourX, art::kPaytablePanel, art::kWinRow, art::kButtonGold,
      art::kButtonGreen, art::kButtonRed, art::kButtonBlue, art::kButtonWhite, art::kPanel,
      art::kPanelInset, art::kPanelWhite, art::kDimOverlay, art::kGlow, art::kCoinIcon,
      art::kIconClose, art::kIconGear, art::kIconVideo, art::kIconHome, art::kIconGift,
      art::kJokerCard, art::kCardBack,
      // The table display asks for these exact paths.
      "Paytable/jokerpoker_pt", "Paytable/jacksorbetter_pt", "Paytable/tensorbetter_pt",
      "Paytable/Deuces wild_pt", "Paytable/DoubleDeuces_pt", "Paytable/allamerican_pt"};
  p.push_back(art::kCelebrationBadge);
  for (const char* f : art::kCelebrationFrames) p.push_back(f);
  for (const auto* suit : {art::kClubCards, art::kDiamondCards, art::kHeartCards, art::kSpadeCards})
    for (int i = 0; i < art::kCardFacesPerSuit; ++i) p.push_back(suit[i]);
  return p;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { art::Install(res); }
  eng::Resources res;
};

TEST_F(Pictures, EveryCataloguePathIsDrawnWithSaneSizeAndBorder) {
  const auto paths = CataloguePaths();
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto pic = res.LoadPicture(path);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->path, path);
    EXPECT_GE(pic->width, 8);
    EXPECT_GE(pic->height, 8);
    EXPECT_LE(pic->width, 1920);
    EXPECT_LE(pic->height, 1080);
    ASSERT_EQ(pic->pixels.size(), size_t(pic->width) * size_t(pic->height));
    // A nine-slice border must leave a middle to stretch.
    EXPECT_LT(pic->border[0] + pic->border[2], pic->width);
    EXPECT_LT(pic->border[1] + pic->border[3], pic->height);
    // Without fonts a picture made of lettering (the title logo) is rightly almost empty.
    if (!art::FontsAvailable()) continue;
    size_t visible = 0;
    for (uint32_t px : pic->pixels) visible += (px >> 24) > 16;
    EXPECT_GT(visible, pic->pixels.size() / 20) << "mostly transparent";
  }
}

// The badge is drawn on a canvas of a fixed box, not the whole frame: nothing of it may reach the
// box's edge (it would be cut off there).
TEST_F(Pictures, CelebrationBadgeFitsItsBox) {
  auto pic = res.LoadPicture(art::kCelebrationBadge);
  ASSERT_NE(pic, nullptr);
  ASSERT_EQ(pic->width, art::kCelebrationBadgeRect[2]);
  ASSERT_EQ(pic->height, art::kCelebrationBadgeRect[3]);
  int edge = 0;
  for (int y = 0; y < pic->height; ++y)
    for (int x = 0; x < pic->width; ++x)
      if ((x == 0 || y == 0 || x == pic->width - 1 || y == pic->height - 1) &&
          (pic->pixels[size_t(y) * size_t(pic->width) + size_t(x)] >> 24) != 0)
        ++edge;
  EXPECT_EQ(edge, 0);
}

// The dim behind modals is stretched over the whole screen: a shade this soft (a level at most
// from texel to texel) stretches the same without smoothing, so no screen-sized copy is kept.
TEST_F(Pictures, TheDimIsASoftShade) {
  auto pic = res.LoadPicture(art::kDimOverlay);
  ASSERT_NE(pic, nullptr);
  int steepest = 0;
  const auto step = [&](uint32_t a, uint32_t b) {
    for (int ch = 0; ch < 32; ch += 8) steepest = std::max(steepest, std::abs(int((a >> ch) & 255) - int((b >> ch) & 255)));
  };
  for (int y = 0; y < pic->height; ++y)
    for (int x = 0; x < pic->width; ++x) {
      const size_t i = size_t(y) * size_t(pic->width) + size_t(x);
      if (x + 1 < pic->width) step(pic->pixels[i], pic->pixels[i + 1]);
      if (y + 1 < pic->height) step(pic->pixels[i], pic->pixels[i + size_t(pic->width)]);
    }
  EXPECT_LE(steepest, 1);
}

TEST_F(Pictures, MakersAnswerExactlyTheCatalogue) {
  auto made = art::PicturePaths();
  auto wanted = CataloguePaths();
  EXPECT_EQ(std::set<std::string>(made.begin(), made.end()), std::set<std::string>(wanted.begin(), wanted.end()));
}

TEST_F(Pictures, UnknownPathsAreAbsent) {
  for (const char* path : {"", "Art/nope", "Art/keno/cell ", "Paytable/deuces wild_pt", "Paytable/Deuces_wild_pt",
                           "Art/cards/club_14", "Art/cards/club_1", "Sounds/tap", "paytable"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(res.LoadPicture(path), nullptr);
  }
  EXPECT_EQ(res.LoadSound("Art/keno/ball"), nullptr);
}

// Scenes colour these with an Image tint, which multiplies: they must be neutral and light.
TEST_F(Pictures, TintedArtIsNeutralAndLight) {
  for (const char* path : {art::kTicketCell, art::kBall, art::kConfetti, art::kButtonWhite, art::kPanelWhite,
                           art::kGlow, art::kIconGear, art::kIconHome, art::kIconVideo}) {
    SCOPED_TRACE(path);
    auto pic = res.LoadPicture(path);
    ASSERT_NE(pic, nullptr);
    double light = 0, weight = 0;
    for (uint32_t px : pic->pixels) {
      int r = int(px & 255), g = int((px >> 8) & 255), b = int((px >> 16) & 255), a = int(px >> 24);
      if (a < 128) continue;
      EXPECT_LE(std::abs(r - g) + std::abs(g - b), 6) << "tinted pixel";
      light += (r + g + b) / 3.0;
      weight += 1;
    }
    ASSERT_GT(weight, 0);
    EXPECT_GT(light / weight, 150.0);
  }
}

// A face mix-up (a wild face equal to its deuce, two suits sharing a face) shows as equal pixels.
TEST_F(Pictures, EveryCardFaceAndPaytableIsDistinct) {
  if (!art::FontsAvailable()) GTEST_SKIP() << "no text: faces differ only by their lettering";
  std::vector<std::string> paths;
  for (const auto* suit : {art::kClubCards, art::kDiamondCards, art::kHeartCards, art::kSpadeCards})
    for (int i = 0; i < art::kCardFacesPerSuit; ++i) paths.push_back(suit[i]);
  paths.insert(paths.end(), {art::kJokerCard, art::kCardBack, art::kPaytableJokerPoker, art::kPaytableJacksOrBetter,
                             art::kPaytableTensOrBetter, art::kPaytableDeucesWild, art::kPaytableDoubleDeuces,
                             art::kPaytableAllAmerican});
  for (const char* f : art::kCelebrationFrames) paths.push_back(f);
  std::set<std::vector<uint32_t>> seen;
  for (const std::string& path : paths) {
    auto pic = res.LoadPicture(path);
    ASSERT_NE(pic, nullptr) << path;
    EXPECT_TRUE(seen.insert(pic->pixels).second) << path << " repeats another picture";
  }
}

TEST(Glyphs, DejaVuIsFoundSoPicturesCarryTheirText) {
  if (!art::TextSupported()) GTEST_SKIP() << "built without SDL_ttf";
  // Without the fonts the cards and paytables would lose their lettering silently.
  ASSERT_TRUE(art::FontsAvailable());
  art::Mask m = art::TextMask("KENO", art::Face::SansBold, 40);
  EXPECT_GT(m.width(), 60);
  EXPECT_GT(m.Ink().h(), 20);
}

}  // namespace
