#pragma once
// The statistics panel of the keno table: games played, staked, won, biggest win, free games
// and the return so far, for this visit and for all time, beside the published return for the
// ticket's number of marks. Filled each time it opens; opens only while the table is idle.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class KenoGameManager;

class StatsPanel : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> visitTexts;     // in PlayTotals::Figures order
  std::vector<eng::Ref<eng::Text>> lifetimeTexts;  // likewise
  eng::Ref<eng::Text> published;

  // "94.04 % (10 marks)", or why there is none.
  static std::string PublishedText(const KenoGameManager& keno);

  void Open();
  void Close();
  void Fill();
  const char* TypeName() const override { return "StatsPanel"; }
};
