#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"

namespace hexpop {

// A grid layout whose children then sit along a cubic Bézier curve (a row of rewards on an
// arc), each turned to follow the curve. The curve's four control points are in the
// layout's own space; with fewer than four the grid stays as it is.
class BezierGridLayout : public hx::GridLayoutGroup {
public:
    std::vector<hx::Vec3> controlPoints;

    // The point of the curve at t and the unit direction there (zero where the curve stands
    // still).
    static hx::Vec3 Point(const std::vector<hx::Vec3>& p, float t);
    static hx::Vec3 Direction(const std::vector<hx::Vec3>& p, float t);
    // Where along the curve child i of count sits.
    float CurveTime(int index, int count) const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Configure(const hx::RecordReader& values) override;

private:
    void PlaceOnCurve();
};

}  // namespace hexpop
