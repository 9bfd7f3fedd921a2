#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using hx::DrawCommand;
using hx::DrawList;
using hx::GameObject;

DrawCommand Cmd(int layer, int order, int tag, uint32_t group = 0, int innerLayer = 0,
                int innerOrder = 0) {
    DrawCommand c;
    c.layer = layer;
    c.order = order;
    c.texture = tag;  // the tag tells commands apart after sorting
    c.group = group;
    c.innerLayer = innerLayer;
    c.innerOrder = innerOrder;
    return c;
}

std::vector<int> Tags(const DrawList& list) {
    std::vector<int> out;
    for (auto& c : list.commands()) out.push_back(c.texture);
    return out;
}

TEST(DrawListSort, OrdersByLayerThenOrderThenSubmission) {
    DrawList list;
    list.Add(Cmd(1, 0, 1));
    list.Add(Cmd(0, 5, 2));
    list.Add(Cmd(0, -3, 3));
    list.Add(Cmd(1, 0, 4));  // ties with 1: stays after it
    list.Add(Cmd(0, 5, 5));  // ties with 2
    list.Add(Cmd(2, -100, 6));
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<int>{3, 2, 5, 1, 4, 6}));
}

TEST(DrawListSort, ScreenSpaceDrawsAfterAllWorldLayers) {
    DrawList list;
    DrawCommand ui = Cmd(0, 0, 1);
    ui.space = hx::EDrawSpace::Screen;
    list.Add(ui);
    list.Add(Cmd(5, 99, 2));
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<int>{2, 1}));
}

// From the overlay layer up, sprites and UI sort together: a sprite lifted there draws over
// the UI of lower layers and over a screen-wide shade of a lower order on its own layer,
// under the overlay UI of a higher order. Below it nothing changes.
TEST(DrawListSort, OnTheOverlayLayersSpritesAndUiSortTogetherByLayerAndOrder) {
    auto screen = [](int layer, int order, int tag) {
        DrawCommand c = Cmd(layer, order, tag);
        c.space = hx::EDrawSpace::Screen;
        return c;
    };
    DrawList list;
    list.Add(screen(5, 10, 1));    // the message over the darkening
    list.Add(Cmd(5, 0, 2));        // a lifted ball
    list.Add(screen(5, -100, 3));  // the darkening
    list.Add(screen(4, 100, 4));   // a popup
    list.Add(Cmd(1, 0, 5));        // a ball left under the darkening
    list.Add(screen(0, 10, 6));    // the head-up display
    list.Add(screen(5, 0, 7));     // the lifted target display: after the ball of its order
    list.Add(Cmd(6, -500, 8));     // a higher overlay layer comes after, whatever its order
    list.Sort(5);
    EXPECT_EQ(Tags(list), (std::vector<int>{5, 6, 4, 3, 2, 7, 1, 8}));
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<int>{5, 2, 8, 6, 4, 3, 7, 1})) << "no overlay layer";
}

TEST(DrawListSort, GroupSortsAsOneUnitAndByInnerKeysInside) {
    DrawList list;
    // Group 7 sits at layer 1 order 0; its members sort by their own keys inside it and no
    // outside command of the same key interleaves with them.
    list.Add(Cmd(1, 0, 1, 7, /*innerLayer*/ 3, 0));
    list.Add(Cmd(1, 0, 2));  // outside, submitted between group members
    list.Add(Cmd(1, 0, 3, 7, 0, 5));
    list.Add(Cmd(1, 0, 4, 7, 0, -5));
    list.Add(Cmd(0, 9, 5));           // a lower layer still goes first
    list.Add(Cmd(1, 0, 6, 8, 0, 0));  // another group with the same key comes after
    list.Add(Cmd(1, 0, 7, 7, 0, 5));  // ties inside the group keep submission order
    list.Sort();
    EXPECT_EQ(Tags(list), (std::vector<int>{5, 4, 3, 7, 1, 2, 6}));
}

class SpriteSortTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        graphics = &engine.AddSubsystem<hx::Graphics>();
        hx::Sprite s;
        s.name = "dot";
        s.w = s.h = 10;
        s.pixelsPerUnit = 10;
        graphics->AddSprite(s);
    }
    hx::SpriteRenderer* Add(const std::string& name, const std::string& layer, int order,
                            hx::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<hx::SpriteRenderer>();
        r->SetSprite("dot");
        r->SetSortingLayer(layer);
        r->SetSortingOrder(order);
        r->SetColor({1, 1, 1, static_cast<float>(names.size() + 1) / 100.0f});
        names.push_back(name);
        return r;
    }
    // Names of the drawn sprites in draw order, recovered from their unique alpha.
    std::vector<std::string> DrawOrder() {
        graphics->Collect();
        std::vector<std::string> out;
        for (auto& c : graphics->drawList().commands())
            out.push_back(names[static_cast<size_t>(c.v[0].color.a * 100.0f + 0.5f) - 1]);
        return out;
    }
    hx::Engine engine;
    hx::Graphics* graphics = nullptr;
    std::vector<std::string> names;
};

TEST_F(SpriteSortTest, SortingLayersDrawInTableOrder) {
    EXPECT_EQ(graphics->sortingLayers().names(),
              (std::vector<std::string>{"Default", "Bubble", "Label", "FX", "UI", "Tutorial"}));
    Add("tutorial", "Tutorial", -50);
    Add("fx", "FX", 0);
    Add("bubbleHigh", "Bubble", 10);
    Add("bubbleLow", "Bubble", -10);
    Add("default", "Default", 1000);
    Add("ui", "UI", 0);
    Add("label", "Label", 0);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"default", "bubbleLow", "bubbleHigh", "label",
                                                     "fx", "ui", "tutorial"}));
}

TEST_F(SpriteSortTest, TheOverlayLayerIsTheTutorialLayerAndCanBeMovedOrLeftOut) {
    hx::SortingLayers layers;
    EXPECT_EQ(layers.overlayFrom(), layers.ValueOf("Tutorial"));
    layers.SetOverlayLayer("UI");
    EXPECT_EQ(layers.overlayFrom(), layers.ValueOf("UI"));
    layers.SetOverlayLayer("NoSuchLayer");
    EXPECT_EQ(layers.overlayFrom(), layers.Count()) << "none: sprites always under the UI";
}

TEST_F(SpriteSortTest, UnknownLayerFallsBackToDefaultWithAWarning) {
    hx::Log::StartCapture();
    auto* r = Add("odd", "NoSuchLayer", 0);
    auto log = hx::Log::StopCapture();
    EXPECT_EQ(r->sortingLayerID(), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("NoSuchLayer"), std::string::npos);
}

TEST_F(SpriteSortTest, SortingGroupLiftsChildrenAsOneUnit) {
    // A ball with a sorting group on "UI" draws above a plain "FX" sprite although its
    // children are on "Default"; inside the group the children keep their own order.
    Add("fx", "FX", 0);
    GameObject* ball = GameObject::Create("ball");
    auto* group = ball->AddComponent<hx::SortingGroup>();
    group->SetSortingLayer("UI");
    Add("ballTop", "Default", 2, &ball->transform());
    Add("ballBase", "Default", 1, &ball->transform());
    Add("ui", "UI", 0);  // same key as the group, submitted later: drawn after the group
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"fx", "ballBase", "ballTop", "ui"}));

    group->SetEnabled(false);  // without the group the children drop back to "Default"
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"ballBase", "ballTop", "fx", "ui"}));
}

TEST_F(SpriteSortTest, DisabledAndDestroyedRenderersStopDrawing) {
    auto* a = Add("a", "Default", 0);
    Add("b", "Default", 0);
    a->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b"}));
    a->SetEnabled(true);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "a"}));
    GameObject::Destroy(&a->gameObject());
    engine.Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b"}));
}

}  // namespace
