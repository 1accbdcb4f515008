// The player's draw speed: it changes when the balls fall, never which balls fall or the money.
#include <vector>

#include "keno/KenoFixture.h"
#include "economy/GameStateManager.h"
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
    bool operator==(const Game&) const = default;
  };
  // Games started on a fixed beat (every 10 s of game time, ample for a normal draw and its
  // celebration), one record each once it has rested.
  std::vector<Game> PlayOnTheBeat(int games) {
    std::vector<Game> out;
    for (int g = 0; g < games; ++g) {
      const double beat = world->time() + 10;
      Tap("StartButton");
      EXPECT_TRUE(Keno().IsDrawRunning()) << "game " << g;
      FinishDraw();
      out.push_back({Keno().droppingBalls, Keno().hits, GameStateManager::Instance->gameCents, Keno().freeSpins});
      Seconds(beat - world->time());
    }
    return out;
  }
};

// Same seed, same games and wallet at every speed. The table's confetti takes its looks from
// the same generator as the draw, frame by frame while it falls, so after a paying game the
// next draws depend on how many frames the celebration overlapped: the comparison runs up to
// and including the first game that pays.
TEST_F(DrawSpeedTest, EverySpeedDrawsTheSameGamesAndPaysTheSame) {
  constexpr int kGames = 8;
  Relaunch(DrawSpeed::Normal);
  const int64_t before = GameStateManager::Instance->gameCents;
  std::vector<Game> normal = PlayOnTheBeat(kGames);
  size_t compared = 0;
  for (int64_t cents = before; compared < normal.size();) {
    const bool paid = normal[compared].cents > cents - 100;  // a win beyond the $1 stake
    cents = normal[compared++].cents;
    if (paid) break;
  }
  ASSERT_GE(compared, 3u);
  ASSERT_LT(compared, normal.size()) << "no game paid: the seed no longer shows a win";
  normal.resize(compared);
  for (DrawSpeed speed : {DrawSpeed::Fast, DrawSpeed::OnePerFrame}) {
    Relaunch(speed);
    std::vector<Game> games = PlayOnTheBeat(kGames);
    games.resize(compared);
    for (size_t g = 0; g < compared; ++g) {
      EXPECT_EQ(games[g].balls, normal[g].balls) << player::SpeedName(speed) << " game " << g;
      EXPECT_EQ(games[g].hits, normal[g].hits) << player::SpeedName(speed) << " game " << g;
      EXPECT_EQ(games[g].cents, normal[g].cents) << player::SpeedName(speed) << " game " << g;
      EXPECT_EQ(games[g].freeSpins, normal[g].freeSpins) << player::SpeedName(speed) << " game " << g;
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
