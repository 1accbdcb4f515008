// Labels that hold values shrink to fit their boxes instead of wrapping over their neighbours,
// and the table's title sits in the middle of the space its neighbours leave it.
#include <string>

#include "platform/TextFit.h"
#include "scenes/SceneFixture.h"

namespace {

class LabelFitTest : public scenes_test::SceneFixture {
 protected:
  // A fresh launch with this wallet (the wallet is read once a run).
  void Open(const std::string& scene, float wallet, int coinIndex = 3) {
    world.reset();
    world = std::make_unique<eng::World>();
    app::Boot(*world, app::Options::Headless(seed));
    world->settings().SetFloat("gameCoins", wallet);
    world->settings().SetInt("defaultCoins", coinIndex);  // 3: $1 a coin, credits count dollars
    Load(scene);
    Seconds(0.6);
  }
  eng::Text& TextAt(const std::string& path) { return *Obj(path).GetComponent<eng::Text>(); }
  eng::Rect RectOf(const std::string& path) { return world->CanvasRect(Obj(path)); }
  // The text's size at the size it is drawn at.
  eng::Vec2 Drawn(const eng::Text& t) {
    const eng::TextMeasure* m = world->Get<eng::TextMeasure>();
    return m->Measure(t.text, t.bold, int(eng::FittedFontSize(t)));
  }
};

TEST_F(LabelFitTest, ALongValueIsDrawnSmallerOnOneLineInsideItsBoxBelowItsCaption) {
  if (!world->Get<eng::TextMeasure>()) GTEST_SKIP() << "a build without SDL_ttf measures no text";
  struct Case {
    const char* scene;
    float wallet;
    const char* label;
    const char* caption;
    const char* text;  // how it starts (the cents of huge amounts are no concern here)
    int coinIndex = 3;
  };
  for (const Case& c : {Case{"keno", 3e7f, "cashText", "TableCashCaption", "$30000000.00"},
                        Case{"keno", 3e7f, "cashCount", "CashBoxCaption", "$30000000.00"},
                        Case{"Lobby", 3e9f, "creditsText", "CreditsBoxCaption", "CREDITS 3000000", 0},
                        Case{"Lobby", 3e9f, "coinsText", "CashBoxCaption", "CASH: $3000000000.00"}}) {
    SCOPED_TRACE(c.label);
    Open(c.scene, c.wallet, c.coinIndex);
    const eng::Text& t = TextAt(c.label);
    ASSERT_EQ(t.text.substr(0, std::string(c.text).size()), c.text);
    const float size = eng::FittedFontSize(t);
    EXPECT_LT(size, t.fontSize);
    EXPECT_GE(size, t.minFontSize);
    const eng::Vec2 drawn = Drawn(t);
    const eng::Rect box = RectOf(c.label), caption = RectOf(c.caption);
    EXPECT_LE(drawn.x, box.width);
    EXPECT_LE(drawn.y, box.height);  // one line: nothing wraps
    EXPECT_LE(box.Center().y + drawn.y / 2, caption.y);  // drawn centred, clear of the caption
    // The largest size that fits: one size up would not.
    const eng::Vec2 bigger = world->Get<eng::TextMeasure>()->Measure(t.text, t.bold, int(size) + 1);
    EXPECT_TRUE(bigger.x > box.width || bigger.y > box.height);
  }
}

TEST_F(LabelFitTest, AValueThatFitsKeepsItsSize) {
  Open("keno", 25.0f);
  for (const char* label : {"cashText", "creditText", "selectedBetText", "titleText", "cashCount"})
    EXPECT_EQ(eng::FittedFontSize(TextAt(label)), TextAt(label).fontSize) << label;
}

TEST_F(LabelFitTest, TheTitleIsCentredBetweenItsNeighboursAndFitsThere) {
  if (!world->Get<eng::TextMeasure>()) GTEST_SKIP() << "a build without SDL_ttf measures no text";
  Open("keno", 25.0f);
  const eng::Rect cash = RectOf("TableCash"), coin = RectOf("CoinValueBox"), title = RectOf("titleText");
  EXPECT_NEAR(title.Center().x, (cash.x + cash.width + coin.x) / 2, 0.5f);
  EXPECT_GE(title.x, cash.x + cash.width);
  EXPECT_LE(title.x + title.width, coin.x);
  eng::Text& t = TextAt("titleText");
  EXPECT_LE(Drawn(t).x, title.width);
  t.SetText("Last Ball HIT, gives 12 Free Bonus Spins, doubled, every one of them");
  EXPECT_LT(eng::FittedFontSize(t), t.fontSize);
  EXPECT_LE(Drawn(t).x, title.width);
}

TEST(BestFit, TakesTheLargestSizeAtWhichEveryLineFits) {
  // Each character is half its size wide and its size high.
  struct Half : eng::TextMeasure {
    eng::Vec2 Measure(const std::string& line, bool, int px) const override {
      return {float(line.size()) * float(px) / 2, float(px)};
    }
  } m;
  EXPECT_EQ(eng::BestFitPixels(m, "ABCD", false, 30, 10, 200, 40), 30);   // fits as it is
  EXPECT_EQ(eng::BestFitPixels(m, "ABCDEFGH", false, 30, 10, 100, 40), 25);
  EXPECT_EQ(eng::BestFitPixels(m, "AB\nABCD", false, 30, 10, 200, 40), 20);  // two lines in 40
  EXPECT_EQ(eng::BestFitPixels(m, "ABCDEFGHIJKLMNOPQRST", false, 30, 10, 50, 40), 10);  // never below
  EXPECT_EQ(eng::BestFitPixels(m, "", false, 30, 10, 0, 0), 30);
}

}  // namespace
