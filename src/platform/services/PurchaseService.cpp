/*
 * Turns failure reasons into text, finds products by the app's identifier, and builds the list of
 * products to sell. AddProduct keeps one definition per identifier, and the collection lookups
 * return the first match.
 */
#include "platform/services/PurchaseService.h"

namespace eng {

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Scans in order and returns a pointer into all_, so it is valid only while the collection is
// neither replaced nor destroyed.
const Product* ProductCollection::WithID(const std::string& id) const {
  for (const Product& p : all_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

Product* ProductCollection::Find(const std::string& id) {
  for (Product& p : all_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

// AddProduct("pack1", type) gives storeSpecificId "pack1" too. Returns the builder itself so that
// calls can be chained.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                                       const std::string& storeSpecificId) {
  // A second entry for the same identifier replaces the first, as stores do.
  ProductDefinition def{id, storeSpecificId.empty() ? id : storeSpecificId, type};
  for (ProductDefinition& existing : products_)
    if (existing.id == id) {
      // Overwritten in place, so the product keeps its original position in the list.
      existing = def;
      return *this;
    }
  products_.push_back(std::move(def));
  return *this;
}

}  // namespace eng
