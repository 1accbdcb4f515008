#include "economy/GameStateManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "economy/Balance.h"
#include "economy/WalletHolder.h"
#include "platform/DebugLog.h"
#include "platform/FloatChars.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "poker/PokerContext.h"
#include "rules/Money.h"

namespace {

constexpr const char* kGameCoinsKey = GameStateManager::kCoinsKey;
constexpr const char* kGameCentsKey = GameStateManager::kCentsKey;

// The poker model reads the variant from the wallet (the debug object installs the debug deck).
void InstallPokerContext() {
  PokerContext::InstallGameType([] {
    return GameStateManager::Instance ? GameStateManager::Instance->gameType : CurrentGameType::kNone;
  });
}

std::string Shortest(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  return std::string(buf, eng::FloatToChars(buf, buf + sizeof buf, v));
}

// What "gameCoins" alone loads as. `readable` is false when the key is absent or holds no
// number (then `problem` says what it holds, if anything).
struct FloatWallet {
  bool readable = false;
  float coins = GameStateManager::kFirstLaunchCoins;
  std::string problem;
};

FloatWallet LoadFloat(const eng::Settings& s) {
  FloatWallet out;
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
        out.problem = "is text, not a number (\"" + text.substr(0, 40) + "\")";
        return out;
      }
      stored = parsed;
      out.problem = "is text, not a float; read as " + Shortest(stored);
    }
  }
  if (std::isnan(stored) || stored == -std::numeric_limits<float>::infinity()) {
    out.problem = "is " + Shortest(stored);
    return out;
  }
  out.readable = true;
  if (stored > GameStateManager::kMaxCoins) {
    out.coins = GameStateManager::kMaxCoins;
    out.problem = "is " + Shortest(stored) + ", above the largest wallet; it loads as " +
                  Shortest(GameStateManager::kMaxCoins);
  } else {
    out.coins = stored < -2147483.0f ? 2147483648.0f : stored;
    if (!out.problem.empty() && out.coins != stored) out.problem += ", which loads as " + Shortest(out.coins);
  }
  return out;
}

// "gameCents": decimal digits of a signed 64-bit integer, nothing else.
std::optional<int64_t> LoadCents(const eng::Settings& s, std::string& problem) {
  if (!s.HasKey(kGameCentsKey)) return std::nullopt;
  const std::string text = s.GetString(kGameCentsKey, "");
  int64_t cents = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cents);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    problem = std::string("stored \"") + kGameCentsKey + "\" is not a whole number of cents (\"" +
              text.substr(0, 40) + "\"); it is not used";
    return std::nullopt;
  }
  // The same mending as the float's, so both keys load alike.
  if (cents < -214748300) return 214748364800;
  return std::min(cents, GameStateManager::kMaxCents);
}

}  // namespace

GameStateManager::Loaded GameStateManager::LoadCoins(const eng::Settings& s) {
  Loaded out;
  const FloatWallet f = LoadFloat(s);
  std::string centsProblem;
  const std::optional<int64_t> cents = LoadCents(s, centsProblem);
  if (!f.problem.empty()) {
    out.problem = std::string("stored \"") + kGameCoinsKey + "\" " + f.problem;
    if (!f.readable)
      out.problem += cents ? "; \"" + std::string(kGameCentsKey) + "\" " + std::to_string(*cents) + " is used"
                           : "; the wallet starts at " + Shortest(kFirstLaunchCoins);
  }
  if (!centsProblem.empty()) out.problem += (out.problem.empty() ? "" : "; ") + centsProblem;

  out.cents = keno::Money::CashToCents(f.coins);
  if (!cents) return out;
  if (!f.readable) {
    out.cents = *cents;
    if (f.problem.empty())
      out.note = std::string("\"") + kGameCoinsKey + "\" is missing; \"" + kGameCentsKey + "\" is used";
  } else if (keno::Money::SameWallet(*cents, f.coins)) {
    out.cents = *cents;
  } else {
    // Written by something that knows only "gameCoins", or cut off between the two writes.
    out.note = std::string("\"") + kGameCentsKey + "\" " + std::to_string(*cents) + " is not \"" + kGameCoinsKey +
               "\" " + Shortest(f.coins) + "; \"" + kGameCoinsKey + "\" is used";
  }
  return out;
}

void GameStateManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  if (!eng::ClaimInstance(Instance, *this)) return;
  InstallPokerContext();

  const Loaded loaded = LoadCoins(world().settings());
  gameCents = loaded.cents;
  if (!loaded.problem.empty()) eng::Debug::LogError("wallet: " + loaded.problem);
  if (!loaded.note.empty()) eng::Debug::Log("wallet: " + loaded.note);
}

void GameStateManager::updateCredits(int64_t credits) {
  gameCents = credits;
  Store();
}

void GameStateManager::AddCents(int64_t cents) {
  if (WalletHolder* table = WalletHolder::Holding()) {
    // The table's Credits are the money while it runs; adding there keeps the next stake from
    // rewriting the wallet without these coins. The table writes the wallet back.
    table->AddWalletCredits(cents);
  } else {
    gameCents = keno::Money::SaturatingAdd(gameCents, cents);
    Store();
    Balance::OnChanged.Raise(gameCents);
  }
}

void GameStateManager::OnApplicationQuit() { Store(); }

void GameStateManager::Store() {
  const float coins = keno::Money::CentsToCash(gameCents);
  // Written before the store commits it: after a crash the stored wallet is this value or the
  // one before it (the crash test reads these lines).
  eng::Debug::Log("wallet: writing gameCoins " + Shortest(coins));
  // The float first: cut off before the cents, the next load takes the newer float (this value,
  // to a float's precision above $167,772.16) or, when the change is below that precision, the
  // older exact cents.
  eng::Settings& s = world().settings();
  s.SetFloat(kGameCoinsKey, coins);
  s.SetString(kGameCentsKey, std::to_string(gameCents));
}
