/*
 * Sizes and places children as equal cells in rows or columns. The two Calculate methods report
 * how much room the grid wants, and SetCellsAlongAxis then applies it: its horizontal pass sets
 * cell sizes and its vertical pass places the cells on both axes. The order matters, since a
 * flexible grid derives its row count from the width its rect has by then.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/core/RecordReader.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::GridLayoutGroup::ECorner, {hx::GridLayoutGroup::ECorner::UpperLeft, "UpperLeft"},
              {hx::GridLayoutGroup::ECorner::UpperRight, "UpperRight"},
              {hx::GridLayoutGroup::ECorner::LowerLeft, "LowerLeft"},
              {hx::GridLayoutGroup::ECorner::LowerRight, "LowerRight"});
HX_ENUM_NAMES(hx::GridLayoutGroup::EAxis, {hx::GridLayoutGroup::EAxis::Horizontal, "Horizontal"},
              {hx::GridLayoutGroup::EAxis::Vertical, "Vertical"});
HX_ENUM_NAMES(hx::GridLayoutGroup::EConstraint,
              {hx::GridLayoutGroup::EConstraint::Flexible, "Flexible"},
              {hx::GridLayoutGroup::EConstraint::FixedColumnCount, "FixedColumnCount"},
              {hx::GridLayoutGroup::EConstraint::FixedRowCount, "FixedRowCount"});

namespace hx {

void GridLayoutGroup::Configure(const RecordReader& values) {
    LayoutGroup::Configure(values);
    values.Field("cellSize", cellSize);
    values.Field("spacing", spacing);
    values.Field("startCorner", startCorner);
    values.Field("startAxis", startAxis);
    values.Field("constraint", constraint);
    values.Field("constraintCount", constraintCount);
    // The count is used as a divisor below, so it must be at least 1.
    if (constraintCount < 1) constraintCount = 1;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == EConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == EConstraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = (n + constraintCount - 1) / constraintCount;
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square block: 10 children
        // have a root of 3.16, so it asks for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Every column is counted with a gap after it, then the last gap is taken off: 3 columns of
    // 100 with spacing 10 come to 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(
        padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == EConstraint::FixedColumnCount) {
        minRows = (n + constraintCount - 1) / constraintCount;
    } else if (constraint == EConstraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        // One spacing is added to the width because the last cell needs no gap after it. Width 320
        // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns, so 7 children
        // take 3 rows. The 0.001 keeps float error from losing a column that fits exactly.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = (n + cellCountX - 1) / cellCountX;
    }
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    int n = static_cast<int>(rectChildren_.size());
    if (n == 0) return;
    if (axis == 0) {
        // Cells have a fixed size: set it first; the vertical pass places them.
        for (RectTransform* c : rectChildren_) {
            // Anchoring both corners to the same point makes sizeDelta the cell's actual size. The
            // setters are called just for values that differ.
            if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1})
                c->SetAnchors({0, 1}, {0, 1});
            if (c->sizeDelta() != cellSize) c->SetSizeDelta(cellSize);
        }
        return;
    }
    float width = rt->rect().width, height = rt->rect().height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == EConstraint::FixedColumnCount) {
        cellCountX = constraintCount;
        // Rounded up as well: 7 children in 3 columns give 2 full rows and 1 for the rest. With no
        // more children than columns, the count stays at 1.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == EConstraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (height - padding.vertical() + spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
    }
    // Relies on the order of ECorner: the remainder picks right over left, the quotient lower over
    // upper. LowerLeft is 2, giving 0 and 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == EAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells in use rather than those that would fit, so that a short line is
        // aligned by its real width: 2 children where 5 fit give 2.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    // Size of the block without padding, with one gap fewer than cells: 3 cells of 100 with
    // spacing 10 take 320.
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                  actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // Child 5 with 3 cells per line lands at column 2, row 1 when filling along rows, and at
    // column 1, row 2 when filling along columns.
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == EAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the block for a right-hand start: with 3 columns, 0 becomes 2
        // and 2 becomes 0. Rows are mirrored likewise for a lower start.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // One step is a cell plus its gap, so column 2 starts 220 past the block's edge with cells
        // of 100 and spacing 10.
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px,
                          cellSize.x);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py,
                          cellSize.y);
    }
}

}  // namespace hx
