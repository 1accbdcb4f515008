#pragma once
// The coin store panel: six buy buttons (pack 0..5), a button that offers a rewarded video and a
// close button. Sits on the panel's own object, which it hides when closed; holds no state.
#include <cstdint>

#include "platform/Component.h"

class StoreController : public eng::Component {
 public:
  void StorePurchaseAction(int32_t index);
  void ShowVideo();
  // Closing the store offers a rewarded video when one is available.
  void DismissStore();

  void Start() override;
  const char* TypeName() const override { return "StoreController"; }
};
