/*
 * Checks where layout groups put their children and how a fitter resizes the node that holds them.
 * Each test builds a small tree, sets the public fields of the layout components, runs the canvas
 * layout and compares the resulting rects with sums worked out by hand. The grid test changes one
 * component step by step, so each block inherits the settings of the blocks before it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace {

using hx::GridLayoutGroup;
using hx::Vec2;

class LayoutTest : public uitest::UiTest {
protected:
    // Centres of the children relative to the grid's top-left corner, y down.
    std::vector<Vec2> Cells(hx::RectTransform* grid) {
        // Layout has to run before the rects are read, so that they reflect fields a test has just
        // changed.
        canvas->UpdateLayout();
        // Corner 1 is the top-left one, as the corners start at the bottom-left.
        auto top = grid->GetWorldCorners()[1];
        std::vector<Vec2> out;
        for (hx::Transform* c : grid->children()) {
            auto r = static_cast<hx::RectTransform*>(c)->WorldRect();
            // World y points up, so it is subtracted from the top edge to give a distance
            // downwards.
            out.push_back({r.center().x - top.x, top.y - r.center().y});
        }
        return out;
    }
};

TEST_F(LayoutTest, GridPlacesCellsByCornerAxisConstraintAndAlignment) {
    hx::RectTransform* grid = Node("Grid", nullptr, {0, 0}, {350, 400});
    for (int i = 0; i < 5; ++i) Node("Cell" + std::to_string(i), grid, {0, 0}, {10, 10});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->padding = {5, 0, 7, 0};
    // Flexible: (350 - 5 + 10) / 110 → 3 columns.
    auto cells = Cells(grid);
    // The first centre is the left padding plus half a cell, 5 + 50 = 55, and the top padding plus
    // half a cell, 7 + 25 = 32. Columns are 100 + 10 apart, so the third is at 275. Rows are 50 +
    // 20 apart, so the second is at 102.
    EXPECT_EQ(cells[0], (Vec2{55, 32}));
    EXPECT_EQ(cells[2], (Vec2{275, 32}));
    EXPECT_EQ(cells[3], (Vec2{55, 102}));
    EXPECT_EQ(static_cast<hx::RectTransform*>(grid->GetChild(0))->rect().size(), (Vec2{100, 50}));

    g->startCorner = GridLayoutGroup::ECorner::UpperRight;
    cells = Cells(grid);
    // Columns now fill from the right, so the first child takes the place the third one had, and
    // child 3 starts the second row below it.
    EXPECT_EQ(cells[0], (Vec2{275, 32}));
    EXPECT_EQ(cells[3], (Vec2{275, 102}))
        << "the last row is not shifted: the block keeps 3 columns";

    g->startCorner = GridLayoutGroup::ECorner::UpperLeft;
    g->startAxis = GridLayoutGroup::EAxis::Vertical;
    g->constraint = GridLayoutGroup::EConstraint::FixedRowCount;
    g->constraintCount = 2;
    // With two rows and a vertical start axis, children go down before they go right: 0 and 1 fill
    // the first column, 2 and 3 the second, and 4 starts the third.
    cells = Cells(grid);
    EXPECT_EQ(cells[1], (Vec2{55, 102}));
    EXPECT_EQ(cells[2], (Vec2{165, 32}));
    EXPECT_EQ(cells[4], (Vec2{275, 32}));

    g->startAxis = GridLayoutGroup::EAxis::Horizontal;
    g->constraint = GridLayoutGroup::EConstraint::FixedColumnCount;
    g->constraintCount = 2;
    g->padding = {};
    g->childAlignment = hx::ETextAnchor::MiddleCenter;
    cells = Cells(grid);
    // Block 210 × 190 centred in 350 × 400.
    EXPECT_EQ(cells[0], (Vec2{70 + 50, 105 + 25}));
    EXPECT_EQ(cells[4], (Vec2{70 + 50, 105 + 140 + 25}));

    // The block is now 2 × 50 + 20 = 120 high, so its top margin is (400 - 120) / 2 = 140. Child 2
    // moves up to the second cell of the first row.
    grid->GetChild(1)->gameObject().SetActive(false);
    cells = Cells(grid);
    // Four cells: two rows, centred again.
    EXPECT_EQ(cells[2], (Vec2{70 + 160, 140 + 25})) << "inactive children take no cell";
}

TEST_F(LayoutTest, VerticalGroupStacksAndFitterGrowsTheContent) {
    hx::RectTransform* content = Node("Content", nullptr, {0, 0}, {300, 10});
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    content->SetPivot({0.5f, 1});
    auto* v = content->gameObject().AddComponent<hx::VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {0, 0, 5, 5};
    // Without forced expansion the rows keep their own sizes, which the sums below rely on.
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    auto* fit = content->gameObject().AddComponent<hx::ContentSizeFitter>();
    fit->verticalFit = hx::ContentSizeFitter::EFitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        Node("Row" + std::to_string(i), content, {0, 0}, {200, 40 + 10.0f * i});
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(content->rect().height, 5 + 40 + 10 + 50 + 10 + 60 + 5);
    float top = content->WorldRect().yMax();
    auto row = [&](int i) {
        return static_cast<hx::RectTransform*>(content->GetChild(i))->WorldRect();
    };
    // Each row starts below the one before it plus the spacing: 5, then 5 + 40 + 10 = 55, then 55
    // + 50 + 10 = 115.
    EXPECT_FLOAT_EQ(row(0).yMax(), top - 5);
    EXPECT_FLOAT_EQ(row(1).yMax(), top - 55);
    EXPECT_FLOAT_EQ(row(2).yMax(), top - 115);
    EXPECT_FLOAT_EQ(row(2).xMin(), content->WorldRect().xMin()) << "upper-left alignment";
}

}  // namespace
