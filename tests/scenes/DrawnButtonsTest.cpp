// The button bar as drawn: locked while the balls fall, it looks locked, and the ticket beside it
// does not change for it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/boot/Boot.h"
#include "platform/World.h"
#include "platform/sdl/Offscreen.h"

namespace {

// The mean brightness (0-255) of the pixels under an object, drawn at 960x540.
double Brightness(eng::World& world, const std::string& name) {
  SDL_Surface* s = sdl::RenderToSurface(world, 960, 540);
  EXPECT_NE(s, nullptr);
  if (!s) return 0;
  const eng::Rect r = world.CanvasRect(*world.Find(name));
  const int x0 = int(r.x / 2), x1 = int((r.x + r.width) / 2), y0 = int((1080 - r.y - r.height) / 2),
            y1 = int((1080 - r.y) / 2);
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
      sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    }
  SDL_FreeSurface(s);
  return sum / 3 / double((x1 - x0) * (y1 - y0));
}

TEST(DrawnButtons, TheLockedButtonBarIsDrawnDimmedAndTheTicketIsNot) {
  eng::World world;
  app::Boot(world, app::Options::Headless(5));
  world.LoadSceneNow("keno");
  world.RunSeconds(0.6);
  const auto tap = [&](const char* name) {
    const eng::Vec2 c = world.CanvasRect(*world.Find(name)).Center();
    world.PointerDown(c);
    world.PointerUp(c);
  };
  tap("QuickPickButton");
  world.RunSeconds(1.0);
  const double pickLive = Brightness(world, "QuickPickButton"), eraseLive = Brightness(world, "EraseButton");
  const double cellBefore = Brightness(world, "Cell 33");
  tap("StartButton");
  world.RunFrames(2);
  EXPECT_LT(Brightness(world, "QuickPickButton"), pickLive * 0.75);
  EXPECT_LT(Brightness(world, "EraseButton"), eraseLive * 0.75);
  EXPECT_NEAR(Brightness(world, "Cell 33"), cellBefore, 1.0);
}

}  // namespace
