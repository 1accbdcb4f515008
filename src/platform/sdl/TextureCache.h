#pragma once
// The textures a painter draws pictures from, and the copies it keeps. One texture per picture
// (by identity), made when first drawn from: one only ever drawn from a kept copy needs it only
// to make the copy. A picture's entry goes once the picture is gone, has not been listed for
// about ten seconds, or is not listed in the first frame of a new scene; a large picture's (an
// animation's frame) as soon as a frame does not list it, and its texture as soon as a frame
// draws it only from a copy. The copies are pictures and texts kept stretched or turned at the
// size they are drawn, tint included; each is made by the painter and swept here.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Resources.h"

namespace sdl {

class TextureCache {
 public:
  struct Picture {
    std::weak_ptr<const eng::Picture> picture;
    SDL_Texture* texture = nullptr;  // made when drawn from, or copied from
    uint64_t serial = 0;             // identity of the contents
    int width = 0, height = 0;
    bool opaque = false;
    bool smooth = false;     // neighbouring texels differ by a level at most
    bool large = false;      // from eng::kLargePicturePixels on
    uint64_t lastListed = 0;  // the listing that last had it
    uint64_t lastDrawn = 0;   // the frame that last drew from the texture itself (not a copy)
    uint64_t lastCopied = 0;  // the frame that last made a copy from it
    uint64_t copiedBefore = 0;  // the one before that
  };
  // A kept copy: what it was made from (a texture or a picture), the part, the size drawn and the
  // tint baked in (0xRRGGBB).
  struct CopyKey {
    const void* source;
    uint64_t serial;
    int x, y, w, h;
    int dw, dh;
    int tint = 0;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyHash {
    size_t operator()(const CopyKey& k) const;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  using Copies = std::unordered_map<CopyKey, Copy, CopyHash>;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache() { Reset(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A listing: Begin, Find for every picture listed, End. After a scene change what the new
  // scene does not list goes at once, the entries of pictures already gone before any is made.
  void BeginListing(bool sceneChanged);
  const Picture* Find(const std::shared_ptr<const eng::Picture>& pic);
  void EndListing(bool sceneChanged);

  // The picture's texture, made now if need be, for frame `frame` to draw from (`direct`) or
  // to make a copy from.
  SDL_Texture* TextureOf(const eng::Picture* key, uint64_t frame, bool direct);
  // A plain white texel, for turned filled rectangles.
  SDL_Texture* White();
  // After a copy of `part` of a large picture was made in frame `frame`: if the part is the whole
  // picture its texture goes at once, unless the frame draws from it or its copies are being
  // made frame after frame (a tweened size). A sliced one's waits for the frame's end.
  void CopyMade(const eng::Picture* key, const SDL_Rect& part, uint64_t frame);
  // After frame `frame` drawn whole: large pictures it drew only from copies it already had lose
  // their textures (one whose copies are being made afresh, a tweened size, keeps it meanwhile).
  void DropTexturesOnlyCopied(uint64_t frame);

  // The painter looks copies up and makes them; the cache sweeps them.
  Copies& stretched() { return stretched_; }
  Copies& turned() { return turned_; }

  // Copies not used since `since` go (all of them when `all`).
  void SweepStretched(bool all, uint64_t since);
  void SweepTurned(bool all, uint64_t before);
  // Forgets every texture (after the renderer lost them).
  void Reset();

  size_t pictures() const { return pictures_.size(); }
  size_t madeTextures() const;
  size_t stretchedCopies() const { return stretched_.size(); }
  size_t turnedCopies() const { return turned_.size(); }

 private:
  bool MakeTexture(Picture& t, const eng::Picture& pic);
  // Lets go of a picture's texture and copies (its entry is erased by the caller).
  void Forget(const eng::Picture* key, Picture& t);

  SDL_Renderer* renderer_;
  std::unordered_map<const eng::Picture*, Picture> pictures_;
  SDL_Texture* white_ = nullptr;
  uint64_t serial_ = 0;
  uint64_t listings_ = 0;
  Copies stretched_, turned_;
  std::vector<Uint32> band_;  // rows of a picture on their way into its texture
};

}  // namespace sdl
