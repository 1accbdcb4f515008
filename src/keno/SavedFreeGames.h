#pragma once
// Free games still owed to the player, kept in the settings store so that leaving the table,
// quitting or a crash loses none of them: how many are left, the pot (credits, before
// doubling), the ticket, bet and coin value they were awarded on, and the draw of a free game
// whose balls had not come to rest (it is played again as it was drawn, never drawn anew).
//
// "Left" counts a free game in play until its payout: the store changes only at the moments the
// keno controller settles something (an award, a free game's payout, the pot paid at the start
// of the last one), each in one batch together with the wallet when money moves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Settings;
}

struct SavedFreeGames {
  static constexpr const char* kLeftKey = "freeGamesLeft";
  static constexpr const char* kPotKey = "freeGamesPot";  // decimal text: int64 credits
  static constexpr const char* kMarksKey = "freeGamesMarks";
  static constexpr const char* kBetKey = "freeGamesBet";
  static constexpr const char* kCoinIndexKey = "freeGamesCoinIndex";
  static constexpr const char* kDrawKey = "freeGamesDraw";
  // What the last free game's start paid (cents, decimal text), kept while it is drawn so a
  // relaunch that replays it still counts the pot in the statistics.
  static constexpr const char* kPotPaidKey = "freeGamesPotPaid";

  int32_t left = 0;
  int64_t potCredits = 0;
  std::vector<int32_t> marks;  // marking order
  int32_t bet = 1;
  int32_t coinIndex = 0;
  std::vector<int32_t> draw;  // 20 numbers in drop order, or empty
  int64_t potPaidCents = 0;   // the pot the last free game's start paid, once it has

  // The stored record, or nothing when none is stored. A record the game cannot have written
  // (a damaged or edited file) is not used; `problem` then says why, for the log.
  static std::optional<SavedFreeGames> Load(const eng::Settings& settings, std::string* problem = nullptr);
  static bool Stored(const eng::Settings& settings);
  // Writes every key of the record (the draw key only when there is a draw).
  void Store(eng::Settings& settings) const;
  static void StoreDraw(eng::Settings& settings, const std::vector<int32_t>& draw);
  static void StorePot(eng::Settings& settings, int64_t potCredits);
  static void StorePotPaid(eng::Settings& settings, int64_t cents);
  static void Clear(eng::Settings& settings);

  static std::string NumbersText(const std::vector<int32_t>& numbers);  // "5,17,3"
};
