/*
 * Works out how many screen pixels one canvas unit covers, either as a constant or from the
 * screen's size against the reference.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Engine.h"
#include "engine/core/RecordReader.h"

HX_ENUM_NAMES(hx::EScaleMode, {hx::EScaleMode::ConstantPixelSize, "ConstantPixelSize"},
              {hx::EScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});

namespace hx {

void CanvasScaler::Configure(const RecordReader& values) {
    values.Field("uiScaleMode", uiScaleMode);
    values.Field("referenceResolution", referenceResolution);
    values.Field("matchWidthOrHeight", matchWidthOrHeight);
    values.Field("scaleFactor", constantScaleFactor);
    matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving alike. A 2160 by 1920 screen against 1080 by
    // 1920 gives 1 and 0; a match of 0.5 yields 2^0.5, about 1.41, where a plain average would
    // give 1.5.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
}

float CanvasScaler::scaleFactor() const {
    if (uiScaleMode == EScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1;
    const ScreenState& s = Engine::Current().screen();
    return ScaleFor({static_cast<float>(s.width), static_cast<float>(s.height)},
                    referenceResolution, matchWidthOrHeight);
}

}  // namespace hx
