// Driver commands for the desktop stand-ins of the ad, purchase and notification services, the
// wall clock and the screen. Adding them also puts the stand-ins in place of the fakes that the
// headless boot installs, so a script runs the same services as the desktop window.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/drive/Driver.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/StandIns.h"

namespace drive {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

bool ParseNumber(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  // The word must be consumed to its end, so "5s" fails. An empty word also leaves end on the
  // terminator, hence the separate test for it, and isfinite turns away "inf", "nan" and
  // overflowing values such as 1e999. v is written even when the result is false.
  return !s.empty() && end && *end == '\0' && std::isfinite(v);
}

// A World without an ad service and one with another implementation both end in null here, because
// dynamic_cast passes null through. The error has been reported by then, so a caller only has to
// return.
desktop::DesktopAds* Ads(Driver& d) {
  auto* ads = dynamic_cast<desktop::DesktopAds*>(d.world().Get<eng::AdMediation>());
  if (!ads) d.Error("the ad stand-in is not installed");
  return ads;
}

// Same contract as Ads: on null the error is already reported.
desktop::DesktopPurchases* Store(Driver& d) {
  auto* store = dynamic_cast<desktop::DesktopPurchases*>(d.world().Get<eng::PurchaseService>());
  if (!store) d.Error("the purchase stand-in is not installed");
  return store;
}

desktop::DesktopNotifications* Reminders(Driver& d) {
  auto* n = dynamic_cast<desktop::DesktopNotifications*>(d.world().Get<eng::NotificationService>());
  if (!n) d.Error("the notification stand-in is not installed");
  return n;
}

std::string SecondsFromNow(uint64_t fireTime, uint64_t now) {
  // The tick counts are unsigned, so subtracting them directly would wrap to a huge number once a
  // reminder's time has passed. As doubles the difference just goes negative: 90 s ahead prints
  // 90, 5 s overdue prints -5.
  const double s = (double(fireTime) - double(now)) / double(eng::Clock::kTicksPerSecond);
  return std::to_string(std::llround(s));
}

}  // namespace

// The handlers look up their service, clock or screen each time they run and keep no pointer from
// registration, so they reach whatever the World holds at that moment.
void AddServiceCommands(Driver& driver) {
  eng::World& world = driver.world();
  // A World booted with the stand-ins (the browser page's) keeps them and what they hold.
  const bool standIns = dynamic_cast<desktop::DesktopAds*>(world.Get<eng::AdMediation>()) != nullptr;
  if (const auto* options = world.Get<desktop::StandInOptions>(); options && !standIns)
    desktop::InstallStandIns(world, *options);

  driver.Add("video", "video on|off|auto      rewarded videos available, not, or coming and going by themselves",
             [](Driver& d, const Driver::Args& a) {
               if (a.size() != 1 || (a[0] != "on" && a[0] != "off" && a[0] != "auto"))
                 return d.Error("usage: video on|off|auto");
               // Only three words get past the check above, so the last branch can only mean auto.
               if (auto* ads = Ads(d))
                 ads->SetVideoMode(a[0] == "on"    ? desktop::DesktopAds::VideoMode::On
                                   : a[0] == "off" ? desktop::DesktopAds::VideoMode::Off
                                                   : desktop::DesktopAds::VideoMode::Auto);
             });
  driver.Add("interstitial", "interstitial on|off    an interstitial is loaded and ready, or none is",
             [](Driver& d, const Driver::Args& a) {
               if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return d.Error("usage: interstitial on|off");
               if (auto* ads = Ads(d)) ads->SetInterstitialReady(a[0] == "on");
             });
  driver.Add("ad", "ad [finish|abandon]    -> ad = none|interstitial N s|rewarded video N s; finish or close the shown ad",
             [](Driver& d, const Driver::Args& a) {
               auto* ads = Ads(d);
               if (!ads) return;
               using S = desktop::DesktopAds::Showing;
               if (a.empty()) {
                 const S s = ads->showing();
                 if (s == S::None) return d.Print("ad = none");
                 return d.Print(std::string("ad = ") + (s == S::Interstitial ? "interstitial " : "rewarded video ") +
                                std::to_string(ads->SecondsLeft()) + " s");
               }
               if (a.size() != 1 || (a[0] != "finish" && a[0] != "abandon"))
                 return d.Error("usage: ad [finish|abandon]");
               // Finish and Abandon are reached only while an ad is up; a script that answers too
               // early gets an error instead of a silent no-op.
               if (ads->showing() == S::None) return d.Error("no ad is showing");
               if (a[0] == "finish") ads->Finish();
               else ads->Abandon();
             });
  driver.Add("purchase",
             "purchase [approve|cancel|pending|unfinished] -> purchase = none|ID PRICE; answer the confirmation "
             "(pending: paid, delivered at the next launch); list paid ones not yet delivered",
             [](Driver& d, const Driver::Args& a) {
               auto* store = Store(d);
               if (!store) return;
               if (a.empty()) {
                 if (!store->dialogOpen()) return d.Print("purchase = none");
                 // The product may not be found in the list, in which case the line carries the ID
                 // alone, without a price.
                 const eng::Product* p = store->products().WithID(store->dialogProduct());
                 return d.Print("purchase = " + store->dialogProduct() +
                                (p ? " " + p->metadata.localizedPriceString : std::string()));
               }
               if (a.size() != 1) return d.Error("usage: purchase [approve|cancel|pending|unfinished]");
               // This is a query about paid purchases, so it is answered before the dialog check
               // and works with no confirmation open.
               if (a[0] == "unfinished") {
                 d.Print("unfinished = " + std::to_string(store->unfinished().size()));
                 for (const auto& t : store->unfinished()) d.Print("unfinished " + t.id + " " + t.productId);
                 return;
               }
               if (a[0] != "approve" && a[0] != "cancel" && a[0] != "pending")
                 return d.Error("usage: purchase [approve|cancel|pending|unfinished]");
               // The word has been validated by now, so a typo gives the usage text even when
               // nothing is waiting, and this error always means that the dialog is closed.
               if (!store->dialogOpen()) return d.Error("no purchase is waiting for an answer");
               if (a[0] == "approve") store->Approve();
               else if (a[0] == "cancel") store->Cancel();
               else store->LeavePending();
             });
  driver.Add("clock", "clock [SECONDS]        -> clock = TICKS; move the wall clock on (negative: back) by SECONDS",
             [](Driver& d, const Driver::Args& a) {
               eng::Clock& c = d.world().clock();
               if (a.empty()) return d.Print("clock = " + std::to_string(c.NowTicks()));
               double s = 0;
               if (a.size() != 1 || !ParseNumber(a[0], s)) return d.Error("usage: clock [SECONDS]");
               // The clock counts ticks from the year 1; past the year 9999 no date has a name.
               constexpr long double kLastTick = 3'155'378'975'999'999'999.0L;
               // The target is worked out in floating point before anything moves, because
               // arithmetic on the unsigned tick count could wrap. With -1e30 seconds, `to` falls
               // far below 0 and the command is refused with the clock untouched. The value serves
               // only for this range check; the clock itself is given s.
               const long double to = (long double)c.NowTicks() + (long double)s * eng::Clock::kTicksPerSecond;
               if (to < 0 || to > kLastTick)
                 return d.Error("clock " + a[0] + " would move the clock outside the years 1 to 9999");
               // Moving the time is not part of the eng::Clock interface used here, so the two
               // clock types that offer AdvanceSeconds are tried in turn. Another kind keeps its
               // time and the line counts as an error.
               if (auto* g = dynamic_cast<eng::GameTimeClock*>(&c)) g->AdvanceSeconds(s);
               else if (auto* m = dynamic_cast<eng::ManualClock*>(&c)) m->AdvanceSeconds(s);
               else d.Error("this wall clock cannot be moved");
             });
  driver.Add("reminders",
             "reminders              the notification channels, pending and displayed reminders "
             "(pending ID after SECONDS \"TITLE\" \"TEXT\")",
             [](Driver& d, const Driver::Args&) {
               auto* n = Reminders(d);
               if (!n) return;
               // One reading serves the whole listing, so the delays of all pending reminders are
               // measured from the same moment.
               const uint64_t now = d.world().clock().NowTicks();
               d.Print("reminders = " + std::to_string(n->pending().size()) + " pending, " +
                       std::to_string(n->displayed().size()) + " displayed");
               for (const auto& c : n->channels())
                 d.Print("channel " + c.id + " " + Quote(c.name) + " " + Quote(c.description) + " importance " +
                         std::to_string(int(c.importance)));
               for (const auto& e : n->pending())
                 d.Print("pending " + std::to_string(e.id) + " after " + SecondsFromNow(e.notification.fireTime, now) + " s" +
                         " " + Quote(e.notification.title) + " " + Quote(e.notification.text) + " icons " +
                         e.notification.smallIcon + " " + e.notification.largeIcon);
               for (const auto& e : n->displayed())
                 d.Print("displayed " + std::to_string(e.id) + " " + Quote(e.notification.title) + " " +
                         Quote(e.notification.text));
             });
  driver.Add("screen", "screen [W H [X Y SW SH]] -> screen = W H safe X Y SW SH; set the screen size and safe area",
             [](Driver& d, const Driver::Args& a) {
               eng::Screen& current = d.world().screen();
               if (a.empty()) {
                 const eng::Vec2 s = current.Size();
                 const eng::Rect r = current.SafeArea();
                 return d.Print("screen = " + FormatFloat(s.x) + " " + FormatFloat(s.y) + " safe " + FormatFloat(r.x) +
                                " " + FormatFloat(r.y) + " " + FormatFloat(r.width) + " " + FormatFloat(r.height));
               }
               double v[6] = {0, 0, 0, 0, 0, 0};
               // Either the size alone or the size with a complete safe area: three to five words
               // would leave the rectangle half given. The check also keeps the loop below within
               // the six slots of v.
               if (a.size() != 2 && a.size() != 6) return d.Error("usage: screen [W H [X Y SW SH]]");
               // Every word is parsed before a screen is built, so a bad one leaves the current
               // screen in place.
               for (size_t i = 0; i < a.size(); ++i)
                 if (!ParseNumber(a[i], v[i])) return d.Error("screen wants numbers, got '" + a[i] + "'");
               if (v[0] <= 0 || v[1] <= 0) return d.Error("the screen needs a size");
               auto screen = std::make_unique<eng::FixedScreen>();
               // The platform is carried over, so changing the size does not change which platform
               // the game sees. It has to be read before SetScreen puts the new object in place of
               // `current`.
               screen->platform = current.Platform();
               screen->size = {float(v[0]), float(v[1])};
               // With two words the whole screen becomes safe, and an area set earlier is dropped,
               // not scaled: "screen 800 600" gives safe 0 0 800 600.
               screen->safeArea = a.size() == 6 ? eng::Rect{float(v[2]), float(v[3]), float(v[4]), float(v[5])}
                                                : eng::Rect{0, 0, float(v[0]), float(v[1])};
               d.world().SetScreen(std::move(screen));
             });
}

}  // namespace drive
