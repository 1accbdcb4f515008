#include "platform/ScaleToFit.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eng {

void ScaleToFit::Fit() {
  GameObject& o = gameObject();
  o.rect.sizeDelta = designSize;
  if (!o.parent() || !(designSize.x > 0) || !(designSize.y > 0)) return;
  // The parent's size in its own units: what this object's design size is measured in.
  Vec2 parentScale{1, 1};
  const Rect parent = world().CanvasRect(*o.parent(), &parentScale);
  if (!(parentScale.x > 0) || !(parentScale.y > 0)) return;
  const float fit = std::min({1.0f, parent.width / parentScale.x / designSize.x,
                              parent.height / parentScale.y / designSize.y});
  const float s = std::max(fit, 0.0f);
  o.rect.scale = {s, s};
}

}  // namespace eng
