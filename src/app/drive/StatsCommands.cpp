// The driver's `stats`: the keno table's statistics as the stats panel shows them, one line per
// figure, for this visit (while a keno table is open) and for all time (from the store).
#include <string>

#include "app/drive/Driver.h"
#include "keno/KenoGameManager.h"
#include "keno/LifetimeStats.h"
#include "keno/StatsPanel.h"
#include "platform/World.h"
#include "rules/PlayTotals.h"

namespace drive {

void AddStatsCommands(Driver& driver) {
  driver.Add("stats",
             "stats                  -> stats visit|lifetime games|staked|won|biggest|free|return = ..., "
             "stats published = ...; the keno table's statistics",
             [](Driver& d, const Driver::Args& a) {
               if (!a.empty()) return d.Error("usage: stats");
               const auto print = [&d](const char* period, const keno::PlayTotals& totals) {
                 for (const auto& f : totals.Figures())
                   d.Print(std::string("stats ") + period + " " + f.key + " = " + f.text);
               };
               const KenoGameManager* keno = KenoGameManager::SharedInstance();
               if (keno) print("visit", keno->visitTotals);
               else d.Print("stats visit = none (no keno table is open)");
               std::string problem;
               print("lifetime", LifetimeStats::Load(d.world().settings(), &problem));
               if (!problem.empty()) d.Print("stats problem = " + problem);
               d.Print("stats published = " +
                       (keno ? StatsPanel::PublishedText(*keno) : std::string("n/a (no keno table is open)")));
             });
}

}  // namespace drive
