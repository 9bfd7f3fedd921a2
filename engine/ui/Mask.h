#pragma once

#include "engine/core/Component.h"

namespace hx {

// Clips its children to its rect (the rect, not the sprite's shape) for drawing and for
// raycasts. With showMaskGraphic off its own graphic is not drawn, but still catches taps.
class Mask : public Component {
public:
    // Recipe key: "showMaskGraphic".
    void Configure(const RecordReader& values) override;
    bool showMaskGraphic = true;
};

}  // namespace hx
