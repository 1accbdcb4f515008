#include "platform/sdl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

bool SameLetterbox(const Letterbox& a, const Letterbox& b) {
  return a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.canvasWidth == b.canvasWidth &&
         a.canvasHeight == b.canvasHeight;
}

// The canvas in drawable pixels: what strays past it stays out of the bars.
SDL_Rect CanvasClip(const Letterbox& lb) {
  return {int(std::lround(lb.offsetX)), int(std::lround(lb.offsetY)), int(std::lround(lb.canvasWidth * lb.scale)),
          int(std::lround(lb.canvasHeight * lb.scale))};
}

// Turned pictures kept tinted at their drawn size: up to this size in pixels, for this many
// frames after they were last drawn.
constexpr int kPreturnMax = 48;
constexpr uint64_t kPreturnKeep = 120;

// Soft shades drawn at this size or larger are stretched as drawn rather than kept stretched.
constexpr float kSoftShadeCopyPixels = 256 * 256;

// A change covering more than this share of the screen is drawn in full, straight to it.
constexpr int64_t kPartialShare = 4;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

bool CanvasRenderer::Item::operator==(const Item& o) const {
  return texture == o.texture && picture == o.picture && serial == o.serial && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
         src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
         angle == o.angle && center.x == o.center.x && center.y == o.center.y && color.r == o.color.r &&
         color.g == o.color.g && color.b == o.color.b && color.a == o.color.a && blend == o.blend &&
         smooth == o.smooth;
}

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, const std::string& fontDir)
    : renderer_(renderer), texts_(renderer, fontDir), textures_(renderer) {
  SDL_RendererInfo info{};
  // The software renderer gains nothing from fewer texture switches, and a clipped stretched
  // copy there samples a little differently from an unclipped one (so a partly redrawn frame
  // would not match a whole one); it is cheap enough to draw whole. Stretching is what costs
  // there.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) {
    grouping_ = partialRedraw_ = false;
    prescale_ = preturn_ = true;
  }
  texts_.SetAtlas(grouping_);
}

void CanvasRenderer::SetPrescale(bool on) {
  prescale_ = on;
  if (!on) textures_.SweepStretched(true, 0);
}

SDL_Texture* CanvasRenderer::Prescaled(const Item& it) {
  int tw = 0, th = 0;
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (it.picture) {
    mode = SDL_ScaleModeLinear;  // pictures are smoothed when drawn unturned
  } else if (SDL_QueryTexture(it.texture, nullptr, nullptr, &tw, &th) != 0 ||
             SDL_GetTextureScaleMode(it.texture, &mode) != 0) {
    return nullptr;
  }
  const SDL_Rect src = it.src.w > 0 ? it.src : SDL_Rect{0, 0, tw, th};
  const int dw = int(it.dst.w), dh = int(it.dst.h);
  // The tint goes in with the stretch: a tinted copy is blended by the renderer's fast blitter,
  // a copy tinted as it is drawn by its slow general one. So a tinted picture (a text) is kept
  // tinted even where it is not stretched.
  const int tint = it.color.r << 16 | it.color.g << 8 | it.color.b;
  const bool stretched = src.w != dw || src.h != dh;
  // Only a stretch wholly inside the clip: a clipped stretch samples from a clipped source.
  const SDL_Rect dst{int(it.dst.x), int(it.dst.y), dw, dh};
  SDL_Rect inside;
  if ((stretched && mode == SDL_ScaleModeNearest) || (!stretched && tint == 0xFFFFFF) || dw * dh < 256 ||
      !SDL_IntersectRect(&dst, &drawClip_, &inside) || !SDL_RectEquals(&inside, &dst))
    return nullptr;
  const void* source = it.picture ? static_cast<const void*>(it.picture) : it.texture;
  TextureCache::Copy& s = textures_.stretched()[{source, it.serial, src.x, src.y, src.w, src.h, dw, dh, tint}];
  s.lastUsed = framesDrawn_ + 1;
  if (s.texture) return s.texture;
  SDL_Texture* from = it.picture ? textures_.TextureOf(it.picture, framesDrawn_ + 1, false) : it.texture;
  if (!from) return nullptr;
  s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dw, dh);
  if (!s.texture) return nullptr;
  // Stretched as the renderer stretches it when it is drawn, before blending.
  SDL_SetTextureScaleMode(from, mode);
  CopyInto(s.texture, from, src, it.color);
  if (it.picture) textures_.CopyMade(it.picture, src, framesDrawn_ + 1);
  return s.texture;
}

void CanvasRenderer::CopyInto(SDL_Texture* target, SDL_Texture* from, const SDL_Rect& src, SDL_Color tint) {
  SDL_Texture* was = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_RenderCopy(renderer_, from, &src, nullptr);
  SDL_SetRenderTarget(renderer_, was);
  SDL_RenderSetClipRect(renderer_, &drawClip_);
}

void CanvasRenderer::SetPreturn(bool on) {
  preturn_ = on;
  if (!on) textures_.SweepTurned(true, 0);
}

SDL_Texture* CanvasRenderer::Preturned(const Item& it, SDL_FRect* at) {
  // Whole pixels as the software renderer takes them, so the copy turns exactly as the picture.
  const int dw = int(it.dst.w), dh = int(it.dst.h);
  int tw = 0, th = 0;
  if (dw <= 0 || dh <= 0 || dw > kPreturnMax || dh > kPreturnMax) return nullptr;
  if (!it.picture && SDL_QueryTexture(it.texture, nullptr, nullptr, &tw, &th) != 0) return nullptr;
  const SDL_Rect src = it.src.w > 0 ? it.src : SDL_Rect{0, 0, tw, th};
  const int tint = it.color.r << 16 | it.color.g << 8 | it.color.b;
  const void* source = it.picture ? static_cast<const void*>(it.picture) : it.texture;
  const TextureCache::CopyKey key{source, it.serial, src.x, src.y, src.w, src.h, dw, dh, tint};
  TextureCache::Copy& s = textures_.turned()[key];
  s.lastUsed = framesDrawn_;
  if (!s.texture) {
    SDL_Texture* from = it.picture ? textures_.TextureOf(it.picture, framesDrawn_ + 1, false) : it.texture;
    if (from) s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dw, dh);
    if (!s.texture) {
      textures_.turned().erase(key);
      return nullptr;
    }
    // Stretched as the renderer stretches it when it is turned, with the tint multiplied in.
    if (it.picture) SDL_SetTextureScaleMode(from, fastRotation_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    CopyInto(s.texture, from, src, it.color);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
  }
  *at = {it.dst.x, it.dst.y, float(dw), float(dh)};
  return s.texture;
}

void CanvasRenderer::SetPartialRedraw(bool on) {
  partialRedraw_ = on;
  if (!on) DropTarget();
}

void CanvasRenderer::DropTarget() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  targetValid_ = false;
}

bool CanvasRenderer::PrepareTarget(int w, int h) {
  if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
  int tw = 0, th = 0;
  if (target_ && SDL_QueryTexture(target_, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
  DropTarget();
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) return false;
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  return true;
}

CanvasRenderer::~CanvasRenderer() { Reset(); }

void CanvasRenderer::Reset() {
  textures_.Reset();
  texts_.Clear();
  drawn_.clear();
  DropTarget();
}

void CanvasRenderer::AddQuad(SDL_Texture* tex, const eng::Picture* picture, uint64_t serial, SDL_Rect src,
                             SDL_FRect dst, float angle, SDL_FPoint pivot, SDL_Color c, bool opaque, bool smooth) {
  if (dst.w <= 0 || dst.h <= 0) return;
  Item it;
  it.smooth = smooth;
  it.texture = tex;
  it.picture = picture;
  it.serial = serial;
  it.src = src;
  it.angle = angle;
  it.color = c;
  // Turned quads have see-through corners, and a faded one shows what lies below.
  it.blend = !(opaque && angle == 0 && c.a == 255);
  float x0, y0, x1, y1;
  if (angle == 0) {
    it.dst = Snap(dst.x, dst.y, dst.w, dst.h);
    if (it.dst.w <= 0 || it.dst.h <= 0) return;
    x0 = it.dst.x;
    y0 = it.dst.y;
    x1 = x0 + it.dst.w;
    y1 = y0 + it.dst.h;
  } else {
    it.dst = dst;
    it.center = {pivot.x - dst.x, pivot.y - dst.y};
    // The turned corners' box, a pixel wider for rounding.
    const double rad = double(angle) * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    for (const SDL_FPoint d : {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
                               SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
      const double rx = d.x - pivot.x, ry = d.y - pivot.y;
      const float x = float(pivot.x + rx * cs - ry * sn), y = float(pivot.y + rx * sn + ry * cs);
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
    x0 -= 1;
    y0 -= 1;
    x1 += 1;
    y1 += 1;
  }
  // Nothing outside the canvas is listed: it would only be clipped, and moving there is no change.
  if (x1 <= float(clip_.x) || y1 <= float(clip_.y) || x0 >= float(clip_.x + clip_.w) || y0 >= float(clip_.y + clip_.h))
    return;
  const int bx = int(std::floor(x0)), by = int(std::floor(y0));
  it.bounds = {bx, by, int(std::ceil(x1)) - bx, int(std::ceil(y1)) - by};
  items_.push_back(it);
}

void CanvasRenderer::AddImage(const eng::Image& img, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale,
                              const eng::Color& tint) {
  const SDL_Color c = ToSdl(img.color * tint);
  if (c.a == 0) return;
  if (!img.sprite) {
    // A plain colour: a filled rectangle, or the white texel stretched and turned.
    if (angle == 0)
      AddQuad(nullptr, nullptr, 0, {}, {px.x, px.y, px.width, px.height}, 0, pivot, c);
    else
      AddQuad(textures_.White(), nullptr, 0, {}, {px.x, px.y, px.width, px.height}, angle, pivot, c);
    return;
  }
  const TextureCache::Picture* t = textures_.Find(img.sprite);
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
    // The whole picture, named so that its size is at hand without its texture.
    AddQuad(nullptr, &pic, t->serial, {0, 0, pic.width, pic.height}, dst, angle, pivot, c, t->opaque, t->smooth);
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
        AddQuad(nullptr, &pic, t->serial, src, {x0, y0, x1 - x0, y1 - y0}, 0, pivot, c, t->opaque);
      } else {
        AddQuad(nullptr, &pic, t->serial, src, {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, angle,
                pivot, c);
      }
    }
  }
}

void CanvasRenderer::AddText(const eng::Text& txt, const eng::Rect& px, float angle, SDL_FPoint pivot, float scale,
                             const eng::Color& tint) {
  SDL_Color c = ToSdl(txt.color * tint);
  if (c.a == 0 || txt.text.empty()) return;
  // Where tinted copies are kept, a text is rendered in its colour instead: the same pixels, and
  // no white texture kept beside the tinted one.
  const Uint32 ink = prescale_ ? Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b : 0xFFFFFF;
  if (prescale_) c.r = c.g = c.b = 255;
  // Only unturned texts share the atlas: drawn at their size they read no texel of a neighbour.
  const auto& e = texts_.GetInBox(txt, px.width, px.height, scale, angle == 0, ink);
  if (!e.texture) return;
  const float w = float(e.width), h = float(e.height);
  float x = px.x + (px.width - w) / 2;
  if (txt.align == eng::TextAlign::Left) x = px.x;
  if (txt.align == eng::TextAlign::Right) x = px.x + px.width - w;
  const float y = px.y + (px.height - h) / 2;
  // Text is drawn at its rendered size; whole pixels keep the glyphs sharp.
  AddQuad(e.texture, nullptr, e.serial, e.src, {std::round(x), std::round(y), w, h}, angle, pivot, c);
}

const std::vector<CanvasRenderer::Item>& CanvasRenderer::Collect(eng::World& world, const Letterbox& lb) {
  lb_ = lb;
  clip_ = CanvasClip(lb);
  items_.clear();
  // After a scene change what the new scene does not show goes at once: the old scene's
  // pictures would otherwise sit beside the new ones for a while. Textures of pictures already
  // gone go before the new scene's are made, so the two never add up.
  const bool sceneChanged = world.activeSceneName() != scene_;
  const bool hadScene = !scene_.empty();
  if (sceneChanged) scene_ = world.activeSceneName();
  textures_.BeginListing(sceneChanged);
  list_.Build(world);
  for (const eng::DrawItem& d : list_.items()) {
    const eng::Rect px = lb_.CanvasToPixel(d.rect);
    const eng::Vec2 p = lb_.CanvasToPixel(d.pivot);
    // Counter-clockwise on the canvas is clockwise-negative on screen.
    float angle = -std::fmod(d.rotation, 360.0f);
    if (angle == 0) angle = 0;  // no negative zero: it would compare as a change
    // Texts and picture borders grow with the scales above too, as the layout does.
    const float scale = lb_.scale * d.scale;
    if (d.image) AddImage(*d.image, px, angle, {p.x, p.y}, scale, d.tint);
    else AddText(*d.text, px, angle, {p.x, p.y}, scale, d.tint);
  }
  texts_.Sweep();
  textures_.EndListing(sceneChanged);
  sceneChanged_ = sceneChanged && hadScene;
  return items_;
}

SDL_Rect CanvasRenderer::Damage() const {
  // Items before the first difference and after the last one are the same in both frames, so
  // only the pixels under the differing ones can change.
  const size_t n = std::min(items_.size(), drawn_.size());
  size_t head = 0, tail = 0;
  while (head < n && items_[head] == drawn_[head]) ++head;
  while (tail < n - head && items_[items_.size() - 1 - tail] == drawn_[drawn_.size() - 1 - tail]) ++tail;
  SDL_Rect d{0, 0, 0, 0};
  for (size_t i = head; i < items_.size() - tail; ++i) d = Union(d, items_[i].bounds);
  for (size_t i = head; i < drawn_.size() - tail; ++i) d = Union(d, drawn_[i].bounds);
  SDL_Rect out{0, 0, 0, 0};
  if (!Empty(d) && !SDL_IntersectRect(&d, &clip_, &out)) out = {0, 0, 0, 0};
  return out;
}

void CanvasRenderer::DrawOne(const Item& it) {
  if (!it.texture && !it.picture) {
    SDL_SetRenderDrawBlendMode(renderer_, it.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, it.color.r, it.color.g, it.color.b, it.color.a);
    SDL_RenderFillRectF(renderer_, &it.dst);
    return;
  }
  const SDL_ScaleMode sampling = fastRotation_ && it.angle != 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  if (fastRotation_ && it.texture) {
    SDL_ScaleMode now = sampling;
    if (SDL_GetTextureScaleMode(it.texture, &now) == 0 && now != sampling) SDL_SetTextureScaleMode(it.texture, sampling);
  }
  if (preturn_ && it.angle != 0) {
    SDL_FRect at;
    if (SDL_Texture* pre = Preturned(it, &at)) {
      SDL_SetTextureAlphaMod(pre, it.color.a);
      SDL_RenderCopyExF(renderer_, pre, nullptr, &at, double(it.angle), &it.center, SDL_FLIP_NONE);
      return;
    }
  }
  // A soft shade's stretch needs no smoothing, and the renderer stretches without it as it
  // blends: no stretched copy to keep (a full-screen shade's would be the size of the screen).
  // Only where the copy would be large: a small one is blended faster from a copy.
  const bool unsmoothed = prescale_ && it.angle == 0 && it.smooth && it.dst.w * it.dst.h >= kSoftShadeCopyPixels;
  if (prescale_ && it.angle == 0 && !unsmoothed)
    if (SDL_Texture* pre = Prescaled(it)) {
      SDL_SetTextureBlendMode(pre, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetTextureAlphaMod(pre, it.color.a);
      SDL_RenderCopyF(renderer_, pre, nullptr, &it.dst);
      return;
    }
  SDL_Texture* tex = it.picture ? textures_.TextureOf(it.picture, framesDrawn_ + 1, true) : it.texture;
  if (!tex) return;
  if (it.picture) {
    const SDL_ScaleMode want = unsmoothed ? SDL_ScaleModeNearest : sampling;
    SDL_ScaleMode now = want;
    if (SDL_GetTextureScaleMode(tex, &now) == 0 && now != want) SDL_SetTextureScaleMode(tex, want);
  }
  SDL_SetTextureBlendMode(tex, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, it.color.r, it.color.g, it.color.b);
  SDL_SetTextureAlphaMod(tex, it.color.a);
  const SDL_Rect* src = it.src.w > 0 ? &it.src : nullptr;
  if (it.angle == 0)
    SDL_RenderCopyF(renderer_, tex, src, &it.dst);
  else
    SDL_RenderCopyExF(renderer_, tex, src, &it.dst, double(it.angle), &it.center, SDL_FLIP_NONE);
}

namespace {

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// How far ahead a texture gathers more of its quads, and how many other quads they may pass
// (each passed one is checked against every later candidate).
constexpr size_t kGatherAhead = 2048;
constexpr size_t kMaxPassed = 96;

}  // namespace

void CanvasRenderer::DrawItems(const SDL_Rect* only) {
  // Binding another texture is what costs most on a GL renderer, so each texture's quads are
  // drawn together, a quad moving earlier only past quads it does not overlap: those two draw
  // the same pixels in either order.
  order_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i)
    if (!only || Overlap(items_[i].bounds, *only)) order_.push_back(i);
  const size_t n = order_.size();
  taken_.assign(n, 0);
  lastTextureRuns_ = 0;
  const void* bound = nullptr;
  for (size_t a = 0; a < n; ++a) {
    if (taken_[a]) continue;
    const Item& it = items_[order_[a]];
    const void* source = it.picture ? static_cast<const void*>(it.picture) : it.texture;
    if (source != bound) ++lastTextureRuns_;
    bound = source;
    DrawOne(it);
    if (!grouping_ || !source) continue;
    passed_.clear();
    SDL_Rect passedBox{0, 0, 0, 0};
    for (size_t b = a + 1; b < n && b - a <= kGatherAhead; ++b) {
      if (taken_[b]) continue;
      const Item& o = items_[order_[b]];
      bool joins = o.texture == it.texture && o.picture == it.picture;
      if (joins && !Empty(passedBox) && Overlap(o.bounds, passedBox))
        for (const SDL_Rect& p : passed_)
          if (Overlap(o.bounds, p)) {
            joins = false;
            break;
          }
      if (joins) {
        DrawOne(o);
        taken_[b] = 1;
        continue;
      }
      if (passed_.size() == kMaxPassed) break;
      passed_.push_back(o.bounds);
      passedBox = Union(passedBox, o.bounds);
    }
  }
}

bool CanvasRenderer::Draw(eng::World& world, const Letterbox& lb, bool force) {
  Collect(world, lb);
  const bool sameBox = framesDrawn_ > 0 && SameLetterbox(lb, drawnLb_);
  if (!force && sameBox && items_ == drawn_) return false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // A small change is drawn into the kept frame (made whole first if it is not), which is then
  // copied to the screen; a large one straight to the screen, as the copy would cost more.
  bool small = false;
  SDL_Rect dirty{0, 0, outW, outH};
  if (partialRedraw_ && !force && sameBox) {
    dirty = Damage();
    if (Empty(dirty)) {
      drawn_ = items_;  // the differences all lie outside the canvas
      return false;
    }
    small = int64_t(dirty.w) * dirty.h * kPartialShare <= int64_t(outW) * outH;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool toTarget = small && PrepareTarget(outW, outH);
  const bool partial = toTarget && targetValid_;
  if (toTarget) SDL_SetRenderTarget(renderer_, target_);
  else targetValid_ = false;
  if (partial) {
    SDL_RenderSetClipRect(renderer_, &dirty);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &dirty);
    drawClip_ = dirty;
    DrawItems(&dirty);
    lastDirty_ = dirty;
    ++partialFrames_;
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &clip_);
    drawClip_ = clip_;
    DrawItems(nullptr);
  }
  if (toTarget) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    targetValid_ = true;
  }
  drawn_ = items_;
  drawnLb_ = lb;
  ++framesDrawn_;
  if (textures_.stretchedCopies() > 0) textures_.SweepStretched(false, framesDrawn_);
  if (prescale_ && !partial) textures_.DropTexturesOnlyCopied(framesDrawn_);
  if (textures_.turnedCopies() > 0 && framesDrawn_ % kPreturnKeep == 0 && framesDrawn_ > kPreturnKeep)
    textures_.SweepTurned(false, framesDrawn_ - kPreturnKeep);
  return true;
}

}  // namespace sdl
