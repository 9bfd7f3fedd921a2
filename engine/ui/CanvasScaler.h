#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hx {

enum class EScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root canvas's units: with ScaleWithScreenSize a canvas unit is a pixel of the reference
// resolution (1080 × 1920), matched to the screen's width (0), height (1) or in between
// (logarithmic blend, as Unity).
class CanvasScaler : public Component {
public:
    // Recipe keys: "uiScaleMode", "referenceResolution", "matchWidthOrHeight", "scaleFactor".
    void Configure(const RecordReader& values) override;

    EScaleMode uiScaleMode = EScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;  // ConstantPixelSize

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace hx
