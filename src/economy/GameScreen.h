#pragma once
// The screen that is showing, as the wallet, the coin panel, the store, the rewards and the bonus
// see it: the lobby and the table display both implement it. Which one shows is told by two live
// links held elsewhere (the free bonus timer's lobby link, the table display's Instance); each
// side installs a reader of its link here, so nothing in this folder names either screen.
// Showing() is the one answer: the lobby while its link is live, otherwise the table display.
#include <cstdint>
#include <functional>
#include <string>

class GameScreen {
 public:
  virtual ~GameScreen() = default;

  // The alert box: shows a message, and tells whether one is still open.
  virtual void ShowAlert(const std::string& text) = 0;
  virtual bool AlertShown() const = 0;
  // Opens the coin store panel.
  virtual void ShowStore() = 0;
  // The coin panel's choice: its label, and the wallet in coins of that value.
  virtual void UpdateBetText(const std::string& text) = 0;
  virtual void UpdateCreditsText(const std::string& text) = 0;
  // Only the lobby remembers the coin index and carries the free bonus button.
  virtual void SetCoinIndex(int32_t /*index*/) {}
  virtual void ShowBonus(const std::string& /*text*/, bool /*pressable*/) {}

  using Reader = std::function<GameScreen*()>;
  static inline Reader lobbyLink;  // installed by the lobby when it links itself to the timer
  static inline Reader tableLink;  // installed by the table display when it becomes Instance

  static GameScreen* Lobby() { return lobbyLink ? lobbyLink() : nullptr; }
  static GameScreen* Table() { return tableLink ? tableLink() : nullptr; }
  static GameScreen* Showing() {
    GameScreen* lobby = Lobby();
    return lobby ? lobby : Table();
  }
};
