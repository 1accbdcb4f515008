#include "table_view/AudioManager.h"

#include "services/AudioController.h"
#include "table/EventManager.h"

void AudioManager::OnEnable() {
  EventManager::Animation::OnOneCardDrawAnimated.Add(this, &AudioManager::OnOneCardDrawAnimated);
  EventManager::Animation::OnOneCreditPayoutAnimated.Add(this, &AudioManager::OnOneCreditPayoutAnimated);
}

void AudioManager::OnDisable() {
  EventManager::Animation::OnOneCardDrawAnimated.Remove(this, &AudioManager::OnOneCardDrawAnimated);
  EventManager::Animation::OnOneCreditPayoutAnimated.Remove(this, &AudioManager::OnOneCreditPayoutAnimated);
}

void AudioManager::OnOneCardDrawAnimated() {
  if (index == 5) index = 2;
  if (AudioController::Instance) AudioController::Instance->playSfx("card_turn2", index);
  ++index;
}

void AudioManager::OnOneCreditPayoutAnimated() {
  if (coin) coin->Play();
}
