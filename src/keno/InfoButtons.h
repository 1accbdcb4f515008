#pragma once
// The paytable panel's row of info buttons (history, stats, odds): the buttons below it answer
// only while the keno table is idle, so no panel opens over a draw, free games or automatic play.
#include "platform/Component.h"

class InfoButtons : public eng::Component {
 public:
  void Update() override;
  const char* TypeName() const override { return "InfoButtons"; }
};
