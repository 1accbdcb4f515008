/*
 * Applies one operation to every event of the hub through a single list, which clearing and
 * counting share. An event added to a channel must be added to that list too, or ClearAll would
 * keep its handlers and HandlerCount would miss them.
 */
#include "table/EventManager.h"

namespace EventManager {

namespace {
// Events differ in argument types, so f must be generic, like the auto& lambdas below.
template <class F>
void ForEachEvent(F&& f) {
  f(Game::OnAddBetMax), f(Game::OnAddBetOne), f(Game::OnGameReadyToStart), f(Game::OnGameStart);
  f(Game::OnGameWaitingForHold), f(Game::OnRedeal), f(Game::OnGameEnd), f(Game::OnGamePayout);
  f(Card::OnCardHeld);
  f(Animation::OnStartAnimatePayout), f(Animation::OnDealAnimComplete), f(Animation::OnPayoutAnimComplete);
  f(Animation::OnOneCardDrawAnimated), f(Animation::OnOneCreditPayoutAnimated);
  f(Credits::OnBetPlaced), f(Credits::OnCurrentBetValueChanged);
  f(Input::OnHoldButtonPressed), f(Input::OnAddBetOneButtonPressed), f(Input::OnAddBetMaxButtonPressed);
  f(Input::OnDealButtonPressed), f(Input::OnClearBet);
}
}  // namespace

void ClearAll() {
  ForEachEvent([](auto& e) { e.Clear(); });
}

size_t HandlerCount() {
  size_t n = 0;
  ForEachEvent([&](auto& e) { n += e.Count(); });
  return n;
}

}  // namespace EventManager
