#include "economy/GameStateManager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "lobby/DebugObject.h"
#include "lobby/LobbyScreen.h"
#include "platform/DebugLog.h"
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

std::string Shortest(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

GameStateManager::Loaded GameStateManager::LoadCoins(const eng::Settings& s) {
  Loaded out;
  if (!s.HasKey(kGameCoinsKey)) return out;
  // The store keeps each key's type; a getter of another type answers its default.
  const float a = s.GetFloat(kGameCoinsKey, 0.0f);
  const float b = s.GetFloat(kGameCoinsKey, 1.0f);
  float stored = a;
  if (!(a == b || (std::isnan(a) && std::isnan(b)))) {
    if (s.GetInt(kGameCoinsKey, 0) == s.GetInt(kGameCoinsKey, 1)) {
      stored = float(s.GetInt(kGameCoinsKey, 0));
      out.problem = "is an integer, not a float; read as " + Shortest(stored);
    } else {
      const std::string text = s.GetString(kGameCoinsKey, "");
      char* end = nullptr;
      const float parsed = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
      if (text.empty() || *end != '\0' || !std::isfinite(parsed)) {
        out.problem = "is text, not a number (\"" + text.substr(0, 40) + "\"); the wallet starts at " +
                      Shortest(kFirstLaunchCoins);
        return out;
      }
      stored = parsed;
      out.problem = "is text, not a float; read as " + Shortest(stored);
    }
  }
  if (std::isnan(stored) || stored == -std::numeric_limits<float>::infinity()) {
    out.problem = "is " + Shortest(stored) + "; the wallet starts at " + Shortest(kFirstLaunchCoins);
  } else if (stored > kMaxCoins) {
    out.coins = kMaxCoins;
    out.problem = "is " + Shortest(stored) + ", above the largest wallet; it loads as " + Shortest(kMaxCoins);
  } else {
    out.coins = stored < -2147483.0f ? 2147483648.0f : stored;
    if (!out.problem.empty() && out.coins != stored) out.problem += ", which loads as " + Shortest(out.coins);
  }
  return out;
}

void GameStateManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
  InstallPokerContext();

  const Loaded loaded = LoadCoins(world().settings());
  gameCoins = loaded.coins;
  if (!loaded.problem.empty()) eng::Debug::LogError(std::string("wallet: stored \"") + kGameCoinsKey + "\" " + loaded.problem);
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

void GameStateManager::Store() {
  // Written before the store commits it: after a crash the stored wallet is this value or the
  // one before it (the crash test reads these lines).
  eng::Debug::Log("wallet: writing gameCoins " + Shortest(gameCoins));
  world().settings().SetFloat(kGameCoinsKey, gameCoins);
}
