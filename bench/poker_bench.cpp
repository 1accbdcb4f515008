// Hand evaluation speed per variant, over a fixed set of dealt hands so that every category's
// path is exercised in its natural proportion.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/Rng.h"
#include "poker/CurrentGameType.h"
#include "poker/Deck.h"
#include "poker/PokerContext.h"
#include "poker/PokerHands.h"

namespace {

std::vector<std::array<Card, 5>> DealHands(CurrentGameType variant, size_t count) {
  PokerContext::Install({.gameType = [variant] { return variant; }});
  Deck::clearDeck();
  eng::Random::Seed(99);
  Deck& deck = Deck::Instance();
  std::vector<std::array<Card, 5>> hands(count);
  for (auto& hand : hands) {
    deck.ShuffleDeck();
    for (auto& card : hand) card = deck.DealCard();
  }
  return hands;
}

void BM_CalculateHandValue(benchmark::State& state) {
  const auto variant = CurrentGameType(state.range(0));
  const auto hands = DealHands(variant, 4096);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PokerHands::CalculateHandValue(hands[i]));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(state.iterations());
  PokerContext::Reset();
  Deck::clearDeck();
}

BENCHMARK(BM_CalculateHandValue)
    ->ArgName("variant")
    ->DenseRange(0, 6);

}  // namespace
