#pragma once
// Shared by the poker tests: a fixture that gives each test a fresh deck and a variant of its
// choosing, and a parser for hands written as "Ah Th 2c Jk".
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Rng.h"
#include "poker/Card.h"
#include "poker/CurrentGameType.h"
#include "poker/Deck.h"
#include "poker/PokerContext.h"

namespace poker_test {

// Rank then suit (c, d, h, s); T is the ten, Jk the joker.
inline Card ParseCard(const std::string& text) {
  if (text == "Jk") return Card(Card::Suit::NONE, Card::Rank::JOKER);
  static const std::string kRanks = "A23456789TJQK";
  static const std::string kSuits = "cdhs";
  const auto rank = kRanks.find(text.at(0));
  const auto suit = kSuits.find(text.at(1));
  if (text.size() != 2 || rank == std::string::npos || suit == std::string::npos) {
    ADD_FAILURE() << "bad card text " << text;
    return Card();
  }
  return Card(Card::Suit(suit), Card::Rank(rank));
}

inline std::vector<Card> ParseHand(const std::string& text) {
  std::vector<Card> hand;
  std::istringstream in(text);
  for (std::string word; in >> word;) hand.push_back(ParseCard(word));
  return hand;
}

class PokerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Random::Seed(20240611);
    UseVariant(CurrentGameType::kNone);
  }
  void TearDown() override {
    PokerContext::Reset();
    Deck::clearDeck();
  }

  // Installs the variant and rebuilds the deck so its size follows it.
  void UseVariant(CurrentGameType variant) {
    variant_ = variant;
    PokerContext::Install({.gameType = [this] { return variant_; }});
    Deck::clearDeck();
  }

  CurrentGameType variant_ = CurrentGameType::kNone;
};

}  // namespace poker_test
