/*
 * Works out the odds for the marks and bet on the table and writes them into ready-made rows of
 * labels. Open calls Fill before it shows the panel, so the figures are current when it appears.
 * Nothing is cached: Fill reads the controller and the current bet anew on each call.
 */
#include "keno/OddsPanel.h"

#include <string>

#include "keno/KenoGameManager.h"
#include "platform/GameObject.h"
#include "rules/KenoOdds.h"
#include "table/GameManager.h"

namespace {

void Set(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void OddsPanel::Open() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (!keno || !keno->IsIdle()) return;
  Fill();
  gameObject().SetActive(true);
}

void OddsPanel::Close() { gameObject().SetActive(false); }

void OddsPanel::Fill() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (!keno) return;
  const int marks = int(keno->selectedNumbers.size());
  const int32_t bet = GameManager::CurrentBet();
  const keno::Odds odds = keno::Odds::For(keno->paytable.EntryFor(marks), marks, bet);
  // Rows beyond the last odds line are hidden: with 11 rows and 6 lines, rows 0 to 5 are filled
  // and 6 to 10 switched off.
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool shown = i < odds.lines.size();
    if (lines[i]) lines[i]->SetActive(shown);
    if (!shown) continue;
    const keno::OddsLine& line = odds.lines[i];
    if (i < hitsTexts.size()) Set(hitsTexts[i], std::to_string(line.hits));
    if (i < chanceTexts.size()) Set(chanceTexts[i], keno::Odds::OneIn(line.ways));
    if (i < payTexts.size()) Set(payTexts[i], std::to_string(line.pay));
  }
  Set(payHeader, "PAYS AT BET " + std::to_string(bet));
  if (odds.lines.empty()) {
    Set(title, "ODDS");
    Set(plainReturn, "Mark 2 to 10 numbers to see their odds.");
    // Clears the figure an earlier ticket may have left; the loop above has already hidden every
    // row.
    Set(totalReturn, "");
    return;
  }
  Set(title, "ODDS: " + std::to_string(marks) + " MARKS");
  Set(plainReturn, "Plain return: " + keno::Odds::Percent(odds.plainReturn));
  Set(totalReturn, "With free games and must-win: " +
                       (odds.publishedBasisPoints ? keno::Odds::PercentFromBasisPoints(*odds.publishedBasisPoints)
                                                  : std::string("not published for this paytable")));
}
