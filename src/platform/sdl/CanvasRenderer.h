#pragma once
// Draws a World's active widget tree onto an SDL renderer, in tree order (roots by sorting
// layer, then each object before its children, components in the order they were added),
// scaled through a Letterbox. Each frame first lists what it would draw; when the list equals
// the last frame's the drawing is skipped, so an idle screen costs almost nothing. On a GL
// renderer, when only a small part changed (a ticking countdown) the last frame, kept in a
// target texture, is redrawn inside the changed rectangle only; and since switching textures is
// what costs most there, each texture's quads are drawn together, moved earlier only past quads
// they do not overlap, so the picture is the same as drawn in tree order (texts share atlas
// pages there for the same reason). On the software renderer, where stretching and tinting
// cost most, stretched or tinted pictures are kept at the size they are drawn with their tint
// in (its fast blitter takes a plain copy, a tinted one goes through its slow general one).
// Quads wholly outside the canvas are not listed.
// Owns the textures it makes: one per picture (by identity), the text cache, the kept frame and
// the kept stretches (dropped when a frame does not use them). A picture's texture is dropped
// once the picture is gone, has not been drawn for about ten seconds, or is not drawn in the
// first frame of a new scene; a large picture's (an animation's frame) as soon as a frame does
// not draw it.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <memory>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextCache.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace sdl {

class CanvasRenderer {
 public:
  // One textured or filled quad, in drawable pixels.
  struct Item {
    SDL_Texture* texture = nullptr;  // a text's or the white texel's
    const eng::Picture* picture = nullptr;  // or a picture's, made when first needed
    uint64_t serial = 0;             // identity of the texture's contents
    // Neither texture nor picture: a filled rectangle.
    SDL_Rect src{0, 0, 0, 0};        // w == 0: the whole texture
    SDL_FRect dst{0, 0, 0, 0};
    float angle = 0;                 // degrees clockwise on screen
    SDL_FPoint center{0, 0};         // rotation centre, relative to dst
    SDL_Color color{255, 255, 255, 255};
    bool blend = true;               // false: an opaque, unturned picture is copied
    bool smooth = false;             // neighbouring texels differ by a level at most
    SDL_Rect bounds{0, 0, 0, 0};     // the pixels it may touch (follows from the fields above)
    bool operator==(const Item& o) const;
  };

  explicit CanvasRenderer(SDL_Renderer* renderer, const std::string& fontDir = kDefaultFontDir);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Lists the frame and draws it unless it equals the last one drawn (force: draw anyway).
  // Returns whether it drew (and so whether the caller should present).
  bool Draw(eng::World& world, const Letterbox& lb, bool force = false);
  // Builds the frame's list without drawing.
  const std::vector<Item>& Collect(eng::World& world, const Letterbox& lb);
  // Forgets every texture (after the renderer lost them).
  void Reset();

  // Turns pictures with nearest-neighbour sampling: the software renderer rotates four times
  // faster so (a confetti shower is a thousand turned pieces). Unturned ones stay smooth.
  void SetFastRotation(bool fast) { fastRotation_ = fast; }
  // Both on by default except on the software renderer. Grouping: each texture's quads are
  // drawn together, gathered past quads they do not overlap.
  void SetGrouping(bool on) { grouping_ = on; }
  // Partial redraw: small changes are redrawn in a kept copy of the last frame.
  void SetPartialRedraw(bool on);
  // Stretched or tinted, unturned pictures are kept stretched to the size they are drawn at,
  // tint included (on by default on the software renderer only, which otherwise stretches and
  // tints them again every frame).
  void SetPrescale(bool on);
  // Small turned pictures are turned from a copy kept at the size they are drawn at, tint
  // included (on by default on the software renderer only, where it otherwise stretches each
  // one and tints it pixel by pixel in its slow blitter: a confetti shower is a thousand of them
  // a frame).
  void SetPreturn(bool on);

  TextCache& texts() { return texts_; }
  const std::vector<Item>& items() const { return items_; }
  // The last frame's list, before it was turned into quads.
  const eng::DrawList& drawList() const { return list_; }
  // Pictures known, and of them those with a texture made.
  size_t pictureTextures() const { return pictures_.size(); }
  size_t madePictureTextures() const;
  uint64_t framesDrawn() const { return framesDrawn_; }
  // Frames drawn only inside their changed rectangle, and the last such rectangle.
  uint64_t partialFrames() const { return partialFrames_; }
  SDL_Rect lastDirty() const { return lastDirty_; }
  // Texture changes in the last frame drawn (a filled rectangle counts as a texture).
  size_t lastTextureRuns() const { return lastTextureRuns_; }
  size_t prescaledTextures() const { return scaled_.size(); }
  size_t preturnedTextures() const { return turned_.size(); }

 private:
  struct PictureTexture {
    std::weak_ptr<const eng::Picture> picture;
    SDL_Texture* texture = nullptr;  // made when drawn from, or copied from
    uint64_t serial = 0;
    int width = 0, height = 0;
    bool opaque = false;
    bool smooth = false;    // see Item::smooth
    bool large = false;     // dropped as soon as a frame does not draw from it
    uint64_t lastUsed = 0;  // the collect that last drew it
    uint64_t lastDrawn = 0;  // the frame that last drew from the texture itself (not a copy)
  };
  void AddImage(const eng::Image& img, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale,
                const eng::Color& tint);
  void AddText(const eng::Text& txt, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale,
               const eng::Color& tint);
  void AddQuad(SDL_Texture* tex, const eng::Picture* picture, uint64_t serial, SDL_Rect src, SDL_FRect dst, float angle, SDL_FPoint pivot,
               SDL_Color c, bool opaque = false, bool smooth = false);
  const PictureTexture* TextureFor(const std::shared_ptr<const eng::Picture>& pic);
  SDL_Texture* White();
  // The item's texture, the picture's made now if need be; `direct`: drawn from, not copied.
  SDL_Texture* Source(const Item& it, bool direct);
  bool MakeTexture(PictureTexture& t, const eng::Picture& pic);
  // The changed pixels between the last frame drawn and this one (empty if none).
  SDL_Rect Damage() const;
  // Draws the items touching `only` (nullptr: all of them), in order.
  void DrawItems(const SDL_Rect* only);
  void DrawOne(const Item& it);
  // The item's picture stretched to its size, made now if need be (nullptr: draw it directly).
  SDL_Texture* Prescaled(const Item& it);
  void SweepPrescaled(bool all);
  // The item's picture stretched and tinted, made now if need be, and the rectangle to turn it
  // in (nullptr: draw the picture itself).
  SDL_Texture* Preturned(const Item& it, SDL_FRect* at);
  void SweepPreturned(bool all);
  bool PrepareTarget(int w, int h);
  void DropTarget();

  SDL_Renderer* renderer_;
  TextCache texts_;
  eng::DrawList list_;
  std::unordered_map<const eng::Picture*, PictureTexture> pictures_;
  SDL_Texture* white_ = nullptr;
  uint64_t serial_ = 0;
  bool fastRotation_ = false;
  bool grouping_ = true;
  bool partialRedraw_ = true;
  SDL_Texture* target_ = nullptr;  // the last frame, when it was drawn there
  bool targetValid_ = false;
  SDL_Rect clip_{0, 0, 0, 0};      // the canvas in drawable pixels
  SDL_Rect lastDirty_{0, 0, 0, 0};
  uint64_t partialFrames_ = 0;
  size_t lastTextureRuns_ = 0;
  std::vector<uint32_t> order_;  // the items to draw
  struct ScaledKey {
    const void* source;  // the texture, or the picture
    uint64_t serial;
    int x, y, w, h;  // the source rectangle
    int dw, dh;      // the size drawn
    int tint = 0;    // the colour baked in, 0xRRGGBB
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
  bool prescale_ = false;
  std::unordered_map<ScaledKey, Scaled, ScaledHash> turned_;
  bool preturn_ = false;
  SDL_Rect drawClip_{0, 0, 0, 0};  // the clip rectangle in force while drawing items
  std::vector<char> taken_;
  std::vector<SDL_Rect> passed_;
  Letterbox lb_;
  Letterbox drawnLb_;
  std::vector<Item> items_, drawn_;
  uint64_t framesDrawn_ = 0;
  uint64_t collects_ = 0;
  std::string scene_;
};

}  // namespace sdl
