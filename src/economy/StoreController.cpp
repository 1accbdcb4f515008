/*
 * Passes the store panel's button taps on to the shared purchase, ad and sound services, each call
 * skipped while that service has no live instance.
 */
#include "economy/StoreController.h"

#include "economy/IAPManager.h"
#include "platform/GameObject.h"
#include "services/Admanager.h"
#include "services/AudioController.h"

namespace {
void Tap() {
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
}
}  // namespace

void StoreController::Start() {
  if (Admanager::Instance) Admanager::Instance->HideBanner();
}

void StoreController::StorePurchaseAction(int32_t index) {
  Tap();
  if (IAPManager::Instance) IAPManager::Instance->PurchaseProductAtIndex(index);
}

void StoreController::ShowVideo() {
  Tap();
  if (Admanager::Instance) Admanager::Instance->ShowInterstitial();
}

void StoreController::DismissStore() {
  Tap();
  // The banner that Start hid is asked for again before the panel's object is switched off.
  if (Admanager::Instance) Admanager::Instance->RequestBanner();
  gameObject().SetActive(false);
  if (Admanager::Instance) Admanager::Instance->ShowInterstitial();
}
