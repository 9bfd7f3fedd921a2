/*
 * Lets the grid do its own layout step and then moves the children from their cells onto a cubic
 * curve. All four layout passes end in PlaceOnCurve, because a grid pass may put the children back
 * in their cells. For each child CurveTime turns the index into a curve parameter, and Point and
 * Direction turn that into a place and a heading.
 */
#include "game/ui/BezierGridLayout.h"

#include <cmath>

#include "engine/core/RecordReader.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

// Weighs the four points by the Bernstein polynomials, whose sum is 1: t = 0 gives p[0], t = 1
// gives p[3], and t = 0.5 weighs them 0.125, 0.375, 0.375, 0.125. p must hold at least four
// points; PlaceOnCurve checks that before calling.
hx::Vec3 BezierGridLayout::Point(const std::vector<hx::Vec3>& p, float t) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y,
            a * p[0].z + b * p[1].z + c * p[2].z + d * p[3].z};
}

// Takes the heading from a second point 0.01 further along. Where the two nearly coincide the
// result is zero, which avoids dividing by a length close to 0.
hx::Vec3 BezierGridLayout::Direction(const std::vector<hx::Vec3>& p, float t) {
    const hx::Vec3 from = Point(p, t), to = Point(p, t + 0.01f);
    const hx::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length < 0.00001f) return {0, 0, 0};
    return {d.x / length, d.y / length, d.z / length};
}

float BezierGridLayout::CurveTime(int index, int count) const {
    hx::RectTransform* rect = rectTransform();
    const float width = (rect ? rect->rect().width : 0) - padding.horizontal();
    // With no usable width there is nothing to divide by, so the children gather at the start of
    // the curve.
    if (width <= 0) return 0;
    float a = 0;
    switch (childAlignment) {
        case hx::ETextAnchor::UpperRight:
        case hx::ETextAnchor::MiddleRight:
        case hx::ETextAnchor::LowerRight:
            a = 1;
            break;
        case hx::ETextAnchor::UpperCenter:
        case hx::ETextAnchor::MiddleCenter:
        case hx::ETextAnchor::LowerCenter:
            // Half a share of the curve comes before the first child. With three children, a width
            // of 600, no padding and a step of 200 (cell 150, spacing 50), t is 0.167, 0.5 and
            // 0.833, which is even about the middle.
            a = count == 1 ? 0.5f : 0.5f / static_cast<float>(count);
            break;
        default:
            break;
    }
    return padding.left / width + a + static_cast<float>(index) * (cellSize.x + spacing.x) / width;
}

void BezierGridLayout::PlaceOnCurve() {
    if (controlPoints.size() < 4) return;
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        const float t = CurveTime(i, count);
        hx::RectTransform& child = *children[static_cast<size_t>(i)];
        child.SetLocalPosition(Point(controlPoints, t));
        const hx::Vec3 d = Direction(controlPoints, t);
        // Degrees about z: a curve heading straight up, (0, 1), turns the child by 90. A zero
        // direction leaves it upright.
        child.SetLocalRotation(
            d.x == 0 && d.y == 0 ? 0 : std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f);
    }
}

void BezierGridLayout::CalculateLayoutInputHorizontal() {
    GridLayoutGroup::CalculateLayoutInputHorizontal();
    PlaceOnCurve();
}

void BezierGridLayout::CalculateLayoutInputVertical() {
    GridLayoutGroup::CalculateLayoutInputVertical();
    PlaceOnCurve();
}

void BezierGridLayout::SetLayoutHorizontal() {
    GridLayoutGroup::SetLayoutHorizontal();
    PlaceOnCurve();
}

void BezierGridLayout::SetLayoutVertical() {
    GridLayoutGroup::SetLayoutVertical();
    PlaceOnCurve();
}

void BezierGridLayout::Configure(const hx::RecordReader& values) {
    GridLayoutGroup::Configure(values);
    values.Field("controlPoints", controlPoints);
}

}  // namespace hexpop
