#pragma once
// The record of finished games, newest last, kept beside the settings store. A game is recorded
// inside the settings batch that pays it, so a store that commits batches keeps both or neither.
// Only the newest kKept games are kept.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace eng {

struct GameRecord {
  int64_t id = 0;               // order of play, from 1; given by the history
  uint64_t timeTicks = 0;       // wall clock (Clock::NowTicks) at the payout
  std::vector<int32_t> marks;   // the ticket, in marking order
  int32_t bet = 0;              // coins staked
  int64_t coinCents = 0;        // the coin value
  std::vector<int32_t> draw;    // the 20 numbers in draw order
  int32_t hits = 0;
  int64_t winCents = 0;         // what the game won (into the pot while free games run)
  bool freeGame = false;        // played as a free game
  bool mustWin = false;         // the must-win rule was in force for its draw
};

class GameHistory {
 public:
  static constexpr size_t kKept = 10000;
  virtual ~GameHistory() = default;
  // Records a game (its id is given here) and drops the oldest beyond kKept.
  virtual void Record(const GameRecord& record) = 0;
  virtual size_t Count() const = 0;
  // The newest `n` games, newest first.
  virtual std::vector<GameRecord> Latest(size_t n) const = 0;
  // Every game kept, oldest first.
  virtual void ForEach(const std::function<void(const GameRecord&)>& visit) const = 0;
};

// A history that lives in memory only: headless runs, tests, and a store that keeps nothing.
class MemoryGameHistory : public GameHistory {
 public:
  void Record(const GameRecord& record) override {
    records_.push_back(record);
    records_.back().id = ++lastId_;
    while (records_.size() > kKept) records_.pop_front();
  }
  size_t Count() const override { return records_.size(); }
  std::vector<GameRecord> Latest(size_t n) const override {
    std::vector<GameRecord> out;
    for (auto it = records_.rbegin(); it != records_.rend() && out.size() < n; ++it) out.push_back(*it);
    return out;
  }
  void ForEach(const std::function<void(const GameRecord&)>& visit) const override {
    for (const auto& r : records_) visit(r);
  }

 private:
  std::deque<GameRecord> records_;
  int64_t lastId_ = 0;
};

}  // namespace eng
