#include "economy/GameStateManager.h"

#include "lobby/DebugObject.h"
#include "lobby/LobbyScreen.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "poker/PokerContext.h"
#include "rules/Money.h"
#include "table/GameManager.h"
#include "table_view/UIManager.h"

namespace {

constexpr char kGameCoinsKey[] = "gameCoins";

// The poker model reads the variant from the wallet and the debug deck from the debug object.
void InstallPokerContext() {
  PokerContext ctx;
  ctx.gameType = [] {
    return GameStateManager::Instance ? GameStateManager::Instance->gameType : CurrentGameType::kNone;
  };
  ctx.debugMode = [] { return DebugObject::Instance && DebugObject::Instance->DEBUG_MODE; };
  ctx.debugCardRanks = [] {
    return DebugObject::Instance ? std::span<const Card::Rank>(DebugObject::Instance->debugCardRanks)
                                 : std::span<const Card::Rank>();
  };
  ctx.debugCardSuits = [] {
    return DebugObject::Instance ? std::span<const Card::Suit>(DebugObject::Instance->debugCardSuits)
                                 : std::span<const Card::Suit>();
  };
  PokerContext::Install(std::move(ctx));
}

}  // namespace

void GameStateManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
  InstallPokerContext();

  eng::Settings& s = world().settings();
  if (s.HasKey(kGameCoinsKey)) {
    const float stored = s.GetFloat(kGameCoinsKey);
    gameCoins = stored < -2147483.0f ? 2147483648.0f : stored;
  } else {
    gameCoins = kFirstLaunchCoins;
  }
}

void GameStateManager::updateCredits(int64_t credits) {
  gameCoins = keno::Money::CreditsToCash(credits);
  Store();
}

void GameStateManager::AddCoins(float coins) {
  GameManager* table = GameManager::Instance.get();
  if (table && table->HoldsWalletCredits()) {
    // The table's Credits are the money while it runs; adding there keeps the next stake from
    // rewriting the wallet without these coins. The table writes the wallet back.
    table->AddWalletCredits(keno::Money::CashToCredits(coins));
  } else {
    gameCoins = gameCoins + coins;
    Store();
  }
  if (LobbyScreen* lobby = LobbyScreen::OnScreen()) lobby->UpdateCoinsText();
  if (UIManager::Instance) UIManager::Instance->RefreshScores();
}

void GameStateManager::OnApplicationQuit() { Store(); }

void GameStateManager::Store() { world().settings().SetFloat(kGameCoinsKey, gameCoins); }
