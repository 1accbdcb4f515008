#pragma once
// Fits the fixed canvas into a window's drawable pixels, keeping its aspect (bars on the
// spare sides), and maps between canvas points (y up, origin lower left) and window positions.
// Pure arithmetic: no SDL call, so it is tested without a window.
#include "platform/Math.h"

namespace sdl {

struct Letterbox {
  float scale = 1;          // drawable pixels per canvas unit
  float offsetX = 0;        // left edge of the canvas in drawable pixels
  float offsetY = 0;        // top edge of the canvas in drawable pixels
  float canvasWidth = 1920, canvasHeight = 1080;
  float pixelsPerPoint = 1; // drawable pixels per window point (2 on a HiDPI screen)

  // drawableW/H are the renderer's output pixels, windowW/H the window size in points.
  static Letterbox Fit(int drawableW, int drawableH, int windowW, int windowH,
                       float canvasW = 1920, float canvasH = 1080);
  static Letterbox Fit(int drawableW, int drawableH) { return Fit(drawableW, drawableH, drawableW, drawableH); }

  // Canvas point to drawable pixel (y down).
  eng::Vec2 CanvasToPixel(eng::Vec2 canvas) const;
  // A canvas rectangle to the drawable pixel rectangle it covers: x, y its top-left corner.
  eng::Rect CanvasToPixel(const eng::Rect& canvas) const;
  // A window position in points (mouse events) to a canvas point. Positions in the bars map
  // outside the canvas, where nothing is hit.
  eng::Vec2 WindowToCanvas(eng::Vec2 windowPoint) const;
  // A normalised touch position (0..1 across the window) to a canvas point.
  eng::Vec2 TouchToCanvas(eng::Vec2 normalised, int windowW, int windowH) const;
};

}  // namespace sdl
