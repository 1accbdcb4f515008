#pragma once
// The SDL painter: draws a World's draw list (eng::DrawList: the active tree in drawing order)
// onto an SDL renderer, scaled through a Letterbox. Each frame first turns the list into quads
// in drawable pixels; when they equal the last frame's the drawing is skipped, so an idle
// screen costs almost nothing. On a GL
// renderer, when only a small part changed (a ticking countdown) the last frame, kept in a
// target texture, is redrawn inside the changed rectangle only; and since switching textures is
// what costs most there, each texture's quads are drawn together, moved earlier only past quads
// they do not overlap, so the picture is the same as drawn in tree order (texts share atlas
// pages there for the same reason). On the software renderer, where stretching and tinting
// cost most, stretched or tinted pictures are kept at the size they are drawn with their tint
// in (its fast blitter takes a plain copy, a tinted one goes through its slow general one);
// soft shades, which stretch the same unsmoothed, are stretched as drawn instead (a full-screen
// dim's copy would be the size of the screen). Quads wholly outside the canvas are not listed.
// Owns the text cache, the texture cache (pictures' textures and the kept copies) and the kept
// frame.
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
#include "platform/sdl/TextureCache.h"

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
  size_t pictureTextures() const { return textures_.pictures(); }
  size_t madePictureTextures() const { return textures_.madeTextures(); }
  uint64_t framesDrawn() const { return framesDrawn_; }
  // Frames drawn only inside their changed rectangle, and the last such rectangle.
  uint64_t partialFrames() const { return partialFrames_; }
  SDL_Rect lastDirty() const { return lastDirty_; }
  // Texture changes in the last frame drawn (a filled rectangle counts as a texture).
  size_t lastTextureRuns() const { return lastTextureRuns_; }
  size_t prescaledTextures() const { return textures_.stretchedCopies(); }
  size_t preturnedTextures() const { return textures_.turnedCopies(); }
  // Whether the last frame listed was a new scene's, after another: the old scene's art has
  // just gone (the window hands the freed heap back then).
  bool sceneReplaced() const { return sceneChanged_; }

 private:
  void AddImage(const eng::Image& img, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale,
                const eng::Color& tint);
  void AddText(const eng::Text& txt, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale,
               const eng::Color& tint);
  void AddQuad(SDL_Texture* tex, const eng::Picture* picture, uint64_t serial, SDL_Rect src, SDL_FRect dst,
               float angle, SDL_FPoint pivot, SDL_Color c, bool opaque = false, bool smooth = false);
  // The changed pixels between the last frame drawn and this one (empty if none).
  SDL_Rect Damage() const;
  // Draws the items touching `only` (nullptr: all of them), in order.
  void DrawItems(const SDL_Rect* only);
  void DrawOne(const Item& it);
  // The item's picture stretched to its size, made now if need be (nullptr: draw it directly).
  SDL_Texture* Prescaled(const Item& it);
  // The item's picture stretched and tinted, made now if need be, and the rectangle to turn it
  // in (nullptr: draw the picture itself).
  SDL_Texture* Preturned(const Item& it, SDL_FRect* at);
  // Draws `src` of `from` over the whole of `target` (at `from`'s scale mode, tinted, unblended),
  // then puts the render target and the clip back.
  void CopyInto(SDL_Texture* target, SDL_Texture* from, const SDL_Rect& src, SDL_Color tint);
  bool PrepareTarget(int w, int h);
  void DropTarget();

  SDL_Renderer* renderer_;
  TextCache texts_;
  eng::DrawList list_;
  TextureCache textures_;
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
  bool prescale_ = false;
  bool preturn_ = false;
  SDL_Rect drawClip_{0, 0, 0, 0};  // the clip rectangle in force while drawing items
  std::vector<char> taken_;
  std::vector<SDL_Rect> passed_;
  Letterbox lb_;
  Letterbox drawnLb_;
  std::vector<Item> items_, drawn_;
  uint64_t framesDrawn_ = 0;
  std::string scene_;
  bool sceneChanged_ = false;
};

}  // namespace sdl
