#include "app/drive/Extensions.h"

#include "app/drive/Driver.h"

#ifdef KENO_DRIVE_SCREENSHOT
#include <cstdio>

#include "platform/sdl/Offscreen.h"
#endif

namespace drive {

void AddServiceCommands(Driver& driver);

void AddExtensions(Driver& driver) {
  AddServiceCommands(driver);
#ifdef KENO_DRIVE_SCREENSHOT
  driver.Add("screenshot", "screenshot FILE [WxH] draw the current frame to a PNG (default 1920x1080)",
             [](Driver& d, const Driver::Args& a) {
               int w = 1920, h = 1080;
               char end = 0;
               if (a.empty() || a.size() > 2 ||
                   (a.size() == 2 && (std::sscanf(a[1].c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 || h < 1)))
                 return d.Error("usage: screenshot FILE [WxH]");
               std::string error;
               if (!sdl::RenderToPng(d.world(), a[0], w, h, &error)) d.Error(error);
             });
#else
  (void)driver;
#endif
}

}  // namespace drive
