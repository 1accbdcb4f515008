#pragma once
// The wallet: the player's cash (a float, in dollars) and the poker variant chosen in the lobby.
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
  // The largest wallet a stored value loads as: far above anything play can reach (a top win at
  // the largest coin value is 5e10) and still exact to the cent in int64 credits.
  static constexpr float kMaxCoins = 1.0e15f;

  // The wallet a stored "gameCoins" loads as. Values the game writes load as written, negative
  // ones included, and one below -2147483 loads as 2^31. What only a damaged or hand-edited file
  // holds is mended, with a reason: NaN, -infinity and a value of another type that is not a
  // number load as absent (kFirstLaunchCoins); +infinity and values above kMaxCoins as kMaxCoins.
  // An int, or text that is a decimal number, is read as that many dollars (with a reason too).
  struct Loaded {
    float coins = kFirstLaunchCoins;
    std::string problem;  // for the log; empty when the stored value was used as it is
  };
  static Loaded LoadCoins(const eng::Settings& settings);

  float gameCoins = kFirstLaunchCoins;
  CurrentGameType gameType = CurrentGameType::kNone;

  // Adds cash (bonus, reward, coin pack). While a table holds the wallet's money the credits go
  // through the table, so its next stake cannot overwrite them.
  void AddCoins(float coins);
  // The table's credits changed: the wallet follows them.
  void updateCredits(int64_t credits);

  void Awake() override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "GameStateManager"; }

 private:
  void Store();
};
