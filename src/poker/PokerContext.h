#pragma once
// Where the pure poker model reads the game around it: the variant chosen in the lobby (the
// wallet's gameType) and the debug switch that fixes the first cards of the deck. In the game
// the wallet installs the variant's source and the debug object the deck's, each when it is
// created; tools, benchmarks and tests install their own. Any source may be left empty: the
// variant then reads kNone and the debug deck is off. Sources are called every time the model
// needs the value, so they must stay cheap and must answer for an absent wallet or debug object
// themselves. For example:
//   PokerContext::Install({.gameType = [] { return wallet ? wallet->gameType : kNone; },
//                          .debugMode = [] { return debug && debug->DEBUG_MODE; }, ...});
#include <functional>
#include <span>

#include "poker/Card.h"
#include "poker/CurrentGameType.h"

struct PokerContext {
  std::function<CurrentGameType()> gameType;
  std::function<bool()> debugMode;                              // the debug object's DEBUG_MODE
  std::function<std::span<const Card::Rank>()> debugCardRanks;  // its debugCardRanks
  std::function<std::span<const Card::Suit>()> debugCardSuits;  // its debugCardSuits

  // Replaces every source at once; Reset() drops them all.
  static void Install(PokerContext context);
  // Replace only the variant's source, or only the debug deck's three, keeping the others.
  static void InstallGameType(std::function<CurrentGameType()> source);
  static void InstallDebugDeck(std::function<bool()> mode, std::function<std::span<const Card::Rank>()> ranks,
                               std::function<std::span<const Card::Suit>()> suits);
  static void Reset();

  // The values through the installed sources, or the defaults.
  static CurrentGameType GameType() {
    return current_.gameType ? current_.gameType() : CurrentGameType::kNone;
  }
  static bool DebugMode() { return current_.debugMode ? current_.debugMode() : false; }
  static std::span<const Card::Rank> DebugCardRanks();
  static std::span<const Card::Suit> DebugCardSuits();

 private:
  static PokerContext current_;
};

inline PokerContext PokerContext::current_;
