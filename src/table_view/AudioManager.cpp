/*
 * Answers two table animation events with sound while enabled, skipping whatever has no controller
 * or coin source to play it.
 */
#include "table_view/AudioManager.h"

#include "services/AudioController.h"
#include "table/EventManager.h"

void AudioManager::OnEnable() {
  subscriptions_.Add(EventManager::Animation::OnOneCardDrawAnimated, this, &AudioManager::OnOneCardDrawAnimated);
  subscriptions_.Add(EventManager::Animation::OnOneCreditPayoutAnimated, this,
                     &AudioManager::OnOneCreditPayoutAnimated);
}

void AudioManager::OnDisable() { subscriptions_.Clear(); }

void AudioManager::OnOneCardDrawAnimated() {
  if (index == 5) index = 2;
  if (AudioController::Instance) AudioController::Instance->playSfx("card_turn2", index);
  // Advances even when no controller played, so index runs 3, 4, 5 and the next card wraps it to
  // 2.
  ++index;
}

void AudioManager::OnOneCreditPayoutAnimated() {
  if (coin && AudioController::EffectsAllowed()) coin->Play();
}
