#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace hx {

// Children in a grid of equal cells (Unity's algorithm: cells per row from the rect's width,
// or a fixed column or row count; filled from a start corner along a start axis; the block
// aligned by childAlignment).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class ECorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class EAxis { Horizontal, Vertical };
    enum class EConstraint { Flexible, FixedColumnCount, FixedRowCount };

    // Recipe keys (besides the layout group's): "cellSize", "spacing", "startCorner",
    // "startAxis", "constraint", "constraintCount".
    void Configure(const RecordReader& values) override;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    ECorner startCorner = ECorner::UpperLeft;
    EAxis startAxis = EAxis::Horizontal;
    EConstraint constraint = EConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    void SetCellsAlongAxis(int axis);
};

}  // namespace hx
