/*
 * Gathers the commands that come on top of the driver's own: two calls register the service and
 * statistics groups, then the history listing is added here, and a PNG command follows only in
 * builds that define KENO_DRIVE_SCREENSHOT. Both handlers here check their words first and leave
 * through Driver::Error on bad input, so a malformed line queries and draws nothing. They capture
 * nothing and reach the game through the Driver they are passed.
 */
#include "app/drive/Extensions.h"

#include <string>

#include "app/drive/Driver.h"
#include "keno/HistoryText.h"
#include "platform/GameHistory.h"
#include "platform/World.h"

#ifdef KENO_DRIVE_SCREENSHOT
#include <charconv>
#include <string>

#include "platform/sdl/Offscreen.h"
#endif

namespace drive {

void AddServiceCommands(Driver& driver);
void AddStatsCommands(Driver& driver);

void AddExtensions(Driver& driver) {
  AddServiceCommands(driver);
  AddStatsCommands(driver);
  driver.Add("history", "history [N]            -> history K games kept, then the last N (default 10), oldest first",
             [](Driver& d, const Driver::Args& a) {
               size_t n = 10;
               if (a.size() > 1) return d.Error("usage: history [N]");
               if (a.size() == 1) {
                 const std::string& t = a[0];
                 // The digits-only test keeps out signs, spaces and fractions, and six digits at
                 // most means std::stoul can neither overflow nor throw. Leading zeros count
                 // towards the six, so 0000010 is refused although 10 is accepted.
                 if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 6)
                   return d.Error("usage: history [N], N a whole number up to 999999");
                 n = size_t(std::stoul(t));
               }
               const eng::GameHistory* history = d.world().Get<eng::GameHistory>();
               if (!history) return d.Error("no game history is kept");
               const size_t kept = history->Count();
               d.Print("history " + std::to_string(kept) + (kept == 1 ? " game" : " games") + " kept");
               const auto latest = history->Latest(n);
               // Walking the result backwards gives the oldest-first order the usage text
               // promises, with the newest game on the last line.
               for (auto it = latest.rbegin(); it != latest.rend(); ++it) d.Print(history_text::Line(*it));
             });
#ifdef KENO_DRIVE_SCREENSHOT
  driver.Add("screenshot", "screenshot FILE [WxH] draw the current frame to a PNG (default 1920x1080, at most 8192x8192)",
             [](Driver& d, const Driver::Args& a) {
               // A picture of 8192x8192 takes 256 MB to draw; larger ones fail deep inside SDL.
               constexpr int kLargest = 8192;
               int w = 1920, h = 1080;
               if (a.empty() || a.size() > 2) return d.Error("usage: screenshot FILE [WxH]");
               if (a.size() == 2) {
                 const std::string& size = a[1];
                 const size_t x = size.find('x');
                 long long ww = 0, hh = 0;
                 auto whole = [&](const std::string& t, long long& v) {
                   auto res = std::from_chars(t.data(), t.data() + t.size(), v);
                   // On overflow from_chars leaves v untouched. Without this,
                   // 99999999999999999999x10 would keep ww at 0 and get the usage message instead
                   // of the one about size.
                   if (res.ec == std::errc::result_out_of_range) v = kLargest + 1LL;  // too large all the same
                   return !t.empty() && res.ec != std::errc::invalid_argument && res.ptr == t.data() + t.size();
                 };
                 // Each side must be used up entirely, so "800x600x2" fails on its second half
                 // "600x2", and "x600" fails on an empty first half. A negative side does parse
                 // and is caught by the test against 1.
                 if (x == std::string::npos || !whole(size.substr(0, x), ww) || !whole(size.substr(x + 1), hh) ||
                     ww < 1 || hh < 1)
                   return d.Error("usage: screenshot FILE [WxH]");
                 if (ww > kLargest || hh > kLargest)
                   return d.Error("screenshot " + size + " is too large: at most " + std::to_string(kLargest) + "x" +
                                  std::to_string(kLargest));
                 w = int(ww);
                 h = int(hh);
               }
               std::string error;
               if (!sdl::RenderToPng(d.world(), a[0], w, h, &error)) d.Error(error);
             });
#else
  (void)driver;
#endif
}

}  // namespace drive
