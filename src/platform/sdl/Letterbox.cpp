/*
 * Scales the canvas by the tighter axis, centres it, and converts points both ways, flipping y
 * against the canvas height.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace sdl {

Letterbox Letterbox::Fit(int drawableW, int drawableH, int windowW, int windowH, float canvasW, float canvasH) {
  Letterbox lb;
  lb.canvasWidth = canvasW;
  lb.canvasHeight = canvasH;
  // At least 1 pixel, so scale stays above zero for WindowToCanvas to divide by.
  const float dw = float(std::max(drawableW, 1)), dh = float(std::max(drawableH, 1));
  lb.scale = std::min(dw / canvasW, dh / canvasH);
  // With a 1920x1200 drawable and the default canvas, scale is min(1, 1.11) = 1, offsetX 0 and
  // offsetY 60.
  lb.offsetX = (dw - canvasW * lb.scale) / 2;
  lb.offsetY = (dh - canvasH * lb.scale) / 2;
  lb.pixelsPerPoint = windowW > 0 ? dw / float(windowW) : 1.0f;
  (void)windowH;  // HiDPI scales both axes alike
  return lb;
}

eng::Vec2 Letterbox::CanvasToPixel(eng::Vec2 c) const {
  return {offsetX + c.x * scale, offsetY + (canvasHeight - c.y) * scale};
}

eng::Rect Letterbox::CanvasToPixel(const eng::Rect& c) const {
  const eng::Vec2 topLeft = CanvasToPixel(eng::Vec2{c.x, c.y + c.height});
  return {topLeft.x, topLeft.y, c.width * scale, c.height * scale};
}

eng::Vec2 Letterbox::WindowToCanvas(eng::Vec2 p) const {
  // The offsets are in drawable pixels, so points are converted before subtracting them.
  const float px = p.x * pixelsPerPoint, py = p.y * pixelsPerPoint;
  return {(px - offsetX) / scale, canvasHeight - (py - offsetY) / scale};
}

eng::Vec2 Letterbox::TouchToCanvas(eng::Vec2 n, int windowW, int windowH) const {
  return WindowToCanvas({n.x * float(windowW), n.y * float(windowH)});
}

}  // namespace sdl
