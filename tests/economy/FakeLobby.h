#pragma once
// A lobby "on screen" for the wallet and the coin panel: records what they send it. Installed
// for the life of the object.
#include <string>
#include <vector>

#include "lobby/LobbyScreen.h"

struct FakeLobby : LobbyScreen {
  FakeLobby() {
    LobbyScreen::Current = [this] { return this; };
  }
  ~FakeLobby() override { LobbyScreen::Current = nullptr; }
  FakeLobby(const FakeLobby&) = delete;
  FakeLobby& operator=(const FakeLobby&) = delete;

  void UpdateCoinsText() override { calls.push_back("coins"); }
  void UpdateBetText(const std::string& text) override { calls.push_back("bet " + text); }
  void UpdateCreditsText(const std::string& text) override { calls.push_back("credits " + text); }
  void StoreAction() override { calls.push_back("store"); }
  void SetCoinIndex(int32_t index) override { calls.push_back("index " + std::to_string(index)); }

  std::vector<std::string> calls;
};
