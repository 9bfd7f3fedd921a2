#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hx {
class RectTransform;
}

namespace hexpop {

// Keeps a piece laid out for the reference screen whole on any window: scales its rectangle
// uniformly down (never up) so that its design box, centred on it, fits inside the parent's
// rectangle. Followed every frame, so a resized window refits.
class ScaleToFit : public hx::Component {
public:
    // The box to keep whole, in the object's own units: the rectangle's size when zero; more
    // than that when parts stick out of it (a title ribbon, a close button).
    hx::Vec2 size{0, 0};
    // For a window under a band that does not shrink with it (a popup's currency panel): how
    // far the piece reaches above its own centre (its ribbon included), in its own units, and
    // the height of the band at the top of the parent it must stay below. 0: no band.
    float reachUp = 0;
    float reserveTop = 0;

    // The scale that makes the box fit a parent of this size (1 when it fits already).
    static float ScaleFor(hx::Vec2 box, hx::Vec2 room);
    // The largest scale (at most 1) at which a piece centred centreY above the middle of a
    // parent roomHeight tall, reaching reachUp above its centre, stays below a band reserveTop
    // high at the parent's top; never below a tenth, so a tiny window still shows it.
    static float ScaleBelow(float reachUp, float centreY, float roomHeight, float reserveTop);

    void Fit();

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop
