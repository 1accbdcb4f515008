/*
 * Checks the hand-over from art::Prefetch, which makes pictures and sounds ahead of use, to the
 * loads that ask for them. Two stores get the same makers: res receives the prefetched items,
 * while fresh makes its own for comparison. What is ready belongs to the art code and not to a
 * store, so it outlives a test unless it is ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "art/Art.h"
#include "art/Catalogue.h"
#include "art/Prefetch.h"

namespace {

class Prefetch : public ::testing::Test {
 protected:
  void SetUp() override {
    art::Install(res);
    art::Install(fresh);
    res.KeepLargePictures(false);  // as in the window
  }
  // Drops whatever a test left ready, so that the next one does not find it.
  void TearDown() override { art::EndPrefetch(); }
  eng::Resources res, fresh;
};

TEST_F(Prefetch, LoadsGetWhatTheMakersMakeAndTheStoreKeepsNoCopy) {
  // The path without a maker must not disturb its neighbours, and it yields nothing later on.
  art::Prefetch({art::kLogo, "Art/no/such/picture", art::kButtonGreen}, {"Sounds/splash"});

  std::shared_ptr<const eng::Picture> logo = res.LoadPicture(art::kLogo);
  ASSERT_NE(logo, nullptr);
  const auto made = fresh.LoadPicture(art::kLogo);  // the prefetched one is taken: drawn anew
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, logo);
  EXPECT_EQ(logo->path, art::kLogo);
  EXPECT_EQ(logo->width, made->width);
  EXPECT_EQ(logo->height, made->height);
  EXPECT_TRUE(logo->pixels == made->pixels);

  const auto music = res.LoadSound("Sounds/splash");
  const auto madeMusic = fresh.LoadSound("Sounds/splash");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(madeMusic, nullptr);
  EXPECT_EQ(music->name, madeMusic->name);
  EXPECT_TRUE(music->samples == madeMusic->samples);

  // Handed over once, and then held only by the loader's weak cache: the logo goes when unused.
  EXPECT_EQ(art::TakePrefetchedPicture(art::kLogo), nullptr);
  EXPECT_EQ(art::TakePrefetchedSound("Sounds/splash"), nullptr);
  std::weak_ptr<const eng::Picture> watch = logo;
  // This was the last owner: the picture in made is a separate object and does not keep the logo
  // alive.
  logo.reset();
  EXPECT_TRUE(watch.expired());
  // The cached entry has expired and the prefetched one is spent, so this load has to make the
  // logo again.
  EXPECT_NE(res.LoadPicture(art::kLogo), nullptr);

  EXPECT_EQ(art::TakePrefetchedPicture("Art/no/such/picture"), nullptr);
  EXPECT_EQ(res.LoadPicture("Art/no/such/picture"), nullptr);
}

TEST_F(Prefetch, EndLetsGoOfWhatNoLoadTookAndANewBatchStartsClean) {
  art::Prefetch({art::kButtonGreen}, {"Sounds/tap"});
  art::EndPrefetch();
  EXPECT_EQ(art::TakePrefetchedPicture(art::kButtonGreen), nullptr);
  EXPECT_EQ(art::TakePrefetchedSound("Sounds/tap"), nullptr);

  art::Prefetch({art::kButtonGreen}, {});
  art::Prefetch({art::kButtonRed}, {});  // waits for the first batch; both stay ready
  art::AwaitPrefetch();
  EXPECT_NE(art::TakePrefetchedPicture(art::kButtonGreen), nullptr);
  EXPECT_NE(art::TakePrefetchedPicture(art::kButtonRed), nullptr);
  EXPECT_NE(res.LoadPicture(art::kButtonRed), nullptr);  // made again by the maker
}

}  // namespace
