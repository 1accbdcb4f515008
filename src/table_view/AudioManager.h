#pragma once
// The poker table's sounds: a card sound per card the deal animation turns, on sources 2, 3, 4
// in turn for as long as the component lives, and the coin source for a counted payout credit.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Subscriptions.h"
#include "platform/Widgets.h"

class AudioManager : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> blip;  // not played
  eng::Ref<eng::AudioSource> coin;
  int32_t index = 2;

  void OnOneCardDrawAnimated();
  void OnOneCreditPayoutAnimated();

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "AudioManager"; }

 private:
  eng::Subscriptions subscriptions_;  // what OnEnable adds, in its order
};
