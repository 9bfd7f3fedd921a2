/*
 * Operates UI controls through simulated pointer input and checks their state, their layout and
 * the callbacks they fire. Nodes are built in code or from a recipe, and then drags and taps are
 * given in screen coordinates, with y pointing up and the centre at (540, 960). Pointer events are
 * queued on the engine's input and take effect when it steps, so checks come after the steps.
 * Positions and expected values follow from the node sizes given in each test.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"

namespace {

using hx::Vec2;

// Adds a ready-made scroll view and a drag gesture to the shared UI fixture.
class ControlsTest : public uitest::UiTest {
protected:
    // A 400 × 400 viewport at the screen's centre with 400 × 1200 content, top-aligned.
    hx::ScrollRect* MakeScrollView(hx::ScrollRect::EMovementType type) {
        hx::RectTransform* view = Node("Scroll", nullptr, {0, 0}, {400, 400});
        view->gameObject().AddComponent<hx::UiImage>();
        view->gameObject().AddComponent<hx::RectMask2D>();
        content = Node("Content", view, {0, 0}, {400, 1200});
        // Both anchors lie on the viewport's top edge and span its width, so the content hangs
        // from the top.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // Once the anchors are stretched, the width is an addition to the parent's: 400 + 0. The
        // height is absolute, since both anchors share one y. That is why the size is set again
        // after the anchors.
        content->SetSizeDelta({0, 1200});
        // With the pivot on the top edge, y equals the amount of content hidden above: 0 at the
        // top and 1200 - 400 = 800 at the bottom.
        content->SetAnchoredPosition({0, 0});
        auto* s = view->gameObject().AddComponent<hx::ScrollRect>();
        s->SetContent(content);
        s->SetViewport(view);
        s->horizontal = false;
        s->movementType = type;
        return s;
    }
    // Each event gets a frame of its own, so the controls see a press, a series of moves and a
    // release. The last move lands on the end point before the release.
    void Drag(Vec2 from, Vec2 to, int steps) {
        auto& in = engine.input();
        in.QueuePointer(hx::EPointerAction::Down, from);
        engine.Step(1);
        for (int i = 1; i <= steps; ++i) {
            in.QueuePointer(hx::EPointerAction::Move,
                            Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            engine.Step(1);
        }
        in.QueuePointer(hx::EPointerAction::Up, to);
        engine.Step(1);
    }
    // Set by MakeScrollView and null until then.
    hx::RectTransform* content = nullptr;
};

TEST_F(ControlsTest, ClampedScrollViewStopsAtTheContentsEnds) {
    hx::ScrollRect* s = MakeScrollView(hx::ScrollRect::EMovementType::Clamped);
    // Without inertia the content stops with the finger, which makes the distances below exact.
    s->inertia = false;
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1) << "starts at the top";
    // The viewport covers y from 760 to 1160, so this drag begins inside it, as do the others in
    // this test.
    Drag({540, 900}, {540, 700}, 4);  // pulling down at the top does nothing
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    Drag({540, 900}, {540, 1100}, 4);  // up by 200
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.5f);
    Drag({540, 770}, {540, 1150}, 4);
    // The drags add up: 200 + 380 = 580.
    EXPECT_NEAR(content->anchoredPosition().y, 580, 0.5f);
    // 580 + 380 = 960 is beyond the limit, so the position is held at 800.
    Drag({540, 770}, {540, 1150}, 4);  // would pass the bottom: 800 is hidden
    engine.Step(60);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 0.5f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-3f);
    s->SetVerticalNormalizedPosition(0.5f);
    // The normalized position is 1 at the top and 0 at the bottom, so 0.5 leaves half of the
    // hidden 800 above.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 0.5f);
}

TEST_F(ControlsTest, ElasticScrollViewStretchesThenSpringsBack) {
    hx::ScrollRect* s = MakeScrollView(hx::ScrollRect::EMovementType::Elastic);
    s->inertia = false;
    auto& in = engine.input();
    // The events are queued by hand instead of through Drag, because the stretch must be read
    // while the finger is still down.
    in.QueuePointer(hx::EPointerAction::Down, {540, 900});
    engine.Step(1);
    in.QueuePointer(hx::EPointerAction::Move, {540, 700});
    engine.Step(1);
    float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0) << "pulled past the top";
    EXPECT_GT(stretched, -200) << "less than the finger moved (rubber band)";
    in.QueuePointer(hx::EPointerAction::Up, {540, 700});
    // The release starts the return, and 120 frames give it time to settle to within one unit.
    engine.Step(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1);
}

TEST_F(ControlsTest, DraggingAScrollViewFromAButtonIsNoClick) {
    MakeScrollView(hx::ScrollRect::EMovementType::Clamped);
    // The row is a child of the content, so it travels with the scroll while the finger is on it.
    hx::RectTransform* row = Node("Row", content, {0, -100}, {300, 100});
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->gameObject().AddComponent<hx::UiImage>();
    int clicks = 0;
    row->gameObject().AddComponent<hx::Button>()->onClick.AddListener([&] { ++clicks; });
    // Taken before the drag, since the row's position changes with it.
    Vec2 centre = row->WorldRect().center();
    Drag(centre, centre + Vec2{0, 60}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 50);
    // The row has moved, so its centre is read again. This tap shows that the button does work
    // when it is not dragged.
    TapAt(row->WorldRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* group =
        Node("Group", nullptr, {0, 0}, {10, 10})->gameObject().AddComponent<hx::ToggleGroup>();
    std::vector<hx::Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The toggles stand at x = -300, 0 and 300 from the centre, so the third one is at screen
        // x = 840.
        hx::RectTransform* rt =
            Node("T" + std::to_string(i), nullptr, {-300.0f + 300 * i, 0}, {100, 100});
        rt->gameObject().AddComponent<hx::UiImage>();
        auto* t = rt->gameObject().AddComponent<hx::Toggle>();
        // The initial state is set before the group and the listener are attached, so it adds
        // nothing to the change counts.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because it changes with the loop, and the counters by
        // reference so that the test sees them.
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    TapAt({540 + 300, 960});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The tapped toggle and the one it replaced each changed once; the middle one was not
    // notified.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    TapAt({540 + 300, 960});
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    TapAt({540 + 300, 960});
    EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsTheFinger) {
    hx::RectTransform* rt = Node("Slider", nullptr, {0, 0}, {400, 40});
    rt->gameObject().AddComponent<hx::UiImage>();
    hx::RectTransform* area = Node("Fill Area", rt, {0, 0}, {0, 0});
    // Stretched over the slider with no extra size, the area is 400 wide.
    area->SetAnchors({0, 0}, {1, 1});
    hx::RectTransform* fill = Node("Fill", area, {0, 0}, {0, 0});
    auto* slider = rt->gameObject().AddComponent<hx::Slider>();
    slider->SetFillRect(fill);
    // The maximum is raised first because SetValue clamps to the range in force.
    slider->SetMaxValue(1000);
    slider->SetValue(2000);
    EXPECT_FLOAT_EQ(slider->value(), 1000);
    slider->SetWholeNumbers(true);
    slider->SetValue(249.6f);
    EXPECT_FLOAT_EQ(slider->value(), 250);
    // The fill's right anchor is the value's share of the range, 250 / 1000, which on the 400 wide
    // area gives 100.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->WorldRect().width, 100);
    float last = -1;
    slider->onValueChanged.AddListener([&](float v) { last = v; });
    // The slider spans x from 340 to 740, so a tap at 640 is 300 / 400 along, which is 750.
    TapAt({540 + 100, 960});  // three quarters along
    EXPECT_FLOAT_EQ(last, 750);
    slider->SetInteractable(false);
    // If the slider still reacted, this tap would set 250.
    TapAt({540 - 100, 960});
    EXPECT_FLOAT_EQ(slider->value(), 750);
}

TEST_F(ControlsTest, RecipesBuildConfiguredUi) {
    // The UI components are registered before the recipe that uses them is instantiated.
    hx::RegisterUiComponents(engine.templates());
    engine.templates().SetFolder(std::string(HEXPOP_SOURCE_DIR) + "/tests/engine/ui/fixtures");
    hx::GameObject* popup = engine.templates().Instantiate("TestPopup", &canvasObject->transform());
    ASSERT_NE(popup, nullptr);
    auto* rt = static_cast<hx::RectTransform*>(&popup->transform());
    EXPECT_FLOAT_EQ(rt->rect().width, 1080) << "stretched over the canvas";
    EXPECT_FLOAT_EQ(popup->GetComponent<hx::CanvasGroup>()->alpha, 0.5f);
    hx::Transform* ok = popup->transform().Find("Ok");
    ASSERT_NE(ok, nullptr);
    hx::UiRect okRect = static_cast<hx::RectTransform*>(ok)->WorldRect();
    EXPECT_FLOAT_EQ(okRect.yMin(), 100);
    EXPECT_FLOAT_EQ(okRect.width, 300);
    auto* field = popup->transform().Find("Amount")->gameObject().GetComponent<hx::InputField>();
    ASSERT_NE(field, nullptr);
    field->Type("12a345");
    // The letter is dropped and the text ends after three characters, so 4 and 5 do not fit.
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(field->textComponent()->text(), "123") << "the default child Text shows it";
    int clicks = 0;
    ok->gameObject().GetComponent<hx::Button>()->onClick.AddListener([&] { ++clicks; });
    // This taps by hierarchy path instead of by position, and the returned probe tells whether the
    // tap would reach that node.
    auto probe = events->Tap("Canvas/TestPopup/Ok");
    EXPECT_TRUE(probe.reachesNode) << probe.message;
    // The click is counted after these frames, which let the tap be processed.
    engine.Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
