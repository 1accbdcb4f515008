#pragma once
// Drawing a World without a window: the software renderer on a memory surface. Used by the
// driver's screenshot command and by tests.
#include <SDL.h>

#include <string>

namespace eng {
class World;
}

namespace sdl {

// The current frame of the world drawn at width x height (letterboxed when the aspect differs),
// as an ARGB8888 surface the caller frees with SDL_FreeSurface; nullptr on failure.
SDL_Surface* RenderToSurface(eng::World& world, int width = 1920, int height = 1080);

// Draws the current frame and writes it as a PNG. False (with a reason in *error) on failure.
bool RenderToPng(eng::World& world, const std::string& file, int width = 1920, int height = 1080,
                 std::string* error = nullptr);

}  // namespace sdl
