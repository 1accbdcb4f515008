/*
 * Renders one frame of a world on the CPU into a memory surface, and can save that surface as a
 * PNG. The surface belongs to whoever asked for it, so the PNG path frees it whether or not the
 * save worked.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL_image.h>

#include "platform/sdl/CanvasRenderer.h"

namespace sdl {

SDL_Surface* RenderToSurface(eng::World& world, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surf) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  if (!r) {
    SDL_FreeSurface(surf);
    return nullptr;
  }
  {
    // The inner scope ends the canvas before the renderer it draws with is destroyed.
    CanvasRenderer canvas(r);
    canvas.Draw(world, Letterbox::Fit(width, height), true);
    // SDL may batch draw commands; presenting flushes them into the surface.
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  return surf;
}

bool RenderToPng(eng::World& world, const std::string& file, int width, int height, std::string* error) {
  SDL_Surface* surf = RenderToSurface(world, width, height);
  if (!surf) {
    if (error) *error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surf, file.c_str()) == 0;
  if (!ok && error) *error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(surf);
  return ok;
}

}  // namespace sdl
