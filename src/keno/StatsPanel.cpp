/*
 * Fills two sets of labels, one from the controller's totals for the visit and one from the
 * settings store, and a line with the published return.
 */
#include "keno/StatsPanel.h"

#include "keno/KenoGameManager.h"
#include "keno/LifetimeStats.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "rules/KenoOdds.h"

std::string StatsPanel::PublishedText(const KenoGameManager& keno) {
  const int marks = int(keno.selectedNumbers.size());
  // A ticket outside the range gets its own wording, apart from a ticket in range whose paytable
  // has no published figure.
  if (marks < keno::Odds::kMinMarks || marks > keno::Odds::kMaxMarks) return "n/a (mark 2 to 10 numbers)";
  const auto bp = keno::PublishedReturns::TotalBasisPoints(marks, keno.paytable.EntryFor(marks));
  if (!bp) return "n/a (not published for this paytable)";
  return keno::Odds::PercentFromBasisPoints(*bp) + " (" + std::to_string(marks) + " marks)";
}

void StatsPanel::Open() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (!keno || !keno->IsIdle()) return;
  Fill();
  gameObject().SetActive(true);
}

void StatsPanel::Close() { gameObject().SetActive(false); }

void StatsPanel::Fill() {
  const KenoGameManager* keno = KenoGameManager::SharedInstance();
  if (!keno) return;
  const auto fill = [](const std::vector<eng::Ref<eng::Text>>& labels, const keno::PlayTotals& totals) {
    const auto figures = totals.Figures();
    // Labels and figures pair up by position and the shorter list ends the loop, so the labels
    // must be in the order of Figures.
    for (size_t i = 0; i < labels.size() && i < figures.size(); ++i)
      if (labels[i]) labels[i]->SetText(figures[i].text);
  };
  fill(visitTexts, keno->visitTotals);
  fill(lifetimeTexts, LifetimeStats::Load(world().settings()));
  if (published) published->SetText("Published return: " + PublishedText(*keno));
}
