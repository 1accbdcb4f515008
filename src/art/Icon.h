#pragma once
// The application icon at any square size: a keno ball on the table's green with a gold rim.
// Drawn from shapes at the size asked (not scaled), so small icons stay crisp.
#include <memory>

#include "platform/Resources.h"

namespace art {

std::shared_ptr<eng::Picture> AppIcon(int size);

// The same ball for launchers that cut icons to their own shape (a circle, a squircle): the
// green runs to every edge and the ball keeps inside the middle circle that every shape keeps
// (four fifths of the side across).
std::shared_ptr<eng::Picture> MaskableAppIcon(int size);

}  // namespace art
