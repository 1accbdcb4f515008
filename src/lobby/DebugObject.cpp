#include "lobby/DebugObject.h"

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "poker/PokerContext.h"

void DebugObject::Awake() {
  if (!eng::ClaimInstance(Instance, *this)) return;
  // Read through the live link: the deck of a later scene reads that scene's debug object.
  PokerContext::InstallDebugDeck(
      [] { return DebugObject::Instance && DebugObject::Instance->DEBUG_MODE; },
      [] {
        return DebugObject::Instance ? std::span<const Card::Rank>(DebugObject::Instance->debugCardRanks)
                                     : std::span<const Card::Rank>();
      },
      [] {
        return DebugObject::Instance ? std::span<const Card::Suit>(DebugObject::Instance->debugCardSuits)
                                     : std::span<const Card::Suit>();
      });
}
