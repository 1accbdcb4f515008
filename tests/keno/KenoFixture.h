#pragma once
// The real keno scene on the headless back end, with helpers to read the keno controller and
// to run game time until something happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixture/GameFixture.h"
#include "keno/Ball.h"
#include "keno/KenoGameManager.h"
#include "keno/TicketNumber.h"
#include "platform/Settings.h"
#include "poker/Deck.h"
#include "table/GameManager.h"

namespace keno_test {

constexpr double kFrame = 1.0 / 60.0;

// A paytable whose 10-mark entry pays one coin from four hits up and whose other entries pay
// nothing: a must-win draw of a 10-mark ticket surely pays.
inline constexpr const char* kTenMarksPayFromFourHits =
    R"({"data":[{"hits":"2","win":"0"},{"hits":"3","win":"0"},)"
    R"({"hits":"4","win":"0"},{"hits":"5","win":"0"},{"hits":"6","win":"0"},)"
    R"({"hits":"7","win":"0"},{"hits":"8","win":"0"},{"hits":"9","win":"0"},)"
    R"({"hits":"4,5,6,7,8,9,10","win":"1,1,1,1,1,1,1"}]})";

class KenoFixture : public testing_support::GameFixture {
 protected:
  // Loads the table and waits for its opening quick pick. The process-wide poker deck shuffles
  // once when it is first built; building it afresh keeps a seed's draws the same whichever
  // test runs first (and the same as in the driver, which runs one table per process).
  void OpenTable() {
    Deck::clearDeck();
    Load("keno");
    Seconds(0.6);
  }
  KenoGameManager& Keno() { return *KenoGameManager::SharedInstance(); }
  GameManager& Table() { return *GameManager::Instance; }
  TicketNumber& Cell(int number) { return *Obj("Cell " + std::to_string(number)).GetComponent<TicketNumber>(); }
  Ball& BallAt(int position) { return *Obj("Ball " + std::to_string(position + 1)).GetComponent<Ball>(); }
  std::vector<int> Marked() {
    std::vector<int> out;
    for (auto& c : Keno().selectedNumbers) out.push_back(c->ticketNumber);
    return out;
  }
  // Replaces the marks with these numbers.
  void MarkOnly(std::initializer_list<int> numbers) {
    Keno().PerformErase();
    for (int n : numbers) Tap("Cell " + std::to_string(n));
  }
  // Runs whole frames until pred holds; returns the game time it took, or -1 after maxSeconds.
  double RunUntil(const std::function<bool()>& pred, double maxSeconds = 60) {
    const double start = world->time();
    while (!pred()) {
      if (world->time() - start > maxSeconds) return -1;
      Frames(1);
    }
    return world->time() - start;
  }
  void FinishDraw() { ASSERT_GE(RunUntil([&] { return !Keno().IsDrawRunning(); }), 0); }
  // Sound lines since the last call.
  std::vector<std::string> Sounds() { return Audio().Drain(); }
  static int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
  }
};

}  // namespace keno_test
