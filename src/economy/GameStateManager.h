#pragma once
// The wallet: the player's cash (whole cents) and the poker variant chosen in the lobby.
// Loaded from the settings store when created, written back on every change and at quit; kept
// across scene loads. A second live wallet destroys its own object.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "poker/CurrentGameType.h"

namespace eng {
class Settings;
}

class GameStateManager : public eng::Component {
 public:
  static inline eng::Ref<GameStateManager> Instance;

  static constexpr float kFirstLaunchCoins = 25.0f;
  static constexpr int64_t kFirstLaunchCents = 2500;
  // The largest wallet a stored value loads as: far above anything play can reach (a top win at
  // the largest coin value is 5e10) and still far inside int64 cents.
  static constexpr float kMaxCoins = 1.0e15f;
  static constexpr int64_t kMaxCents = 100'000'000'000'000'000;

  // The stored keys: the exact wallet in cents (decimal text: the store's integers are 32-bit),
  // and the float older readers know.
  static constexpr const char* kCentsKey = "gameCents";
  static constexpr const char* kCoinsKey = "gameCoins";

  // The wallet the stored keys load as. When both are stored and "gameCents" is the float of
  // "gameCoins" within a float's precision, the exact cents are used; otherwise "gameCoins" is
  // (something that knows only that key may have written it), and "gameCents" alone only when
  // "gameCoins" is missing or unreadable.
  // "gameCoins" values the game writes load as written, negative ones included, and one below
  // -2147483 loads as 2^31. What only a damaged or hand-edited file holds is mended, with a
  // reason: NaN, -infinity and a value of another type that is not a number load as absent
  // (kFirstLaunchCoins); +infinity and values above kMaxCoins as kMaxCoins. An int, or text that
  // is a decimal number, is read as that many dollars (with a reason too).
  struct Loaded {
    int64_t cents = kFirstLaunchCents;
    std::string problem;  // for the error log; empty when the stored values were used as they are
    std::string note;     // which key was used, when they disagreed
  };
  static Loaded LoadCoins(const eng::Settings& settings);

  // The wallet, in cents. The float "gameCoins" is only what the store keeps beside it.
  int64_t gameCents = kFirstLaunchCents;
  CurrentGameType gameType = CurrentGameType::kNone;

  // Adds cash (bonus, reward, coin pack). While a table holds the wallet's money the credits go
  // through the table, so its next stake cannot overwrite them; otherwise the wallet raises the
  // balance signal itself.
  void AddCents(int64_t cents);
  // The table's credits changed: the wallet follows them.
  void updateCredits(int64_t credits);

  void Awake() override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "GameStateManager"; }

 private:
  void Store();
};
