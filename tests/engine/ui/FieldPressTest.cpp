#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FieldPress.h"
#include "engine/ui/PressFields.h"
#include "engine/ui/UiImage.h"

namespace {

using hx::Button;
using hx::GameObject;
using hx::Ref;

// A shop tile: a field of a popup that declares a button of its own.
class Tile : public hx::Component, public hx::IPressFields {
public:
    Ref<Button> buyButton;
    void DeclarePressFields(hx::PressFields& fields) override {
        fields.Class("Tile").Field("buyButton", buyButton);
    }
};

class Dialog : public hx::Component, public hx::IPressFields {
public:
    Ref<Button> okButton;
    Ref<Button> closeButton;
    Ref<Button> emptyButton;
    std::vector<Ref<Tile>> tiles;
    Ref<GameObject> pin;  // a scene object, tapped where the camera shows it
    void DeclarePressFields(hx::PressFields& fields) override {
        fields.Class("Dialog")
            .Field("okButton", okButton)
            .Field("closeButton", closeButton)
            .Field("emptyButton", emptyButton)
            .Field("tiles", tiles)
            .Field("pin", pin);
    }
};

// Answers to its base's name as well as its own.
class TimeDialog : public Dialog {
public:
    void DeclarePressFields(hx::PressFields& fields) override {
        Dialog::DeclarePressFields(fields);
        fields.Class("TimeDialog");
    }
};

// Where the last finger went up outside the UI.
class TapCatcher : public hx::Component {
public:
    hx::Vec2 lastUp{-1, -1};
    void Update() override {
        auto& in = hx::Engine::Current().input();
        if (in.GetMouseButtonUp(0)) lastUp = in.mousePosition();
    }
};

class FieldPressTest : public uitest::UiTest {
protected:
    Button* MakeButton(const std::string& name, hx::Transform* parent, hx::Vec2 pos, int* clicks) {
        hx::RectTransform* rt = Node(name, parent, pos, {200, 100});
        rt->gameObject().AddComponent<hx::UiImage>();
        auto* b = rt->gameObject().AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // A full-screen panel with ok and close buttons and two tiles, under the canvas.
    template <class T = Dialog>
    T* MakeDialog(const std::string& name, int* ok, int* close = nullptr) {
        hx::RectTransform* panel = Node(name, nullptr, {0, 0}, {1080, 1920});
        panel->gameObject().AddComponent<hx::UiImage>();
        auto* d = panel->gameObject().AddComponent<T>();
        d->okButton = MakeButton("Ok", panel, {0, -300}, ok);
        d->closeButton = MakeButton("Close", panel, {300, 700}, close ? close : &ignored);
        for (int i = 0; i < 2; ++i) {
            hx::RectTransform* tileNode =
                Node("Tile" + std::to_string(i), panel, {-300.0f + 600 * i, 200}, {300, 300});
            auto* tile = tileNode->gameObject().AddComponent<Tile>();
            tile->buyButton = MakeButton("Buy", tileNode, {0, 0}, &tileClicks[i]);
            d->tiles.push_back(tile);
        }
        return d;
    }
    hx::FieldPressProbe Press(const std::string& text) {
        std::string error;
        auto path = hx::ParseFieldPath(text, &error);
        EXPECT_TRUE(path) << text << ": " << error;
        if (!path) return {};
        auto probe = hx::PressField(*path);
        engine.Step(2);
        return probe;
    }

    int ignored = 0;
    int tileClicks[2] = {0, 0};
};

TEST_F(FieldPressTest, PathsNameAClassThenFieldsWithIndicesForLists) {
    struct Case {
        const char* text;
        const char* parsed;  // as Text() writes it back; empty: rejected
        const char* error;
    };
    for (Case c : {
             Case{"MenuPause.mapButton", "MenuPause.mapButton", ""},
             Case{"MapManager.openedLevels[12]", "MapManager.openedLevels[12]", ""},
             Case{"CoinsShop.packs[0].BuyItemButton", "CoinsShop.packs[0].BuyItemButton", ""},
             Case{"BackButtonMap", "BackButtonMap", ""},
             Case{".mapButton", "", "a press path starts with a class name: Class.field"},
             Case{"MenuPause.", "", "a field name must follow '.'"},
             Case{"MenuPause.map-Button", "", "unexpected '-' in a press path"},
             Case{"Shop.packs[]", "", "an index is a whole number in brackets: packs[0]"},
             Case{"Shop.packs[-1]", "", "an index is a whole number in brackets: packs[0]"},
             Case{"Shop.packs[1", "", "an index is a whole number in brackets: packs[0]"},
             Case{"Shop.packs[0]x", "", "unexpected 'x' in a press path"},
         }) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto path = hx::ParseFieldPath(c.text, &error);
        if (*c.parsed) {
            ASSERT_TRUE(path) << error;
            EXPECT_EQ(path->Text(), c.parsed);
        } else {
            EXPECT_FALSE(path);
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST_F(FieldPressTest, APressTapsTheFieldOfTheTopMostComponentOfTheClassThroughTheEventSystem) {
    int lowerOk = 0, upperOk = 0;
    MakeDialog("Lower", &lowerOk);
    Dialog* upper = MakeDialog<TimeDialog>("Upper", &upperOk);

    auto probe = Press("Dialog.okButton");
    EXPECT_TRUE(probe.ok) << probe.error;
    EXPECT_EQ(probe.target, &upper->okButton->gameObject());
    EXPECT_EQ(upperOk, 1) << "the dialog drawn last is the top-most";
    EXPECT_EQ(lowerOk, 0);
    EXPECT_TRUE(Press("TimeDialog.okButton").ok) << "a subclass answers to its own name too";
    EXPECT_EQ(upperOk, 2);

    // A path goes on through a field that declares fields of its own.
    EXPECT_TRUE(Press("Dialog.tiles[1].buyButton").ok);
    EXPECT_EQ(tileClicks[1], 1);
    EXPECT_EQ(tileClicks[0], 0);
    // A class alone taps the component's own object: here the tile, under its button.
    EXPECT_TRUE(Press("Tile").ok);
    EXPECT_EQ(tileClicks[1], 2);

    // Once the upper dialog is gone, the lower one is the top-most.
    GameObject::Destroy(&upper->gameObject());
    engine.Step(1);
    EXPECT_TRUE(Press("Dialog.okButton").ok);
    EXPECT_EQ(lowerOk, 1);
    EXPECT_FALSE(Press("TimeDialog.okButton").ok);
}

TEST_F(FieldPressTest, APressThatCannotReachItsButtonSaysWhyAndTapsNothing) {
    int ok = 0, close = 0;
    Dialog* d = MakeDialog("Dialog", &ok, &close);
    d->closeButton->SetInteractable(false);
    d->tiles[0]->buyButton->gameObject().SetActive(false);
    // A panel over the ok button only, drawn later.
    hx::RectTransform* cover = Node("Cover", nullptr, {0, -300}, {400, 200});
    cover->gameObject().AddComponent<hx::UiImage>();
    struct Case {
        const char* path;
        std::string error;
    };
    for (const Case& c : {
             Case{"Nope.okButton", "no active Nope (active: Tile, Dialog)"},
             Case{"Dialog.okButon",
                  "Dialog has no field okButon (its fields: okButton, closeButton, emptyButton, "
                  "tiles, pin)"},
             Case{"Dialog.tiles", "Dialog.tiles is a list of 2: name one, Dialog.tiles[0]"},
             Case{"Dialog.tiles[2].buyButton", "Dialog.tiles has 2 elements, no [2]"},
             Case{"Dialog.okButton[0]", "Dialog.okButton is not a list"},
             Case{"Dialog.emptyButton", "Dialog.emptyButton holds nothing"},
             Case{"Dialog.okButton.label", "Dialog.okButton has no fields of its own"},
             Case{"Dialog.tiles[0].buyButton",
                  "Dialog.tiles[0].buyButton (Canvas/Dialog/Tile0/Buy) is not active"},
             Case{"Dialog.closeButton",
                  "Dialog.closeButton (Canvas/Dialog/Close) is not interactable"},
             Case{"Dialog.okButton",
                  "Dialog.okButton (Canvas/Dialog/Ok) is covered by Canvas/Cover"},
         }) {
        SCOPED_TRACE(c.path);
        auto probe = Press(c.path);
        EXPECT_FALSE(probe.ok);
        EXPECT_EQ(probe.error, c.error);
    }
    EXPECT_EQ(ok + close + tileClicks[0] + tileClicks[1], 0) << "no failed press taps";

    // Uncovered, the same press goes through; moved off the screen, it says where it is.
    GameObject::Destroy(&cover->gameObject());
    engine.Step(1);
    EXPECT_TRUE(Press("Dialog.okButton").ok);
    EXPECT_EQ(ok, 1);
    static_cast<hx::RectTransform&>(d->okButton->transform()).SetAnchoredPosition({0, -1200});
    EXPECT_EQ(Press("Dialog.okButton").error,
              "Dialog.okButton (Canvas/Dialog/Ok) is off screen at (540, -240)");
}

// A dialog under another is switched off as a whole (its group takes no taps) while a shade
// lies over it: the error names what a finger would meet.
TEST_F(FieldPressTest, ADialogSwitchedOffUnderAShadeNamesTheShade) {
    int ok = 0;
    Dialog* lower = MakeDialog("Lower", &ok);
    auto* group = lower->gameObject().AddComponent<hx::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    Node("Shade", nullptr, {0, 0}, {1080, 1920})->gameObject().AddComponent<hx::UiImage>();

    EXPECT_EQ(Press("Dialog.okButton").error,
              "Dialog.okButton (Canvas/Lower/Ok) is not interactable; a tap there meets "
              "Canvas/Shade");
    EXPECT_EQ(ok, 0);
}

TEST_F(FieldPressTest, ASceneObjectFieldIsTappedWhereTheCameraShowsItUnlessUiCoversIt) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<hx::Camera>();
    auto* catcher = GameObject::Create("Catcher")->AddComponent<TapCatcher>();
    // A dialog that covers only the top of the screen, and a pin in the world below it.
    hx::RectTransform* panel = Node("Dialog", nullptr, {0, 700}, {1080, 400});
    panel->gameObject().AddComponent<hx::UiImage>();
    auto* d = panel->gameObject().AddComponent<Dialog>();
    GameObject* pin = GameObject::Create("Level_3");
    pin->transform().SetPosition({1, -2, 0});
    d->pin = pin;

    // Orthographic size 5 over 1920 pixels: 192 pixels a unit, the origin at the centre.
    auto probe = Press("Dialog.pin");
    EXPECT_TRUE(probe.ok) << probe.error;
    EXPECT_FLOAT_EQ(catcher->lastUp.x, 540 + 192);
    EXPECT_FLOAT_EQ(catcher->lastUp.y, 960 - 2 * 192);

    pin->transform().SetPosition({0, 4, 0});
    catcher->lastUp = {-1, -1};
    probe = Press("Dialog.pin");
    EXPECT_EQ(probe.error, "Dialog.pin (Level_3) is covered by Canvas/Dialog");
    EXPECT_FLOAT_EQ(catcher->lastUp.x, -1) << "nothing was tapped";
}

}  // namespace
