#pragma once
// The application icon at any square size: a keno ball on the table's green with a gold rim.
// Drawn from shapes at the size asked (not scaled), so small icons stay crisp.
#include <memory>

#include "platform/Resources.h"

namespace art {

std::shared_ptr<eng::Picture> AppIcon(int size);

}  // namespace art
