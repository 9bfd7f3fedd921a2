#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class ScrollRect;
}

namespace hexpop {

// Scrolls the map so that the newest open pin is in view when the map starts.
class ScrollMap : public hx::Component {
public:
    hx::Ref<hx::ScrollRect> scrollRect;

    // Moves the content so that position (world) sits (screen height ÷ screen width, whole)
    // × 1000 canvas units above the bottom of the scroll view, kept within the map's ends.
    void ScrollToAvatar(hx::Vec2 position);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexpop
