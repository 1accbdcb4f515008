#include "app/boot/Boot.h"

#include <sys/random.h>
#ifdef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include <cerrno>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "art/Art.h"
#include "art/Catalogue.h"
#include "economy/IAPManager.h"
#include "platform/DebugLog.h"
#include "platform/MemorySettings.h"
#include "platform/Rng.h"
#include "platform/World.h"
#include "platform/desktop/StandIns.h"
#include "platform/services/FakeAds.h"
#include "platform/services/FakeNotifications.h"
#include "platform/services/FakePurchases.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteGameHistory.h"
#include "platform/store/SqliteSettings.h"
#ifdef KENO_HAVE_TTF
#include "platform/ttf/TtfGlyphs.h"
#include "platform/ttf/UiTextMeasure.h"
#endif
#include "poker/Deck.h"
#include "scenes/Scenes.h"

namespace app {

namespace {

// "3,000,000"
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n);
  for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), ",");
  return digits;
}

// The ad, purchase and notification services: the desktop stand-ins in the window, the
// scriptable fakes headless (tests, and tools that put the stand-ins in later from the options
// left with the World).
void InstallServices(eng::World& world, const Options& options, const std::filesystem::path& dataDir) {
  desktop::StandInOptions standIns;
  standIns.dataDir = dataDir;
  standIns.desktopPopups = !options.headless;
  static constexpr const char* kPrices[] = {"$1.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"};
  static_assert(std::size(kPrices) == IAPManager::kPacks.size());
  for (size_t i = 0; i < IAPManager::kPacks.size(); ++i) {
    const IAPManager::Pack& pack = IAPManager::kPacks[i];
    standIns.listing.push_back({pack.id, Grouped(pack.coins) + " Coins", kPrices[i]});
  }
  standIns.style = {art::kDimOverlay, art::kPanel, art::kButtonGreen, art::kButtonRed};
  world.Provide<desktop::StandInOptions>(std::make_shared<desktop::StandInOptions>(standIns));
  if (options.headless) {
    world.Provide<eng::AdMediation>(std::make_shared<eng::FakeAds>());
    world.Provide<eng::PurchaseService>(std::make_shared<eng::FakePurchases>());
    world.Provide<eng::NotificationService>(std::make_shared<eng::FakeNotifications>());
  } else {
    desktop::InstallStandIns(world, standIns);
  }
}

// A seed nobody can guess from when the game started: the operating system's entropy source.
uint64_t EntropySeed() {
  uint64_t seed = 0;
#ifdef __EMSCRIPTEN__
  // The browser's crypto.getRandomValues.
  if (getentropy(&seed, sizeof seed) == 0) return seed;
#else
  ssize_t got;
  while ((got = getrandom(&seed, sizeof seed, 0)) < 0 && errno == EINTR) {
  }
  if (got == ssize_t(sizeof seed)) return seed;
#endif
  std::random_device device;
  return uint64_t(device()) << 32 | device();
}

}  // namespace

BootResult Boot(eng::World& world, const Options& options) {
  BootResult result;
  // A World booted after another (tests, the browser's driver) starts as a new process does:
  // with an empty debug log and, below, a deck not yet built.
  eng::Debug::Clear();
  std::filesystem::path dataDir;
  std::shared_ptr<eng::DataDirLock> lock;
  if (!options.memorySettings) {
    dataDir = eng::ResolveDataDir(options.dataDir);
    if (dataDir.empty()) {
      result.warning = "no data directory can be had (see the log); progress will not be kept this session";
    } else {
      bool inUse = false;
      std::string why;
      lock = eng::DataDirLock::Acquire(dataDir, &inUse, &why);
      if (inUse) {
        result.error = why;
        return result;
      }
      if (!lock) eng::Debug::LogWarning(why);
    }
  }
  eng::Random::Seed(options.seed ? *options.seed : EntropySeed());
  // The deck is built, and shuffled, on first use and then kept for the process.
  Deck::clearDeck();
  if (options.headless) {
    eng::World* w = &world;
    world.SetClock(std::make_unique<eng::GameTimeClock>([w] { return w->nowMicros(); }));
  } else {
    world.SetClock(std::make_unique<eng::SystemClock>());
  }
  if (options.memorySettings) {
    world.SetSettings(std::make_unique<eng::MemorySettings>());
    world.Provide<eng::GameHistory>(std::make_shared<eng::MemoryGameHistory>());
  } else {
    auto settings = eng::SqliteSettings::OpenIn(dataDir);
    if (!dataDir.empty() && !settings->persistent()) result.warning = settings->notKeptReason();
    if (!settings->setAside().empty())
      result.notice = "the saved game could not be read as it was; it is kept aside as " +
                      settings->setAside().filename().string() +
                      " and the game goes on with what could be read from it";
    // The World lets its settings go after its services (the purchase records among them), so the
    // lock outlives every file of the directory in use.
    settings->HoldWhileOpen(lock);
    // Its games are written on the settings' connection, in their batches.
    world.Provide<eng::GameHistory>(std::make_shared<eng::SqliteGameHistory>(*settings));
    world.SetSettings(std::move(settings));
  }
  // The purchase handler's records of paid transactions, in a store of their own.
  auto records = std::make_shared<IAPManager::Records>();
  if (options.memorySettings) {
    records->store = std::make_unique<eng::MemorySettings>();
  } else {
    records->store = std::make_unique<eng::SqliteSettings>(dataDir.empty() ? dataDir : dataDir / "purchases.db");
  }
  world.Provide<IAPManager::Records>(records);
#ifdef KENO_HAVE_TTF
  // Lettering for the pictures and measures for best fit; without them texts draw unmeasured.
  eng::InstallGlyphRasterizer(&ttf::Glyphs());
  world.Provide<eng::TextMeasure>(std::make_shared<ttf::UiTextMeasure>());
#endif
  art::Install(world.resources());
  InstallServices(world, options, dataDir);
  scenes::RegisterAll(world);
  return result;
}

std::string FirstScene() { return scenes::FirstScene(); }

}  // namespace app
