// The player's draw speed: it changes when the balls fall, never which balls fall or the money.
#include <string>
#include <vector>

#include "keno/KenoFixture.h"
#include "economy/GameStateManager.h"
#include "platform/GameHistory.h"
#include "rules/BallTiming.h"
#include "services/PlayerSettings.h"

namespace keno_test {
namespace {

using player::DrawSpeed;

class DrawSpeedTest : public KenoFixture {
 protected:
  // A fresh launch with this seed and speed.
  void Relaunch(DrawSpeed speed) {
    world.reset();
    EventManager::ClearAll();
    SetUp();
    world->settings().SetInt(player::kDrawSpeedKey, int32_t(speed));
    OpenTable();
  }
  struct Game {
    std::vector<int32_t> balls;
    int32_t hits;
    int64_t cents;
    int32_t freeSpins;
    int64_t winCents;  // a paying game starts the confetti
  };
  // The next `games` draws, one record each once its balls have rested: a new game is dealt as
  // soon as the table is idle again (the last one's confetti may still be falling), and free
  // games play as they come.
  std::vector<Game> PlayGames(int games) {
    std::vector<Game> out;
    while (int(out.size()) < games) {
      const auto ready = [&] {
        return Keno().IsDrawRunning() || (Keno().IsIdle() && ButtonOf("StartButton").Accepts());
      };
      EXPECT_GE(RunUntil(ready, 120), 0) << "game " << out.size();
      if (!Keno().IsDrawRunning()) {
        if (Active("AlertBox")) Tap("AlertBox/CloseButton");
        Tap("StartButton");
      }
      EXPECT_TRUE(Keno().IsDrawRunning()) << "game " << out.size();
      FinishDraw();
      const auto last = world->Get<eng::GameHistory>()->Latest(1);
      EXPECT_EQ(last.size(), 1u);
      out.push_back({Keno().droppingBalls, Keno().hits, GameStateManager::Instance->gameCents, Keno().freeSpins,
                     last.empty() ? -1 : last[0].winCents});
    }
    return out;
  }
};

// Same seed, same games and wallet at every speed, over several games and past a paying one:
// the confetti, falling for more or fewer frames of the next draw, must not move later draws.
TEST_F(DrawSpeedTest, EverySpeedDrawsTheSameGamesAndPaysTheSame) {
  constexpr int kGames = 10;
  Relaunch(DrawSpeed::Normal);
  const std::vector<Game> normal = PlayGames(kGames);
  int firstWin = 0;
  while (firstWin < kGames && normal[size_t(firstWin)].winCents <= 0) ++firstWin;
  ASSERT_LT(firstWin, kGames - 2) << "no early win: the seed no longer shows games after a celebration";
  for (DrawSpeed speed : {DrawSpeed::Fast, DrawSpeed::OnePerFrame}) {
    Relaunch(speed);
    const std::vector<Game> games = PlayGames(kGames);
    for (size_t g = 0; g < normal.size(); ++g) {
      const std::string at = std::string(player::SpeedName(speed)) + " game " + std::to_string(g);
      EXPECT_EQ(games[g].balls, normal[g].balls) << at;
      EXPECT_EQ(games[g].hits, normal[g].hits) << at;
      EXPECT_EQ(games[g].cents, normal[g].cents) << at;
      EXPECT_EQ(games[g].freeSpins, normal[g].freeSpins) << at;
      EXPECT_EQ(games[g].winCents, normal[g].winCents) << at;
    }
  }
}

// Fast halves each ball's wait and fall; the fastest drops one ball a frame, straight to rest.
TEST_F(DrawSpeedTest, FastHalvesTheTimingAndInstantDropsABallAFrame) {
  Relaunch(DrawSpeed::Fast);
  Tap("StartButton");
  const double fast = RunUntil([&] { return !Keno().IsDrawRunning(); });
  Relaunch(DrawSpeed::Normal);
  Tap("StartButton");
  const double normal = RunUntil([&] { return !Keno().IsDrawRunning(); });
  const keno::BallTiming last = keno::BallTiming::For(19, keno::BallTiming::kNormalPace);
  EXPECT_NEAR(normal, last.delay + last.fall, 2 * kFrame);
  EXPECT_NEAR(fast, (last.delay + last.fall) / 2, 2 * kFrame);

  Relaunch(DrawSpeed::OnePerFrame);
  Tap("StartButton");
  std::vector<float> above;
  for (int p = 0; p < 20; ++p) above.push_back(BallAt(p).gameObject().rect.anchoredPosition.y);
  for (int p = 0; p < 20; ++p) {
    Frames(1);
    // Ball p is released and at rest; the next one still waits above.
    EXPECT_NEAR(BallAt(p).gameObject().rect.anchoredPosition.y, keno::BallTiming::For(p, 1).restY, 0.01f) << p;
    if (p < 19) {
      EXPECT_EQ(BallAt(p + 1).gameObject().rect.anchoredPosition.y, above[size_t(p + 1)]) << p;
    }
  }
  Frames(2);
  EXPECT_FALSE(Keno().IsDrawRunning());
}

// A change on the table applies to the next draw at once.
TEST_F(DrawSpeedTest, AChangeAppliesToTheNextDraw) {
  Relaunch(DrawSpeed::Normal);
  player::SetDrawSpeed(*world, DrawSpeed::OnePerFrame);
  Tap("StartButton");
  EXPECT_GE(RunUntil([&] { return !Keno().IsDrawRunning(); }, 1.0), 0);
}

}  // namespace
}  // namespace keno_test
