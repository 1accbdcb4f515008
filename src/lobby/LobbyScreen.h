#pragma once
// What the wallet and the coin-value panel need from the lobby while one is on screen. The lobby
// implements it and the free bonus timer, whose lobby link tells whether a lobby is on screen,
// installs `Current`; until then no lobby is ever on screen.
#include <cstdint>
#include <functional>
#include <string>

class LobbyScreen {
 public:
  virtual ~LobbyScreen() = default;
  virtual void UpdateCoinsText() = 0;
  virtual void UpdateBetText(const std::string& text) = 0;
  virtual void UpdateCreditsText(const std::string& text) = 0;
  virtual void StoreAction() = 0;
  virtual void SetCoinIndex(int32_t index) = 0;

  // The lobby on screen, or nullptr.
  static inline std::function<LobbyScreen*()> Current;
  static LobbyScreen* OnScreen() { return Current ? Current() : nullptr; }
};
