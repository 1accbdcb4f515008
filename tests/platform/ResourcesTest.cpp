#include <gtest/gtest.h>

#include "platform/Resources.h"

namespace {

// A maker that counts its calls and draws a blank picture of the given width (height 256).
struct CountingMaker {
  int* calls;
  int width;
  std::shared_ptr<const eng::Picture> operator()(const std::string& path) const {
    ++*calls;
    auto pic = std::make_shared<eng::Picture>();
    pic->path = path;
    pic->width = width;
    pic->height = 256;
    pic->pixels.assign(size_t(width) * 256, 0xff000000u);
    return pic;
  }
};

TEST(Resources, LargeMadePicturesLiveWhileUsedSmallOnesAndFixedOnesStay) {
  struct Case {
    const char* what;
    int width;           // 64 and up: large (from 128x128 pixels on, as the renderer counts)
    bool fixed;          // added with AddPicture rather than made
    bool remadeAfterDrop;
  };
  const Case cases[] = {
      {"large made", 256, false, true},
      {"large made, just", 64, false, true},
      {"small made", 63, false, false},
      {"large fixed", 256, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Resources res;
    res.KeepLargePictures(false);  // the window's policy
    int calls = 0;
    if (c.fixed) res.AddPicture("p", CountingMaker{&calls, c.width}("p"));
    else res.AddPictureMaker(CountingMaker{&calls, c.width});
    const int before = calls;
    auto held = res.LoadPicture("p");
    ASSERT_TRUE(held);
    // While held, every load is the same picture and nothing is drawn again.
    EXPECT_EQ(res.LoadPicture("p"), held);
    EXPECT_EQ(calls, before + (c.fixed ? 0 : 1));
    const eng::Picture* first = held.get();
    held.reset();
    auto again = res.LoadPicture("p");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, c.width);
    EXPECT_EQ(calls, before + (c.fixed ? 0 : 1) + (c.remadeAfterDrop ? 1 : 0));
    if (!c.remadeAfterDrop) {
      EXPECT_EQ(again.get(), first);
    }
  }
}

TEST(Resources, HiddenAndRemovedLargePicturesAreNotServedFromTheWeakCache) {
  eng::Resources res;
  res.KeepLargePictures(false);
  int calls = 0;
  res.AddPictureMaker(CountingMaker{&calls, 300});
  auto held = res.LoadPicture("p");
  res.Hide("p");
  EXPECT_FALSE(res.LoadPicture("p"));
  res.Unhide("p");
  auto fixed = std::make_shared<eng::Picture>();
  fixed->width = 1;
  fixed->height = 1;
  fixed->pixels = {0};
  res.AddPicture("p", fixed);
  EXPECT_EQ(res.LoadPicture("p"), fixed);
}

}  // namespace

TEST(Resources, HeadlessRunsKeepLargePicturesForGood) {
  eng::Resources res;  // the default: scenes load again and again without drawing their art again
  int calls = 0;
  res.AddPictureMaker(CountingMaker{&calls, 300});
  res.LoadPicture("p").reset();
  res.LoadPicture("p");
  EXPECT_EQ(calls, 1);
}
