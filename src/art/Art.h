#pragma once
// Entry point of the game's procedural art: registers the picture and sound makers with the
// loader. Installing is cheap; every picture and sound is made on its first load (then cached
// by the loader). Paths are listed in art/Catalogue.h.
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace art {

void Install(eng::Resources& resources);

// Every path the makers answer, for tools and tests.
std::vector<std::string> PicturePaths();
std::vector<std::string> SoundPaths();

}  // namespace art
