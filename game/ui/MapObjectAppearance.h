#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class Animator;
class Canvas;
class RectTransform;
}  // namespace hx

namespace hexpop {

// A map decoration that pops in ("appear") the first time it scrolls into view. Until then
// it is not drawn; once the animation has played, it and its animator stop costing frames.
class MapObjectAppearance : public hx::Component {
public:
    hx::Ref<hx::RectTransform> animateTransform;
    hx::Ref<hx::Canvas> canvas;
    hx::Ref<hx::Animator> animator;
    bool _isVisible = false;

    // Its position on screen lies within the screen.
    bool IsVisible() const;

    void Awake() override;
    void Update() override;

private:
    uint64_t checkedStamp_ = 0;
};

}  // namespace hexpop
