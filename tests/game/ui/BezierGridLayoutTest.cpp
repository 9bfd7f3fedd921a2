/*
 * Tests a grid layout that places its children along a cubic Bezier curve and turns them to follow
 * it. The static Point and Direction functions are checked first on known curves; the layout's
 * results are then compared with those same functions. CurveTime links the two, turning a child's
 * index, the cell size, the spacing and the alignment into a position t on the curve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BezierGridLayout.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using hexpop::BezierGridLayout;

TEST(BezierGridLayout, TheCurveRunsFromTheFirstToTheLastPointAndGivesItsDirection) {
    const std::vector<hx::Vec3> line = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}};
    const std::vector<hx::Vec3> arc = {{0, 0, 0}, {0, 100, 0}, {300, 100, 0}, {300, 0, 0}};
    const std::vector<hx::Vec3> still = {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}};
    struct Case {
        const std::vector<hx::Vec3>* points;
        float t;
        hx::Vec3 at, direction;
    } cases[] = {
        {&line, 0, {0, 0, 0}, {1, 0, 0}},
        {&line, 0.5f, {150, 0, 0}, {1, 0, 0}},
        {&line, 1, {300, 0, 0}, {1, 0, 0}},
        {&arc, 0, {0, 0, 0}, {0, 1, 0}},        // leaves straight up
        {&arc, 0.5f, {150, 75, 0}, {1, 0, 0}},  // level at the top
        {&still, 0.3f, {5, 5, 0}, {0, 0, 0}},   // no direction where it stands still
    };
    for (const Case& c : cases) {
        const hx::Vec3 p = BezierGridLayout::Point(*c.points, c.t);
        const hx::Vec3 d = BezierGridLayout::Direction(*c.points, c.t);
        EXPECT_NEAR(p.x, c.at.x, 0.01f) << c.t;
        EXPECT_NEAR(p.y, c.at.y, 0.01f) << c.t;
        // Looking ahead bends the result slightly: at the arc's start the step goes about 0.09
        // right and 2.97 up, an x of 0.03 instead of 0.
        EXPECT_NEAR(d.x, c.direction.x, 0.05f) << c.t;  // a step of 0.01 ahead
        EXPECT_NEAR(d.y, c.direction.y, 0.05f) << c.t;
    }
}

class BezierLayoutTest : public screentest::ScreenTest {
protected:
    BezierGridLayout* Row(int children, hx::ETextAnchor alignment) {
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>("Row", &canvasObject->transform());
        auto* rect = static_cast<hx::RectTransform*>(&go->transform());
        rect->SetSizeDelta({1000, 200});
        auto* layout = go->AddComponent<BezierGridLayout>();
        layout->cellSize = {100, 100};
        layout->spacing = {100, 0};
        layout->childAlignment = alignment;
        for (int i = 0; i < children; ++i)
            hx::GameObject::CreateWith<hx::RectTransform>("Item" + std::to_string(i), rect);
        return layout;
    }
    // Children come in the order they were created; i must be below the number given to Row.
    hx::Transform& Child(BezierGridLayout* layout, int i) {
        return *layout->transform().children()[static_cast<size_t>(i)];
    }
};

TEST_F(BezierLayoutTest, ChildrenSitAlongTheCurveTurnedWithIt) {
    BezierGridLayout* layout = Row(3, hx::ETextAnchor::UpperLeft);
    layout->controlPoints = {{0, 0, 0}, {0, 400, 0}, {1000, 400, 0}, {1000, 0, 0}};
    // Lays the row out at once, without an engine step, so the control points must be set before
    // it.
    hx::Canvas::ForceUpdateCanvases();
    // Left aligned: t = 0, 0.2, 0.4 (a cell and a gap are a fifth of the width).
    for (int i = 0; i < 3; ++i) {
        const float t = 0.2f * static_cast<float>(i);
        const hx::Vec3 want = BezierGridLayout::Point(layout->controlPoints, t);
        const hx::Vec3 dir = BezierGridLayout::Direction(layout->controlPoints, t);
        EXPECT_NEAR(Child(layout, i).localPosition().x, want.x, 0.01f) << i;
        EXPECT_NEAR(Child(layout, i).localPosition().y, want.y, 0.01f) << i;
        // The rotation is in degrees, while atan2 gives radians.
        EXPECT_NEAR(Child(layout, i).localRotation(), std::atan2(dir.y, dir.x) * 180 / 3.14159265f,
                    0.01f)
            << i;
    }
    // Not exactly 90: the step ahead moves about 0.3 right and 11.9 up, which is some 88.6
    // degrees.
    EXPECT_NEAR(Child(layout, 0).localRotation(), 90, 2) << "the curve leaves upwards";
}

// Only the horizontal part of the alignment matters here: left starts at 0 and right at 1, while a
// centred start depends on the number of children.
TEST_F(BezierLayoutTest, TheAlignmentShiftsWhereTheRowStartsOnTheCurve) {
    struct Case {
        hx::ETextAnchor alignment;
        int children;
        float first;
    } cases[] = {
        {hx::ETextAnchor::MiddleLeft, 3, 0},
        {hx::ETextAnchor::UpperCenter, 1, 0.5f},
        {hx::ETextAnchor::MiddleCenter, 4, 0.125f},
        {hx::ETextAnchor::LowerRight, 2, 1},
    };
    for (const Case& c : cases) {
        BezierGridLayout* layout = Row(c.children, c.alignment);
        EXPECT_FLOAT_EQ(layout->CurveTime(0, c.children), c.first);
        // The step of (100 + 100) / 1000 = 0.2 is the same for each alignment. It is not clamped,
        // so the second child of the right aligned row gets 1.2.
        EXPECT_FLOAT_EQ(layout->CurveTime(1, c.children), c.first + 0.2f);
        hx::GameObject::Destroy(&layout->gameObject());
        engine.Step(1);
    }
}

TEST_F(BezierLayoutTest, WithFewerThanFourPointsTheGridStaysAGrid) {
    BezierGridLayout* layout = Row(2, hx::ETextAnchor::UpperLeft);
    layout->controlPoints = {{0, 0, 0}, {0, 400, 0}, {1000, 400, 0}};
    hx::Canvas::ForceUpdateCanvases();
    // A cubic curve needs four points. With three, neighbours are a cell plus a gap apart, 100 +
    // 100, and are not turned.
    EXPECT_FLOAT_EQ(Child(layout, 1).localPosition().x - Child(layout, 0).localPosition().x, 200);
    EXPECT_FLOAT_EQ(Child(layout, 0).localRotation(), 0);
}

}  // namespace
