#pragma once
// The in-app purchase service and its vocabulary: products sold by identifier, a configuration
// listing them, a listener that hears the service's answers, the store controller that buys,
// and the platform extensions. One service per game, handed to the World (World::Provide/Get).
//
// Flow: build a ConfigurationBuilder, Initialize(listener, config); the service answers with
// OnInitialized(controller, extensions) or OnInitializeFailed. Buying: controller->
// InitiatePurchase(product); the service answers later with ProcessPurchase (paid) or
// OnPurchaseFailed. A purchase that ProcessPurchase leaves Pending is finished by
// ConfirmPendingPurchase. Every callback comes on the frame thread. The listener, controller and
// extensions live as long as the service; the listener must outlive its initialisation.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class ProductType { Consumable, NonConsumable, Subscription };

// What the listener tells the service after ProcessPurchase.
enum class PurchaseProcessingResult {
  Complete,  // the goods are delivered; the service may finish the transaction
  Pending,   // not yet: the app will call ConfirmPendingPurchase
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct ProductDefinition {
  std::string id;               // the app's identifier, e.g. "com.example.pack1"
  std::string storeSpecificId;  // the store's own identifier (the same unless configured)
  ProductType type = ProductType::Consumable;
};

// Store listing texts of a product.
struct ProductMetadata {
  std::string localizedPriceString;
  std::string localizedTitle;
  std::string localizedDescription;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;  // the store sells it now
  std::string transactionID;         // of the latest purchase; empty when none
  std::string receipt;               // of the latest purchase; empty when none
  bool hasReceipt() const { return !receipt.empty(); }
};

// The products the store knows, fixed at initialisation (pointers stay valid until the service
// initialises again).
class ProductCollection {
 public:
  ProductCollection() = default;
  explicit ProductCollection(std::vector<Product> products) : all_(std::move(products)) {}
  // The product with this identifier (the app's, not the store-specific one); null when none.
  const Product* WithID(const std::string& id) const;
  const std::vector<Product>& all() const { return all_; }
  // For the service: the same product, writable.
  Product* Find(const std::string& id);

 private:
  std::vector<Product> all_;
};

// The store module a configuration is built for: the platform's standard store.
struct PurchasingModule {
  std::string storeName;
  // The platform's default store.
  static PurchasingModule StandardPurchasingModule() { return PurchasingModule{"DefaultStore"}; }
};

// The products the app wants to sell, handed to Initialize.
class ConfigurationBuilder {
 public:
  explicit ConfigurationBuilder(PurchasingModule module) : module_(std::move(module)) {}
  // A builder for this module.
  static ConfigurationBuilder Instance(PurchasingModule module) { return ConfigurationBuilder(std::move(module)); }
  // Adds a product; an empty storeSpecificId means the store knows it by `id`.
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type, const std::string& storeSpecificId = "");
  const PurchasingModule& module() const { return module_; }
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  PurchasingModule module_;
  std::vector<ProductDefinition> products_;
};

// A purchase the store has been paid for.
struct PurchaseEventArgs {
  const Product& purchasedProduct;
};

// The app's side of buying, given to the listener once initialisation succeeds.
class StoreController {
 public:
  virtual ~StoreController() = default;
  // The products the store knows.
  virtual const ProductCollection& products() const = 0;
  // Starts buying a product of products(); ProcessPurchase or OnPurchaseFailed follows.
  virtual void InitiatePurchase(const Product& product) = 0;
  // Finishes a purchase that ProcessPurchase answered with Pending.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// Apple stores only: restoring earlier non-consumable purchases. The extension exists on every
// platform; the app calls it only on Apple platforms.
class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  // Asks the store to replay earlier transactions; `done(success)` is called when it has.
  virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

// Store-specific features, given to the listener with the controller.
class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  virtual AppleExtensions& GetAppleExtensions() = 0;
};

// What the app implements to hear from the service.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  // Initialisation succeeded; both pointers stay valid as long as the service.
  virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
  // Initialisation failed; the service will not call again until initialised anew.
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // A purchase was paid: deliver it, then say whether the transaction is finished.
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
  // A purchase did not go through.
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Registers the configuration's products and starts the service; `listener` hears the outcome.
  virtual void Initialize(StoreListener& listener, const ConfigurationBuilder& configuration) = 0;
};

}  // namespace eng
