#pragma once
// A lobby "on screen" for the wallet and the coin panel: records what they send it, and, as the
// lobby's cash line does, every balance signal. Installed for the life of the object.
#include <string>
#include <vector>

#include "economy/Balance.h"
#include "economy/GameScreen.h"

struct FakeLobby : GameScreen {
  FakeLobby() {
    GameScreen::lobbyLink = [this]() -> GameScreen* { return this; };
    Balance::OnChanged.Add(this, &FakeLobby::BalanceChanged);
  }
  ~FakeLobby() override {
    GameScreen::lobbyLink = nullptr;
    Balance::OnChanged.Remove(this, &FakeLobby::BalanceChanged);
  }
  FakeLobby(const FakeLobby&) = delete;
  FakeLobby& operator=(const FakeLobby&) = delete;

  void BalanceChanged(int64_t) { calls.push_back("coins"); }
  void ShowAlert(const std::string& text) override { calls.push_back("alert " + text); }
  bool AlertShown() const override { return false; }
  void UpdateBetText(const std::string& text) override { calls.push_back("bet " + text); }
  void UpdateCreditsText(const std::string& text) override { calls.push_back("credits " + text); }
  void ShowStore() override { calls.push_back("store"); }
  void SetCoinIndex(int32_t index) override { calls.push_back("index " + std::to_string(index)); }

  std::vector<std::string> calls;
};
