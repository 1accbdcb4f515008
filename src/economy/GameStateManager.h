#pragma once
// The wallet: the player's cash (a float, in dollars) and the poker variant chosen in the lobby.
// Loaded from the settings store when created, written back on every change and at quit; kept
// across scene loads. A second live wallet destroys its own object.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "poker/CurrentGameType.h"

class GameStateManager : public eng::Component {
 public:
  static inline eng::Ref<GameStateManager> Instance;

  static constexpr float kFirstLaunchCoins = 25.0f;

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
