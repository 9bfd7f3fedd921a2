#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class RectTransform;
}

namespace hexpop {

// Keeps a rectangle of the screen furniture inside the device's safe area (clear of notches
// and rounded corners); on a desktop window the whole window is safe.
class SafeArea : public hx::Component {
public:
    // The rectangle to fit; the object's own when none is given.
    hx::Ref<hx::RectTransform> rectCanvasTransform;

    void Awake() override;
};

}  // namespace hexpop
