#pragma once

#include "engine/core/RecordReader.h"

namespace hx {

// Where content sits in a rect: texts, layout groups.
enum class ETextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 from the left; 0, 0.5 or 1 from the top.
inline float HorizontalFraction(ETextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float VerticalFractionFromTop(ETextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace hx

HX_ENUM_NAMES(
    hx::ETextAnchor, {hx::ETextAnchor::UpperLeft, "UpperLeft"},
    {hx::ETextAnchor::UpperCenter, "UpperCenter"}, {hx::ETextAnchor::UpperRight, "UpperRight"},
    {hx::ETextAnchor::MiddleLeft, "MiddleLeft"}, {hx::ETextAnchor::MiddleCenter, "MiddleCenter"},
    {hx::ETextAnchor::MiddleRight, "MiddleRight"}, {hx::ETextAnchor::LowerLeft, "LowerLeft"},
    {hx::ETextAnchor::LowerCenter, "LowerCenter"}, {hx::ETextAnchor::LowerRight, "LowerRight"});
