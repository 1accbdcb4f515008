// The pictures' text comes from whatever rasteriser is installed, never from a font library the
// art links itself.
#include <gtest/gtest.h>

#include <string>

#include "art/Glyphs.h"
#include "platform/GlyphRasterizer.h"

namespace {

// Text 2 pixels wide per character and `size` high, half covered; faces are told apart by
// their coverage.
class StubRasterizer : public eng::GlyphRasterizer {
 public:
  eng::GlyphCoverage Rasterize(const std::string& utf8, eng::GlyphFace face, int size, int outline) override {
    lastOutline = outline;
    eng::GlyphCoverage g;
    g.width = int(utf8.size()) * 2 + 2 * outline;
    g.height = size;
    g.coverage.assign(size_t(g.width) * size_t(g.height), face == eng::GlyphFace::SerifBold ? 1.0f : 0.5f);
    return g;
  }
  int Width(const std::string& utf8, eng::GlyphFace, int size) override { return int(utf8.size()) * size; }
  void OpenAll() override { ++opened; }
  bool FontsAvailable() override { return true; }
  int lastOutline = -1, opened = 0;
};

// Puts the stub in for one test and the previous rasteriser back after it.
class GlyphSlot : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::InstalledGlyphRasterizer();
    eng::InstallGlyphRasterizer(&stub);
  }
  void TearDown() override { eng::InstallGlyphRasterizer(previous_); }
  StubRasterizer stub;

 private:
  eng::GlyphRasterizer* previous_ = nullptr;
};

TEST_F(GlyphSlot, MasksMeasuresAndOpeningGoThroughTheInstalledRasterizer) {
  const art::Mask m = art::TextMask("KENO", art::Face::SerifBold, 12, 3);
  EXPECT_EQ(m.width(), 14);
  EXPECT_EQ(m.height(), 12);
  EXPECT_FLOAT_EQ(m.at(13, 11), 1.0f);
  EXPECT_EQ(stub.lastOutline, 3);
  EXPECT_FLOAT_EQ(art::TextMask("KENO", art::Face::Sans, 12).at(0, 0), 0.5f);

  // 4 characters at `size` pixels each fit 40 pixels from size 10 down.
  EXPECT_EQ(art::FitSize("KENO", art::Face::Sans, 30, 40), 10);
  EXPECT_EQ(art::FitSize("KENO", art::Face::Sans, 8, 400), 8);
  EXPECT_EQ(art::FitSize("KENO", art::Face::Sans, 30, 1), 6) << "never below 6 pixels";

  art::OpenFonts();
  EXPECT_EQ(stub.opened, 1);
  EXPECT_TRUE(art::TextSupported());
  EXPECT_TRUE(art::FontsAvailable());
}

TEST_F(GlyphSlot, WithoutARasterizerPicturesLackTextAndNothingFails) {
  eng::InstallGlyphRasterizer(nullptr);
  EXPECT_TRUE(art::TextMask("KENO", art::Face::Sans, 12).empty());
  EXPECT_EQ(art::FitSize("KENO", art::Face::Sans, 30, 1), 30);
  art::OpenFonts();
  EXPECT_FALSE(art::TextSupported());
  EXPECT_FALSE(art::FontsAvailable());
  EXPECT_TRUE(art::TextMask("", art::Face::Sans, 12).empty());
}

}  // namespace
