#pragma once
// The paytable panel's row of info buttons (history, stats, odds): the buttons below it answer
// only while the keno table is idle, so no panel opens over a draw, free games or automatic play.
// While free games are pending they are hidden: the 4X marker shows where they sit.
#include "platform/Component.h"

class InfoButtons : public eng::Component {
 public:
  void Update() override;
  const char* TypeName() const override { return "InfoButtons"; }
};
