#include "platform/GlyphRasterizer.h"

#include <atomic>

namespace eng {

namespace {
// Read by the art makers' worker threads.
std::atomic<GlyphRasterizer*> installed{nullptr};
}  // namespace

void InstallGlyphRasterizer(GlyphRasterizer* rasterizer) { installed.store(rasterizer, std::memory_order_release); }

GlyphRasterizer* InstalledGlyphRasterizer() { return installed.load(std::memory_order_acquire); }

}  // namespace eng
