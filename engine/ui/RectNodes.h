#pragma once

#include <string>

#include "engine/core/Math.h"

namespace hx {

class RectTransform;
class Transform;

// The two rectangles every built layout starts from, as new child objects of parent.
// A centred-pivot rectangle of the given size, anchored at one point of its parent.
RectTransform* CreateAnchoredRect(const std::string& name, Transform* parent, Vec2 anchor,
                                  Vec2 offset, Vec2 size);
// A rectangle filling its parent, less a margin on every side.
RectTransform* CreateFillingRect(const std::string& name, Transform* parent, float margin = 0);

}  // namespace hx
