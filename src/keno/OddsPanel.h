#pragma once
// The odds panel of the keno table: for the ticket's number of marks, the exact chance of every
// hit count ("1 in N"), what each pays at the bet, the plain return and the return with every
// rule as published. Filled from the keno controller each time it opens; opens only while the
// table is idle (nothing changes under it then).
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class OddsPanel : public eng::Component {
 public:
  static constexpr int kLines = 11;  // 0 to 10 hits

  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> payHeader;
  std::vector<eng::Ref<eng::GameObject>> lines;  // line k: k hits
  std::vector<eng::Ref<eng::Text>> hitsTexts, chanceTexts, payTexts;
  eng::Ref<eng::Text> plainReturn;
  eng::Ref<eng::Text> totalReturn;

  void Open();
  void Close();
  void Fill();
  const char* TypeName() const override { return "OddsPanel"; }
};
