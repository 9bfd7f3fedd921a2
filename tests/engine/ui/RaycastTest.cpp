/*
 * Checks which object a tap reaches when graphics overlap, and when a click fires at all. Buttons
 * are built with a label on top and a counter that goes up on each click, so most checks are a tap
 * at a known screen point followed by a look at the counters. Siblings created later lie above
 * earlier ones, and the tests use that to cover buttons with panels. Taps are queued and take
 * effect when the engine steps, which TapAt does itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

using hx::Button;
using hx::GameObject;

class RaycastTest : public uitest::UiTest {
protected:
    // The listener keeps the clicks pointer, so the counter must stay alive for as long as the
    // button can be clicked.
    Button* MakeButton(const std::string& name, hx::Transform* parent, hx::Vec2 pos, int* clicks) {
        hx::RectTransform* rt = Node(name, parent, pos, {200, 100});
        rt->gameObject().AddComponent<hx::UiImage>();
        auto* b = rt->gameObject().AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        // A label on top: the tap meets the label and reaches the button above it.
        Node("Label", rt, {0, 0}, {180, 80})->gameObject().AddComponent<hx::Text>()->SetText("OK");
        return b;
    }
};

TEST_F(RaycastTest, TopMostGraphicWinsAcrossSiblingsAndCanvases) {
    int under = 0, over = 0;
    MakeButton("Under", nullptr, {0, 0}, &under);
    MakeButton("Over", nullptr, {50, 0}, &over);
    // The lower button spans x 440 to 640 and the upper one 490 to 690, so 560 is inside both and
    // 460 only inside the lower one.
    auto hits = events->RaycastAll({560, 960});
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hx::EventSystem::PathOf(*hits[0].gameObject), "Canvas/Over/Label");
    TapAt({560, 960});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    TapAt({460, 960});  // only the lower button is there
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order is above, whatever the hierarchy order.
    GameObject* popupCanvas = GameObject::CreateWith<hx::RectTransform>("Popup");
    // This popup button is centred on the same spot as the first one. The sorting order is what
    // decides here, and the counter of the covered button must stay as it was.
    popupCanvas->AddComponent<hx::Canvas>()->sortingOrder = 5;
    int popup = 0;
    MakeButton("Close", &popupCanvas->transform(), {0, 0}, &popup);
    canvas->sortingOrder = 0;
    TapAt({560, 960});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(engine.input().IsPointOverUI({560, 960}));
    EXPECT_FALSE(engine.input().IsPointOverUI({10, 10}));
}

TEST_F(RaycastTest, CanvasGroupThatBlocksRaycastsHidesWhatIsUnder) {
    int under = 0;
    MakeButton("Under", nullptr, {0, 0}, &under);
    hx::RectTransform* panel = Node("Panel", nullptr, {0, 0}, {1080, 1920});
    // Half transparent, yet it still catches taps: what counts is the graphic's rect and its
    // group.
    panel->gameObject().AddComponent<hx::UiImage>()->SetColor({0, 0, 0, 0.5f});
    auto* group = panel->gameObject().AddComponent<hx::CanvasGroup>();
    TapAt({540, 960});
    EXPECT_EQ(under, 0) << "the panel catches the tap";
    group->blocksRaycasts = false;
    TapAt({540, 960});
    EXPECT_EQ(under, 1) << "a group that lets raycasts through uncovers the button";
}

TEST_F(RaycastTest, NonInteractableGroupCatchesTapsButItsButtonsDoNotFire) {
    int under = 0, inside = 0;
    MakeButton("Under", nullptr, {0, 0}, &under);
    hx::RectTransform* panel = Node("Panel", nullptr, {0, 0}, {600, 600});
    // The panel has no graphic of its own, so it is the button inside that stops the tap. The
    // group only decides whether that button may react.
    auto* group = panel->gameObject().AddComponent<hx::CanvasGroup>();
    Button* b = MakeButton("Inside", panel, {0, 0}, &inside);
    group->interactable = false;
    TapAt({540, 960});
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(under, 0) << "the disabled button still covers what is below";
    b->Click();
    EXPECT_EQ(inside, 0) << "Click() checks the groups as a tap does";
    group->interactable = true;
    b->Click();
    EXPECT_EQ(inside, 1);
}

TEST_F(RaycastTest, ProgrammaticClickMatchesTapButInvokeIgnoresChecks) {
    int clicks = 0;
    Button* b = MakeButton("B", nullptr, {0, 0}, &clicks);
    b->SetInteractable(false);
    TapAt({540, 960});
    b->Click();
    EXPECT_EQ(clicks, 0);
    // Calls the listeners directly, past the interactable check that stopped both the tap and
    // Click().
    b->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(true);
    b->gameObject().SetActive(false);
    b->Click();
    EXPECT_EQ(clicks, 1) << "an inactive button does not click";
    b->gameObject().SetActive(true);
    TapAt({540, 960});
    b->Click();
    // One click from Invoke, one from the tap and one from Click().
    EXPECT_EQ(clicks, 3);
}

TEST_F(RaycastTest, ReleaseElsewhereIsNoClick) {
    int clicks = 0;
    MakeButton("B", nullptr, {0, 0}, &clicks);
    engine.input().QueuePointer(hx::EPointerAction::Down, {540, 960});
    engine.input().QueuePointer(hx::EPointerAction::Up, {100, 100});
    // Two steps, because press and release are handled on separate frames.
    engine.Step(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(RaycastTest, MasksClipRaycastsAndNonTargetsAreSkipped) {
    hx::RectTransform* viewport = Node("Viewport", nullptr, {0, 0}, {200, 200});
    viewport->gameObject().AddComponent<hx::RectMask2D>();
    int clicks = 0;
    // The row spans y 985 to 1085 and the viewport ends at 1060. A tap at 1070 is on the button
    // but clipped, while one at 1050 is inside both.
    MakeButton("Row", viewport, {0, 75}, &clicks);  // its top half sticks out of the viewport
    TapAt({540, 960 + 110});
    EXPECT_EQ(clicks, 0) << "outside the mask";
    TapAt({540, 960 + 90});
    EXPECT_EQ(clicks, 1);
    auto* img =
        Node("Deco", nullptr, {0, 0}, {1080, 1920})->gameObject().AddComponent<hx::UiImage>();
    // This image covers the whole screen and was created last, so it would take the tap if it were
    // a target.
    img->raycastTarget = false;
    TapAt({540, 960 + 90});
    EXPECT_EQ(clicks, 2) << "a graphic that is no raycast target lets taps through";
}

TEST_F(RaycastTest, TapByPathReportsWhatIsOnTop) {
    int clicks = 0;
    MakeButton("Play", nullptr, {0, 0}, &clicks);
    // Tap looks up the node by its path, reports what is on top at that place and queues the
    // press. The click itself comes with the steps below. The button's own label lies over it and
    // still counts as reaching the button.
    auto probe = events->Tap("Canvas/Play");
    EXPECT_TRUE(probe.reachesNode) << probe.message;
    engine.Step(2);
    EXPECT_EQ(clicks, 1);
    Node("Fader", nullptr, {0, 0}, {1080, 1920})->gameObject().AddComponent<hx::UiImage>();
    // The fader now lies on top, so the probe names it and the counter does not move.
    probe = events->Tap("Canvas/Play");
    EXPECT_FALSE(probe.reachesNode);
    EXPECT_EQ(probe.message, "Canvas/Play is covered by Canvas/Fader");
    engine.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->Probe("Canvas/Missing").found);
}

}  // namespace
