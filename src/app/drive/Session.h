#pragma once
// A whole driver session: the game booted on its own World, a script run on it, the game quit.
// keno-drive is this over a file; the browser's test build runs the same over a string.
#include <iosfwd>

#include "app/boot/Boot.h"

namespace drive {

// Boots with `boot`, runs every line of `script` with the extension commands added and quits the
// game. Answers go to `out`, warnings to `err`. Returns the exit status: 0, or 1 when the boot
// was refused or a line failed.
int RunSession(const app::Options& boot, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace drive
