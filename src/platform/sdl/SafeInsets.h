#pragma once
// The strips of a window that notches, rounded corners and system bars cover (as a browser
// reports them), and the safe area they leave the layout. The layout fits a panel to the
// fraction of the screen the safe area spans and lays that fraction over the letterboxed
// canvas; so the safe area given here is the part of the canvas clear of the strips, scaled
// back to the whole screen. Strips that fall in the letterbox bars then take nothing off.
// Pure arithmetic: no SDL call, so it is tested without a window.
#include "platform/Math.h"
#include "platform/sdl/Letterbox.h"

namespace sdl {

// In window points (CSS pixels in a browser).
struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

// The safe area in drawable pixels, y up from the lower left, of a drawable of drawableW x
// drawableH that `lb` fits the canvas into. Strips that leave no canvas at all are not believed:
// the whole screen.
eng::Rect SafeAreaFor(const Letterbox& lb, float drawableW, float drawableH, const Insets& insets);

// What the platform last reported (a browser page tells it on every resize); none by default.
Insets ReportedInsets();
void SetReportedInsets(const Insets& insets);

}  // namespace sdl
