#include "economy/IAPManager.h"

#include <charconv>
#include <cmath>

#include "economy/GameStateManager.h"
#include "economy/Timer.h"
#include "lobby/LobbyManager.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "table_view/UIManager.h"

void IAPManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  if (Instance && Instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
}

void IAPManager::Start() { InitializePurchasing(); }

void IAPManager::InitializePurchasing() {
  if (IsInitialized()) return;
  productIds.clear();
  for (const Pack& p : kPacks) productIds.emplace_back(p.id);
  auto builder = eng::ConfigurationBuilder::Instance(eng::PurchasingModule::StandardPurchasingModule());
  for (const std::string& id : productIds) builder.AddProduct(id, eng::ProductType::Consumable);
  eng::PurchaseService* service = world().Get<eng::PurchaseService>();
  if (!service) {
    eng::Debug::LogWarning("IAPManager: no purchase service on this platform");
    return;
  }
  service->Initialize(*this, builder);
}

void IAPManager::OnInitialized(eng::StoreController* storeController, eng::ExtensionProvider* extensionProvider) {
  eng::Debug::Log("OnInitialized: PASS");
  controller = storeController;
  extensions = extensionProvider;
}

void IAPManager::OnInitializeFailed(eng::InitializationFailureReason reason) {
  eng::Debug::Log(std::string("OnInitializeFailed InitializationFailureReason:") + eng::ToString(reason));
}

void IAPManager::PurchaseProductAtIndex(int32_t index) {
  // An index without a product takes the unknown-product path (or the not-initialised one).
  const bool known = index >= 0 && size_t(index) < productIds.size();
  BuyProductID(known ? productIds[size_t(index)] : std::string());
}

void IAPManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    eng::Debug::Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const eng::Product* product = controller->products().WithID(productId);
  if (!product || !product->availableToPurchase) {
    eng::Debug::Log(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  eng::Debug::Log("Purchasing product: '" + product->definition.id + "'");
  controller->InitiatePurchase(*product);
}

eng::PurchaseProcessingResult IAPManager::ProcessPurchase(const eng::PurchaseEventArgs& purchase) {
  const std::string& id = purchase.purchasedProduct.definition.id;
  eng::Debug::Log("ProcessPurchase: PASS. Product: '" + id + "'");
  ProvideRewards(id);
  return eng::PurchaseProcessingResult::Complete;
}

int32_t IAPManager::CoinsFor(const std::string& id) {
  for (const Pack& p : kPacks)
    if (id == p.id) return p.coins;
  return 0;
}

std::string IAPManager::FormatCoins(float coins) {
  char buf[64];
  const float magnitude = std::fabs(coins);
  const bool plain = coins == 0.0f || (magnitude >= 1e-5f && magnitude < 1e7f);
  auto res = std::to_chars(buf, buf + sizeof buf, coins,
                           plain ? std::chars_format::fixed : std::chars_format::scientific);
  return std::string(buf, res.ptr);
}

void IAPManager::ProvideRewards(const std::string& id) {
  const float coins = float(CoinsFor(id));
  if (GameStateManager::Instance) GameStateManager::Instance->AddCoins(coins / 100.0f);
  const std::string message = "Purchase Successful, Received " + FormatCoins(coins) + " Coins.";
  if (Timer::Instance && Timer::Instance->lobby) {
    Timer::Instance->lobby->ShowAlert(message);
  } else if (UIManager::Instance) {
    UIManager::Instance->ShowAlert(message);
  }
}

void IAPManager::OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) {
  eng::Debug::Log("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                  "', PurchaseFailureReason: " + eng::ToString(reason));
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    eng::Debug::Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const std::string platform = world().screen().Platform();
  if (platform == "IPhonePlayer" || platform == "OSXPlayer" || platform == "tvOS") {
    eng::Debug::Log("RestorePurchases started ...");
    eng::Ref<IAPManager> self(this);
    extensions->GetAppleExtensions().RestoreTransactions([self](bool success) {
      if (self) self->OnTransactionsRestored(success);
    });
  } else {
    eng::Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
  }
}

void IAPManager::OnTransactionsRestored(bool success) {
  eng::Debug::Log(std::string("RestorePurchases continuing: ") + (success ? "True" : "False") +
                  ". If no further messages, no purchases available to restore.");
}
