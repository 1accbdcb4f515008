#include "platform/sdl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sdl {

namespace {

Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const eng::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Snaps an unrotated rectangle's edges to whole pixels, so neighbours share their edges and
// nothing is blurred by a half-pixel offset.
SDL_FRect Snap(float x, float y, float w, float h) {
  const float x0 = std::round(x), y0 = std::round(y);
  return {x0, y0, std::round(x + w) - x0, std::round(y + h) - y0};
}

// Frames between sweeps of the picture textures (about ten seconds at 60 frames a second).
constexpr uint64_t kSweepEvery = 600;

bool SameLetterbox(const Letterbox& a, const Letterbox& b) {
  return a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.canvasWidth == b.canvasWidth &&
         a.canvasHeight == b.canvasHeight;
}

}  // namespace

bool CanvasRenderer::Item::operator==(const Item& o) const {
  return texture == o.texture && serial == o.serial && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
         src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
         angle == o.angle && center.x == o.center.x && center.y == o.center.y && color.r == o.color.r &&
         color.g == o.color.g && color.b == o.color.b && color.a == o.color.a && blend == o.blend;
}

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, const std::string& fontDir)
    : renderer_(renderer), texts_(renderer, fontDir) {}

CanvasRenderer::~CanvasRenderer() { Reset(); }

void CanvasRenderer::Reset() {
  for (auto& [key, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pictures_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  texts_.Clear();
  drawn_.clear();
}

SDL_Texture* CanvasRenderer::White() {
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  return white_;
}

const CanvasRenderer::PictureTexture* CanvasRenderer::TextureFor(const std::shared_ptr<const eng::Picture>& pic) {
  if (!pic || pic->width <= 0 || pic->height <= 0 ||
      pic->pixels.size() < size_t(pic->width) * size_t(pic->height))
    return nullptr;
  PictureTexture& t = pictures_[pic.get()];
  t.lastUsed = collects_;
  if (t.texture && t.picture.lock() == pic) return &t;
  // New picture, or a new one at the address of a dead one.
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.picture = pic;
  t.serial = ++serial_;
  // The renderers' native format: the software renderer blends it without conversion.
  t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pic->width, pic->height);
  if (!t.texture) return nullptr;
  std::vector<Uint32> argb(pic->pixels.size());
  SDL_ConvertPixels(pic->width, pic->height, SDL_PIXELFORMAT_RGBA32, pic->pixels.data(), pic->width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), pic->width * 4);
  SDL_UpdateTexture(t.texture, nullptr, argb.data(), pic->width * 4);
  // Opaque pictures (backgrounds) are copied, not blended: much less work per pixel.
  bool opaque = true;
  for (Uint32 p : argb)
    if ((p >> 24) != 0xff) {
      opaque = false;
      break;
    }
  t.opaque = opaque;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  return &t;
}

void CanvasRenderer::AddQuad(SDL_Texture* tex, uint64_t serial, SDL_Rect src, SDL_FRect dst, float angle,
                             SDL_FPoint pivot, SDL_Color c, bool opaque) {
  if (dst.w <= 0 || dst.h <= 0) return;
  Item it;
  it.texture = tex;
  it.serial = serial;
  it.src = src;
  it.angle = angle;
  it.color = c;
  // Turned quads have see-through corners, and a faded one shows what lies below.
  it.blend = !(opaque && angle == 0 && c.a == 255);
  if (angle == 0) {
    it.dst = Snap(dst.x, dst.y, dst.w, dst.h);
    if (it.dst.w <= 0 || it.dst.h <= 0) return;
  } else {
    it.dst = dst;
    it.center = {pivot.x - dst.x, pivot.y - dst.y};
  }
  items_.push_back(it);
}

void CanvasRenderer::AddImage(const eng::Image& img, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale) {
  const SDL_Color c = ToSdl(img.color);
  if (c.a == 0) return;
  if (!img.sprite) {
    // A plain colour: a filled rectangle, or the white texel stretched and turned.
    if (angle == 0)
      AddQuad(nullptr, 0, {}, {px.x, px.y, px.width, px.height}, 0, pivot, c);
    else
      AddQuad(White(), 0, {}, {px.x, px.y, px.width, px.height}, angle, pivot, c);
    return;
  }
  const PictureTexture* t = TextureFor(img.sprite);
  if (!t) return;
  const eng::Picture& pic = *img.sprite;
  SDL_FRect dst{px.x, px.y, px.width, px.height};
  const int* b = pic.border;  // left, bottom, right, top
  // At its native size a sliced picture is just the picture: one quad instead of nine.
  const bool native = std::fabs(px.width - float(pic.width) * scale) < 0.5f &&
                      std::fabs(px.height - float(pic.height) * scale) < 0.5f;
  const bool sliced = !native && (b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0);
  if (!sliced) {
    if (img.preserveAspect) {
      const float k = std::min(px.width / float(pic.width), px.height / float(pic.height));
      const float w = float(pic.width) * k, h = float(pic.height) * k;
      dst = {px.x + (px.width - w) / 2, px.y + (px.height - h) / 2, w, h};
    }
    AddQuad(t->texture, t->serial, {}, dst, angle, pivot, c, t->opaque);
    return;
  }
  // Nine slices: corners keep their size (one picture pixel per canvas unit), edges stretch
  // along one axis, the middle along both. Borders wider than the rectangle shrink to fit.
  const int L = std::clamp(b[0], 0, pic.width), R = std::clamp(b[2], 0, pic.width - L);
  const int T = std::clamp(b[3], 0, pic.height), B = std::clamp(b[1], 0, pic.height - T);
  const float k = scale;  // canvas-to-pixel scale of this object's borders
  float l = float(L) * k, r = float(R) * k, top = float(T) * k, bot = float(B) * k;
  if (l + r > dst.w && l + r > 0) {
    const float f = dst.w / (l + r);
    l *= f;
    r *= f;
  }
  if (top + bot > dst.h && top + bot > 0) {
    const float f = dst.h / (top + bot);
    top *= f;
    bot *= f;
  }
  const int sx[4] = {0, L, pic.width - R, pic.width};
  const int sy[4] = {0, T, pic.height - B, pic.height};
  const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + top, dst.y + dst.h - bot, dst.y + dst.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      if (src.w <= 0 || src.h <= 0) continue;
      if (angle == 0) {
        // Snap the grid lines, not each cell, so cells meet without seams.
        const float x0 = std::round(dx[col]), x1 = std::round(dx[col + 1]);
        const float y0 = std::round(dy[row]), y1 = std::round(dy[row + 1]);
        AddQuad(t->texture, t->serial, src, {x0, y0, x1 - x0, y1 - y0}, 0, pivot, c, t->opaque);
      } else {
        AddQuad(t->texture, t->serial, src, {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, angle,
                pivot, c);
      }
    }
  }
}

void CanvasRenderer::AddText(const eng::Text& txt, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale) {
  const SDL_Color c = ToSdl(txt.color);
  if (c.a == 0 || txt.text.empty()) return;
  const int pixelSize = int(std::lround(txt.fontSize * scale));
  if (pixelSize <= 0) return;
  const auto& e = texts_.Get(txt, pixelSize, int(std::lround(px.width)));
  if (!e.texture) return;
  const float w = float(e.width), h = float(e.height);
  float x = px.x + (px.width - w) / 2;
  if (txt.align == eng::TextAlign::Left) x = px.x;
  if (txt.align == eng::TextAlign::Right) x = px.x + px.width - w;
  const float y = px.y + (px.height - h) / 2;
  // Text is drawn at its rendered size; whole pixels keep the glyphs sharp.
  AddQuad(e.texture, e.serial, {}, {std::round(x), std::round(y), w, h}, angle, pivot, c);
}

void CanvasRenderer::Visit(const eng::GameObject& obj, const eng::Rect& parent) {
  if (!obj.activeSelf() || obj.IsDestroying()) return;
  // The object's canvas rectangle, worked out top-down exactly as World::CanvasRect does (its
  // own scale about its pivot; children lay out in the scaled rectangle).
  eng::Rect r = obj.rect.Resolve(parent);
  const eng::Vec2 s = obj.rect.scale;
  const eng::Vec2 pivotPoint{r.x + r.width * obj.rect.pivot.x, r.y + r.height * obj.rect.pivot.y};
  if (s.x != 1 || s.y != 1)
    r = {pivotPoint.x - (pivotPoint.x - r.x) * s.x, pivotPoint.y - (pivotPoint.y - r.y) * s.y, r.width * s.x,
         r.height * s.y};
  bool placed = false;
  eng::Rect px;
  SDL_FPoint pivot{0, 0};
  float angle = 0;
  for (const auto& comp : obj.components()) {
    if (!comp->IsAlive() || !comp->enabled()) continue;
    const auto* img = dynamic_cast<const eng::Image*>(comp.get());
    const auto* txt = img ? nullptr : dynamic_cast<const eng::Text*>(comp.get());
    if (!img && !txt) continue;
    if (!placed) {
      px = lb_.CanvasToPixel(r);
      const eng::Vec2 p = lb_.CanvasToPixel(pivotPoint);
      pivot = {p.x, p.y};
      // Counter-clockwise on the canvas is clockwise-negative on screen.
      angle = -std::fmod(obj.rect.rotationZ, 360.0f);
      if (angle == 0) angle = 0;  // no negative zero: it would compare as a change
      placed = true;
    }
    // Like the layout, an object's scale sizes its own rectangle only, not its children's.
    const float scale = lb_.scale * std::fabs(s.y);
    if (img) AddImage(*img, px, angle, pivot, scale);
    else AddText(*txt, px, angle, pivot, scale);
  }
  for (const auto& child : obj.children()) Visit(*child, r);
}

const std::vector<CanvasRenderer::Item>& CanvasRenderer::Collect(eng::World& world, const Letterbox& lb) {
  lb_ = lb;
  items_.clear();
  // After a scene change what the new scene does not show goes at once: the old scene's
  // pictures would otherwise sit beside the new ones for a while. Textures of pictures already
  // gone go before the new scene's are made, so the two never add up.
  const bool sceneChanged = world.activeSceneName() != scene_;
  const bool hadScene = !scene_.empty();
  if (sceneChanged) {
    scene_ = world.activeSceneName();
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      if (it->second.picture.expired()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
  }
  const eng::Rect canvas{0, 0, eng::World::kCanvasWidth, eng::World::kCanvasHeight};
  for (eng::GameObject* root : world.RootsInDrawOrder()) Visit(*root, canvas);
  texts_.Sweep();
  if (++collects_ % kSweepEvery == 0 || sceneChanged) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      const uint64_t idle = collects_ - 1 - it->second.lastUsed;
      if (it->second.picture.expired() || idle > (sceneChanged ? 0 : kSweepEvery)) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
#if defined(__GLIBC__)
    // The old scene's art leaves holes in the middle of the heap that the allocator would keep
    // resident; hand their pages back.
    // (Not before the first frame: there is nothing to give back yet.)
    if (sceneChanged && hadScene) malloc_trim(0);
#endif
  }
  return items_;
}

bool CanvasRenderer::Draw(eng::World& world, const Letterbox& lb, bool force) {
  Collect(world, lb);
  if (!force && framesDrawn_ > 0 && SameLetterbox(lb, drawnLb_) && items_ == drawn_) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Pieces that stray past the canvas edge stay out of the bars.
  const SDL_Rect clip{int(std::lround(lb.offsetX)), int(std::lround(lb.offsetY)),
                      int(std::lround(lb.canvasWidth * lb.scale)), int(std::lround(lb.canvasHeight * lb.scale))};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const Item& it : items_) {
    if (!it.texture) {
      SDL_SetRenderDrawBlendMode(renderer_, it.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, it.color.r, it.color.g, it.color.b, it.color.a);
      SDL_RenderFillRectF(renderer_, &it.dst);
      continue;
    }
    SDL_SetTextureBlendMode(it.texture, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(it.texture, it.color.r, it.color.g, it.color.b);
    SDL_SetTextureAlphaMod(it.texture, it.color.a);
    if (fastRotation_) {
      const SDL_ScaleMode want = it.angle == 0 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
      SDL_ScaleMode now = want;
      if (SDL_GetTextureScaleMode(it.texture, &now) == 0 && now != want) SDL_SetTextureScaleMode(it.texture, want);
    }
    const SDL_Rect* src = it.src.w > 0 ? &it.src : nullptr;
    if (it.angle == 0)
      SDL_RenderCopyF(renderer_, it.texture, src, &it.dst);
    else
      SDL_RenderCopyExF(renderer_, it.texture, src, &it.dst, double(it.angle), &it.center, SDL_FLIP_NONE);
  }
  drawn_ = items_;
  drawnLb_ = lb;
  ++framesDrawn_;
  return true;
}

}  // namespace sdl
