#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace sdl {

namespace {
// Listings between sweeps of the picture entries (about ten seconds at 60 frames a second).
constexpr uint64_t kSweepEvery = 600;
// Pixels converted at a time on the way into a texture.
constexpr int kBandPixels = 16 * 1024;
}  // namespace

size_t TextureCache::CopyHash::operator()(const CopyKey& k) const {
  size_t h = std::hash<const void*>()(k.source) ^ (std::hash<uint64_t>()(k.serial) << 1);
  for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.tint}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

void TextureCache::Forget(const eng::Picture* key, Picture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
  // Its copies go with it, before whatever comes next is made: an animation's next frame's
  // copy would otherwise be made beside the last one's.
  for (Copies* copies : {&stretched_, &turned_})
    for (auto it = copies->begin(); it != copies->end();) {
      if (it->first.source == key) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = copies->erase(it);
      } else {
        ++it;
      }
    }
}

void TextureCache::BeginListing(bool sceneChanged) {
  if (!sceneChanged) return;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.picture.expired()) {
      Forget(it->first, it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

const TextureCache::Picture* TextureCache::Find(const std::shared_ptr<const eng::Picture>& pic) {
  if (!pic || pic->width <= 0 || pic->height <= 0 ||
      pic->pixels.size() < size_t(pic->width) * size_t(pic->height))
    return nullptr;
  Picture& t = pictures_[pic.get()];
  t.lastListed = listings_;
  if (t.serial && t.picture.lock() == pic) return &t;
  // New picture, or a new one at the address of a dead one.
  Forget(pic.get(), t);
  t.picture = pic;
  t.serial = ++serial_;
  t.width = pic->width;
  t.height = pic->height;
  // Opaque pictures (backgrounds) are copied, not blended: much less work per pixel.
  bool opaque = true;
  for (uint32_t p : pic->pixels)
    if ((p >> 24) != 0xff) {
      opaque = false;
      break;
    }
  t.opaque = opaque;
  // A picture whose neighbouring texels differ by a level at most (a soft shade) stretches to
  // the same pixels, give or take that level, with or without smoothing.
  bool smooth = true;
  const auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 1) return false;
    return true;
  };
  for (int y = 0; y < pic->height && smooth; ++y) {
    const uint32_t* row = pic->pixels.data() + size_t(y) * size_t(pic->width);
    const uint32_t* below = y + 1 < pic->height ? row + pic->width : nullptr;
    for (int x = 0; x < pic->width; ++x)
      if ((x + 1 < pic->width && !near(row[x], row[x + 1])) || (below && !near(row[x], below[x]))) {
        smooth = false;
        break;
      }
  }
  t.smooth = smooth;
  t.large = size_t(pic->width) * size_t(pic->height) >= eng::kLargePicturePixels;
  return &t;
}

void TextureCache::EndListing(bool sceneChanged) {
  // A large picture's texture costs as much as the picture: one an animation has moved past
  // goes now, and is made again if it comes back.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.large && it->second.lastListed != listings_) {
      Forget(it->first, it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  if (++listings_ % kSweepEvery == 0 || sceneChanged) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      const uint64_t idle = listings_ - 1 - it->second.lastListed;
      if (it->second.picture.expired() || idle > (sceneChanged ? 0 : kSweepEvery)) {
        Forget(it->first, it->second);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool TextureCache::MakeTexture(Picture& t, const eng::Picture& pic) {
  // The renderers' native format: the software renderer blends it without conversion.
  t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pic.width, pic.height);
  if (!t.texture) return false;
  // Converted a band of rows at a time: a whole converted copy would briefly cost as much again
  // as the texture (a celebration's badge and frames are made as it shows).
  const int band = std::max(1, kBandPixels / pic.width);
  std::vector<Uint32>& argb = band_;  // kept: a picture is made every few frames in an animation
  argb.resize(std::max(argb.size(), size_t(std::min(band, pic.height)) * size_t(pic.width)));
  for (int y = 0; y < pic.height; y += band) {
    const int rows = std::min(band, pic.height - y);
    SDL_ConvertPixels(pic.width, rows, SDL_PIXELFORMAT_RGBA32, pic.pixels.data() + size_t(y) * size_t(pic.width),
                      pic.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), pic.width * 4);
    const SDL_Rect part{0, y, pic.width, rows};
    SDL_UpdateTexture(t.texture, &part, argb.data(), pic.width * 4);
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  return true;
}

SDL_Texture* TextureCache::TextureOf(const eng::Picture* key, uint64_t frame, bool direct) {
  auto found = pictures_.find(key);
  if (found == pictures_.end()) return nullptr;
  Picture& t = found->second;
  if (direct) {
    t.lastDrawn = frame;
  } else if (t.lastCopied != frame) {
    t.copiedBefore = t.lastCopied;
    t.lastCopied = frame;
  }
  if (!t.texture) {
    const auto pic = t.picture.lock();
    if (!pic || !MakeTexture(t, *pic)) return nullptr;
  }
  return t.texture;
}

SDL_Texture* TextureCache::White() {
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  return white_;
}

void TextureCache::CopyMade(const eng::Picture* key, const SDL_Rect& part, uint64_t frame) {
  auto found = pictures_.find(key);
  if (found == pictures_.end()) return;
  Picture& t = found->second;
  if (part.x != 0 || part.y != 0 || part.w != t.width || part.h != t.height) return;
  // Each copy is made while the others the frame needs are still being made: the texture
  // should not sit beside them (a celebration's badge and frame show together).
  const bool tweened = t.copiedBefore != 0 && t.copiedBefore + 1 == frame;
  if (t.large && t.texture && t.lastDrawn != frame && !tweened) {
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
  }
}

void TextureCache::DropTexturesOnlyCopied(uint64_t frame) {
  // A large picture drawn only from its kept copy keeps the copy alone (the celebration's badge
  // and frames): its texture is made again should the copy need making again.
  for (auto& [key, t] : pictures_)
    if (t.large && t.texture && t.lastDrawn != frame && t.lastCopied != frame) {
      SDL_DestroyTexture(t.texture);
      t.texture = nullptr;
    }
}

void TextureCache::SweepStretched(bool all, uint64_t since) {
  // What the frame just drawn did not use goes: a picture whose size is tweened would
  // otherwise leave a trail of sizes behind.
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    if (all || it->second.lastUsed != since) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = stretched_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::SweepTurned(bool all, uint64_t before) {
  // Pieces come and go all through a shower, so a copy stays a while after its last piece;
  // what no frame drew for a while goes.
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (all || it->second.lastUsed < before) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
}

size_t TextureCache::madeTextures() const {
  size_t n = 0;
  for (const auto& [key, t] : pictures_) n += t.texture != nullptr;
  return n;
}

void TextureCache::Reset() {
  for (auto& [key, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pictures_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  SweepStretched(true, 0);
  SweepTurned(true, 0);
}

}  // namespace sdl
