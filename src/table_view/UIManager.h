#pragma once
// The table display: one per table scene. Writes the credit, cash and bet lines, opens the alert
// box, the coin store and the coin-value panel, and (poker) shows card faces, held marks, the
// hand name and the win. Every credit computation of a table reads the coin value through it.
// It is the screen showing (GameScreen) while no lobby is; its credit and cash lines follow the
// balance signal while it is active. A second live display destroys its own object.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "economy/GameScreen.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Subscriptions.h"
#include "platform/Widgets.h"
#include "poker/Card.h"
#include "poker/PokerHands.h"
#include "table/TableDisplay.h"

class UIManager : public eng::Component, public GameScreen, public TableDisplay {
 public:
  using Sprite = std::shared_ptr<const eng::Picture>;

  std::vector<eng::Ref<eng::Image>> cardDisplays;    // positions 0..4
  std::vector<eng::Ref<eng::Image>> payoutDisplays;  // not read
  std::vector<eng::Ref<eng::Text>> heldDisplays;     // positions 0..4; shown = held
  eng::Ref<eng::Text> handText;
  eng::Ref<eng::Text> gameName;
  eng::Ref<eng::Text> winText;
  eng::Ref<eng::Text> betText;  // not read
  eng::Ref<eng::Text> creditText;
  eng::Ref<eng::Text> cashText;
  eng::Ref<eng::GameObject> gameOverObject;
  // 14 faces per suit: ACE..KING, then the suit's wild deuce.
  std::vector<Sprite> clubSprites, diamondSprites, heartSprites, spadeSprites;
  Sprite cardBackSprite;
  Sprite jokerSprite;
  eng::Color payoutHighlightColor{1, 0, 0, 1};  // not read
  eng::Color payoutNormalColor{0, 0, 1, 1};     // not read
  // Deal animation speed, limited to 0.1..2.0 when the display wakes.
  float animSpeedMultiplier = 5.0f;

  static inline eng::Ref<UIManager> Instance;

  eng::Ref<eng::Image> payTableImage;
  std::vector<eng::Ref<eng::Image>> payoutBorders;  // not read
  eng::Ref<eng::GameObject> coinsSelection;         // carries CoinsDenominations
  eng::Ref<eng::GameObject> alert;                  // carries Alert
  eng::Ref<eng::GameObject> store;
  eng::Ref<eng::Text> selectedBetText;

  // The coin value every table computation uses, in cents: the panel's value at the stored index.
  int64_t CurrentCoinCents() const override;

  // ---- hub handlers, in the order they are added ----
  void OnGameEnd();
  void OnCardHeld(int32_t index);
  void OnStartAnimatePayout(int64_t oldVal, int64_t newVal);
  void OnBetPlaced(int64_t oldVal, int64_t newVal);

  // Credit line in coins of the current value, cash line "$" with two decimals; negative ignored.
  void UpdateCreditText(int64_t newVal);
  // Called by the player hand after every valuation: starts the deal animation with the cards
  // and the positions to redraw (UIManagerPoker.cpp).
  void UpdateCards(std::span<const Card> cards, std::span<const bool> willUpdatePosition) override;
  void UpdateHandText(PokerHands::Hands handValue) override;
  // The variant's paytable picture path; writes the variant's title.
  std::string GetPathForPaytable();
  void ShowCoins();
  void ShowStore() override;
  void ShowAlert(const std::string& text) override;
  bool AlertShown() const override;
  void UpdateBetText(const std::string& text) override;
  // An absent text empties the credit line.
  void UpdateCreditsText(const std::string* text);
  void UpdateCreditsText(const std::string& text) override { UpdateCreditsText(&text); }
  // Rewrites the lines from the wallet's cash.
  void RefreshScores();

  // The face of a card under the current variant, or nullptr when its suit has none.
  Sprite CardFace(const Card& card) const;

  // ---- routines ----
  eng::Routine AnimateCardDealing(std::vector<Card> cards, std::vector<bool> willUpdatePosition);
  eng::Routine AnimatePayout(int64_t oldVal, int64_t newVal);
  eng::Routine UpdateHeldDisplayAtEndOfFrame(int32_t index);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "UIManager"; }

 private:
  eng::Subscriptions subscriptions_;  // what OnEnable adds, in its order
  void OnBalanceChanged(int64_t cents) { UpdateCreditText(cents); }
};
