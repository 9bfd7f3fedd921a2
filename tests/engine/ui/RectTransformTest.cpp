/*
 * Checks how anchors, pivot, size and anchored position combine into world corners, and how these
 * values react when a parent is resized, a node is moved or its parent is changed. Nearly every
 * test hangs its nodes under a panel centred on the screen, so expected numbers can be worked out
 * from the panel's edges. The last test covers the root canvas and the scale factor that links
 * reference units to screen pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using hx::RectTransform;
using hx::Vec2;

class RectTransformTest : public uitest::UiTest {};

// One row of the table: the inputs for a child of the panel and the bottom-left and top-right
// corners they must give.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 worldMin, worldMax;  // expected corners on a 1080 × 1920 screen
};

TEST_F(RectTransformTest, CornersFollowAnchorsPivotAndSizeAsUnity) {
    // The parent is a 400 × 200 panel centred at (540, 960): it spans (340, 860)–(740, 1060).
    RectTransform* panel = Node("Panel", nullptr, {0, 0}, {400, 200});
    // The size is the anchor span plus sizeDelta. For the margins row that is 400 - 20 = 380 by
    // 200 - 40 = 160, centred in the panel. In the row after it the pivot (1, 0) picks the panel's
    // bottom-right corner (740, 860) as reference. Moved by 10 it becomes (750, 860), and the rect
    // extends 380 to the left and 160 up from there.
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935},
         {590, 985}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {500, 915},
         {600, 965}},
        {"pivot bottom-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {540, 960},
         {640, 1010}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {345, 1005}, {445, 1055}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {350, 880},
         {730, 1040}},
        {"stretched, pivot off centre, moved",
         {0, 0},
         {1, 1},
         {1, 0},
         {10, 0},
         {-20, -40},
         {370, 860},
         {750, 1020}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {340, 1030}, {740, 1060}},
        {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {540, 860}, {740, 1060}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Node(c.what, panel, {0, 0}, {0, 0});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // Index 0 is the bottom-left corner and index 2 the top-right one, so these two fix the
        // whole rect.
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.worldMin.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.worldMin.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.worldMax.x, 1e-3f);
        EXPECT_NEAR(corners[2].y, c.worldMax.y, 1e-3f);
        EXPECT_NEAR(corners[1].y, c.worldMax.y, 1e-3f) << "corners run bottom-left, top-left, ...";
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsResize) {
    RectTransform* panel = Node("Panel", nullptr, {0, 0}, {400, 200});
    // With stretched anchors a size of -10 means 10 less than the parent: 400 gives 390, and 600
    // gives 590.
    RectTransform* fill = Node("Fill", panel, {0, 0}, {-10, -10});
    fill->SetAnchors({0, 0}, {1, 1});
    EXPECT_FLOAT_EQ(fill->rect().width, 390);
    panel->SetSizeWithCurrentAnchors(RectTransform::EAxis::Horizontal, 600);
    EXPECT_FLOAT_EQ(fill->rect().width, 590);
    EXPECT_EQ(fill->anchoredPosition(), (Vec2{0, 0})) << "a parent's resize keeps anchored values";
    // The panel grows evenly around its centre and now starts at x 240. Half of the 10 units of
    // margin is on each side, which gives 245.
    EXPECT_FLOAT_EQ(fill->WorldRect().xMin(), 245);
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* panel = Node("Panel", nullptr, {0, 0}, {400, 200});
    RectTransform* icon = Node("Icon", panel, {0, 0}, {50, 50});
    // Anchored to the panel's top-left corner, which is at (-200, 100) seen from the panel's
    // centre.
    icon->SetAnchors({0, 1}, {0, 1});
    icon->SetAnchoredPosition({25, -25});
    // A tween moves the local position; the anchored position follows.
    icon->SetLocalPosition({-100, 50, 0});
    EXPECT_NEAR(icon->anchoredPosition().x, 100, 1e-4f);
    EXPECT_NEAR(icon->anchoredPosition().y, -50, 1e-4f);
    // This is the panel's centre in world units, 200 to the right of the anchor.
    icon->SetPosition({540, 960, 0});
    EXPECT_NEAR(icon->anchoredPosition().x, 200, 1e-4f);
}

TEST_F(RectTransformTest, OffsetsAndSizeWithAnchorsAgree) {
    RectTransform* panel = Node("Panel", nullptr, {0, 0}, {400, 200});
    RectTransform* rt = Node("R", panel, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    // The offsets are the distances of the lower-left and upper-right corners from their anchors.
    // That leaves 400 - 10 - 30 = 360 across and 200 - 20 - 40 = 140 in height.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(rt->rect().width, 360);
    EXPECT_FLOAT_EQ(rt->rect().height, 140);
    EXPECT_FLOAT_EQ(rt->WorldRect().xMin(), 350);
    EXPECT_FLOAT_EQ(rt->WorldRect().yMax(), 1020);
    // Counts from the panel's top edge at 1060: 10 down to 1050, then 50 more to 1000.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::EEdge::Top, 10, 50);
    EXPECT_FLOAT_EQ(rt->WorldRect().yMax(), 1050);
    EXPECT_FLOAT_EQ(rt->WorldRect().yMin(), 1000);
}

TEST_F(RectTransformTest, ReparentingWithoutKeepingWorldKeepsAnchoredValues) {
    RectTransform* a = Node("A", nullptr, {-200, 0}, {200, 200});
    RectTransform* b = Node("B", nullptr, {200, 0}, {300, 300});
    RectTransform* child = Node("C", a, {10, 10}, {20, 20});
    // Without keeping the world position, the anchored (10, 10) now counts from the centre of B at
    // x 740, so the node jumps to 750.
    child->SetParent(b, false);
    EXPECT_EQ(child->anchoredPosition(), (Vec2{10, 10}));
    EXPECT_FLOAT_EQ(child->WorldRect().center().x, 540 + 200 + 10);
    // Keeping the world position means that the anchored values have to change instead.
    child->SetParent(a, true);
    EXPECT_FLOAT_EQ(child->WorldRect().center().x, 750) << "world position kept";
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInReferenceUnits) {
    engine.screen().width = 540;
    engine.screen().height = 960;
    // The screen size was changed by hand, so the root rect has to be refreshed before it is read.
    canvas->UpdateRootRect();
    auto* rt = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The rect stays in reference units while the world corners are in pixels: 1080 × 0.5 = 540.
    EXPECT_FLOAT_EQ(rt->rect().width, 1080);
    EXPECT_FLOAT_EQ(rt->rect().height, 1920);
    auto corners = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0);
    EXPECT_FLOAT_EQ(corners[2].x, 540);
    EXPECT_FLOAT_EQ(corners[2].y, 960);
    // Matching height on a wider screen scales by height.
    EXPECT_FLOAT_EQ(hx::CanvasScaler::ScaleFor({2160, 1920}, {1080, 1920}, 1), 1.0f);
    EXPECT_FLOAT_EQ(hx::CanvasScaler::ScaleFor({2160, 1920}, {1080, 1920}, 0), 2.0f);
    // The width ratio is 2 and the height ratio is 1. Halfway between them is their geometric
    // mean, the root of 2, and not the average 1.5.
    EXPECT_NEAR(hx::CanvasScaler::ScaleFor({2160, 1920}, {1080, 1920}, 0.5f), std::sqrt(2.0f),
                1e-5f);
}

}  // namespace
