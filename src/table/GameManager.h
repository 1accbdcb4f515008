#pragma once
// The table controller: one per table scene. Owns the table's credits and bet, decides whether a
// game may start, charges the stake and moves a game through its states by raising the hub's
// events (keno: one draw per game; poker: deal, hold phase, redeal, payout). Every change of
// Credits is written back to the wallet. A second live controller destroys its own object.
//
// Handlers are added on activation and removed on deactivation in the order they are declared
// below; the keno scene activates this controller before the keno controller so that the stake
// reads the free games before the draw uses one up.
#include <cstdint>

#include "economy/WalletHolder.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Subscriptions.h"
#include "poker/PokerHands.h"

namespace eng {
class World;
}

class GameManager : public eng::Component, public WalletHolder {
 public:
  static inline eng::Ref<GameManager> Instance;

  // The table's credits (hundredths of cash). Assigning raises OnBetPlaced(old, new) unless the
  // value grows, then writes the wallet, then raises the balance signal with the new value.
  static int64_t Credits() { return credits_; }
  static void SetCredits(int64_t value);
  // Coins per game. Assigning always raises OnCurrentBetValueChanged(old, new).
  static int32_t CurrentBet() { return currentBet_; }
  static void SetCurrentBet(int32_t value);

  int64_t startingCredits = 100;
  bool isGameReadyToStart = false;
  bool isGameStarting = false;
  bool isGameWaitingForHold = false;
  bool isGameRedealing = false;
  bool shouldResetCurrentBet = false;

  // Called by the keno controller: a win in credits, and the end of a draw.
  void AddWinAmount(int64_t value);
  void MarkGameReady();
  // The coin value every table amount is counted in, in cents: the live table display's choice,
  // else the value at the stored coin index.
  static int64_t CoinCents(eng::World& world);
  // True while the table is ready to start (not while a game runs).
  bool IsGameRunning() const { return isGameReadyToStart; }

  // True once start-up has taken the wallet's money into Credits: from then on coins the wallet
  // gains must be added here, or the next change of Credits would overwrite them.
  bool HoldsWalletCredits() const { return holdsWallet_; }
  // Adds credits the wallet gained while this table runs. Growth raises no OnBetPlaced; the
  // wallet is rewritten from Credits.
  void AddWalletCredits(int64_t credits) override;

  // The active variant's multiplier table, and the position of a hand in it.
  void AssignHandMultipliers();
  int32_t GetIndexForWiningHand(PokerHands::Hands hand) const;

  // ---- hub handlers, in the order they are added ----
  void OnGameReadyToStart();
  void OnGameStart();
  void OnGameWaitingForHold();
  void OnGameEnd();
  void OnGamePayout();
  void OnDealAnimComplete();
  void OnPayoutAnimComplete();
  void OnHoldButtonPressed(int32_t index);
  void OnAddBetOneButtonPressed();
  void OnAddBetMaxButtonPressed();
  void OnDealButtonPressed();
  void onClearBetTapped();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  const char* TypeName() const override { return "GameManager"; }

 private:
  eng::Subscriptions subscriptions_;  // what OnEnable adds, in its order
  void StartGame();
  void Redeal();
  // Free games pending on the keno table (0 without one).
  static int32_t FreeSpins();
  eng::Routine DelayStartFlagUpdateOneFrame();
  eng::Routine DelayHoldFlagUpdateOneFrame();
  eng::Routine DelayRedealFlagUpdateOneFrame();

  static inline int64_t credits_ = 0;
  static inline int32_t currentBet_ = 0;
  bool holdsWallet_ = false;
};
