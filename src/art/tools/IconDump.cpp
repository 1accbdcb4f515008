// Build tool: writes the application icon as OUT_DIR/hicolor/NxN/apps/NAME.png for the usual
// desktop sizes, drawn by the game's own art code.
//   keno-icon OUT_DIR [NAME]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "art/Glyphs.h"
#include "art/Icon.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ttf/TtfGlyphs.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: keno-icon OUT_DIR [NAME]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argc > 2 ? argv[2] : "keno";
  // The icon's number is lettered in the game's font, as on the table.
  eng::InstallGlyphRasterizer(&ttf::Glyphs());
  if (!art::FontsAvailable()) std::fprintf(stderr, "keno-icon: no fonts: icons without their number\n");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const auto pic = art::AppIcon(size);
    const std::filesystem::path dir = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pic->pixels.data()), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string file = (dir / (name + ".png")).string();
    const bool ok = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) {
      std::fprintf(stderr, "keno-icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
