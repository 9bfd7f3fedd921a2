#pragma once

#include "engine/core/Component.h"

namespace hx {

// Clips its children to its rect, for drawing and for raycasts (scroll view viewports).
class RectMask2D : public Component {
public:
};

}  // namespace hx
