#include "platform/sdl/InsetScreen.h"

#include "platform/sdl/GameWindow.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page reads the browser's safe-area insets (CSS pixels) on every resize and turn and
// hands them over here; the layout sees them on its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_web_safe_insets(float top, float right, float bottom, float left) {
  sdl::SetReportedInsets({top, right, bottom, left});
}
#endif

namespace sdl {

eng::Vec2 InsetScreen::Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  return {float(w), float(h)};
}

eng::Rect InsetScreen::SafeArea() const {
  const eng::Vec2 s = Size();
  return SafeAreaFor(window_.CurrentLetterbox(), s.x, s.y, ReportedInsets());
}

}  // namespace sdl
