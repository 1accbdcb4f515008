// The lobby and the table on screens with notches, rounded corners and home-indicator strips:
// everything they draw stays inside the safe area, the bars keep to its top and bottom edges,
// and the middle sits between them, on ordinary screens as before.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "scenes/SceneFixture.h"

namespace {

struct Screen {
  const char* name;
  float w, h;
  eng::Rect safe;  // in screen pixels, y up
};

// The safe area on the canvas: what the panel fitted to it covers (the whole canvas on screens
// that are not tall).
eng::Rect SafeOnCanvas(const Screen& s) {
  if (std::max(s.w, s.h) / std::min(s.w, s.h) <= 1.78f) return {0, 0, 1920, 1080};
  return {s.safe.x / s.w * 1920, s.safe.y / s.h * 1080, s.safe.width / s.w * 1920, s.safe.height / s.h * 1080};
}

const Screen kScreens[] = {
    {"notched phone", 2436, 1125, {132, 63, 2172, 1062}},
    {"cut-out on the left", 2436, 1125, {132, 0, 2304, 1125}},
    {"cut-out on the right and a strip", 2400, 1080, {0, 40, 2280, 1040}},
    {"tall without insets", 2160, 1080, {0, 0, 2160, 1080}},
    {"ordinary", 1920, 1080, {0, 0, 1920, 1080}},
};

constexpr float kSlack = 0.5f;

class SafeLayoutTest : public scenes_test::SceneFixture {
 protected:
  void Open(const std::string& scene, const Screen& s) {
    auto screen = std::make_unique<eng::FixedScreen>();
    screen->size = {s.w, s.h};
    screen->safeArea = s.safe;
    world->SetScreen(std::move(screen));
    Load(scene);
    Seconds(0.6);
  }
  eng::Rect RectOf(const std::string& path) { return world->CanvasRect(Obj(path)); }
  static bool Same(const eng::Rect& a, const eng::Rect& b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
           std::abs(a.height - b.height) < 0.01f;
  }
  static bool Inside(const eng::Rect& r, const eng::Rect& box) {
    return r.x >= box.x - kSlack && r.y >= box.y - kSlack && r.x + r.width <= box.x + box.width + kSlack &&
           r.y + r.height <= box.y + box.height + kSlack;
  }
  static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width - kSlack && b.x < a.x + a.width - kSlack && a.y < b.y + b.height - kSlack &&
           b.y < a.y + a.height - kSlack;
  }
  // Every drawn object below `root` (balls waiting above the screen aside) lies inside `box`.
  void ExpectAllInside(const eng::GameObject& root, const eng::Rect& box) {
    int drawn = 0;
    std::function<void(const eng::GameObject&)> visit = [&](const eng::GameObject& o) {
      if (!o.activeSelf() || o.name.rfind("Ball ", 0) == 0) return;
      if (o.GetComponent<eng::Image>() || o.GetComponent<eng::Text>()) {
        ++drawn;
        const eng::Rect r = world->CanvasRect(o);
        EXPECT_TRUE(Inside(r, box)) << o.name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
      }
      for (const auto& ch : o.children()) visit(*ch);
    };
    visit(root);
    EXPECT_GT(drawn, 20);
  }
};

TEST_F(SafeLayoutTest, TheLobbyKeepsInsideTheSafeAreaWithItsBarsAtItsEdges) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open("Lobby", s);
    const eng::Rect safe = SafeOnCanvas(s);
    EXPECT_TRUE(Same(RectOf("Lobby/SafeArea"), safe));
    ExpectAllInside(Obj("Lobby/SafeArea"), safe);
    const eng::Rect top = RectOf("TopBar"), footer = RectOf("Footer");
    EXPECT_NEAR(top.y + top.height, safe.y + safe.height - 6, kSlack);
    EXPECT_NEAR(top.Center().x, safe.Center().x, kSlack);
    EXPECT_NEAR(footer.Center().y, safe.y + 35, kSlack);
    for (const char* middle : {"Logo", "KenoBanner", "KenoCaption", "BonusArea", "AdArea"}) {
      EXPECT_FALSE(Overlap(RectOf(middle), top)) << middle;
      EXPECT_FALSE(Overlap(RectOf(middle), footer)) << middle;
    }
    for (const char* a : {"BonusArea", "AdArea"}) EXPECT_FALSE(Overlap(RectOf(a), RectOf("KenoBanner"))) << a;
    // Along the bar: nothing on it overlaps its neighbour.
    const std::vector<std::string> row = {"CashBox", "BetBox", "CreditsBox", "CoinButton", "StoreButton",
                                          "SettingsButton"};
    for (size_t i = 0; i + 1 < row.size(); ++i)
      EXPECT_LE(RectOf(row[i]).x + RectOf(row[i]).width, RectOf(row[i + 1]).x) << row[i];
  }
}

TEST_F(SafeLayoutTest, TheTableKeepsInsideTheSafeAreaWithTheBoardBetweenItsBars) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open("keno", s);
    const eng::Rect safe = SafeOnCanvas(s);
    ASSERT_TRUE(Exists("KenoTable/SafeArea"));
    EXPECT_TRUE(Same(RectOf("KenoTable/SafeArea"), safe));
    ExpectAllInside(Obj("KenoTable/SafeArea"), safe);
    const eng::Rect top = RectOf("TopBar"), bottom = RectOf("BottomBar");
    EXPECT_NEAR(top.y + top.height, safe.y + safe.height, kSlack);
    EXPECT_NEAR(bottom.y, safe.y, kSlack);
    for (const char* part : {"BallTube", "Ticket", "Paytable"}) {
      const eng::Rect r = RectOf(part);
      EXPECT_GE(r.y, bottom.y + bottom.height - kSlack) << part;
      EXPECT_LE(r.y + r.height, top.y + kSlack) << part;
    }
    // The board keeps its proportions and, with room enough, its size.
    const eng::Rect ticket = RectOf("Ticket");
    EXPECT_NEAR(ticket.width / ticket.height, 990.0f / 860.0f, 0.001f);
    if (safe.width >= 1890 && safe.height >= 1080) {
      EXPECT_FLOAT_EQ(ticket.width, 990);
    }
    for (const char* button : {"LobbyButton", "QuickPickButton", "EraseButton", "BetOneButton", "BetMaxButton",
                               "CashButton", "StartButton"})
      EXPECT_TRUE(Inside(RectOf(button), bottom)) << button;
    const eng::Rect cash = RectOf("TableCash"), coin = RectOf("CoinValueBox"), title = RectOf("titleText");
    EXPECT_LE(cash.x + cash.width, title.x);
    EXPECT_LE(title.x + title.width, coin.x);
    EXPECT_NEAR(title.Center().x, (cash.x + cash.width + coin.x) / 2, kSlack);
    // Pointers still find what they point at, wherever the board went.
    for (const char* cell : {"Cell 1", "Cell 40", "Cell 80"})
      EXPECT_EQ(world->HitTest(RectOf(cell).Center()), Obj(cell).GetComponent<eng::Button>()) << cell;
    // Balls wait where the title bar hides them (or above the screen).
    for (int p = 1; p <= 20; ++p) EXPECT_GE(RectOf("Ball " + std::to_string(p)).y, top.y - kSlack) << p;
  }
}

}  // namespace
