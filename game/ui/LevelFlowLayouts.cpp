/*
 * Builds the play menu, the pause menu and the question asked before leaving a level. Each builder
 * opens a window around the given component, fills its panel and stores the buttons in the
 * component's fields; what a press does is not decided here. The play menu also depends on the
 * engine's templates, from which it takes its boost buttons, so these have to be registered before
 * it is built.
 */
#include "game/ui/LevelFlowLayouts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/play/TargetContainerUI.h"
#include "game/ui/AudioSettingsUI.h"
#include "game/ui/Confirmation.h"
#include "game/ui/CustomButton.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/MenuPause.h"
#include "game/ui/MenuPlay.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
using ui::kInk;

using ui::FitLabel;
using ui::Image;
using ui::Node;
}  // namespace

void BuildMenuPlay(hx::GameObject& go, MenuPlay& menu) {
    ui::Window w = ui::BuildWindow(go, menu, "Level", {900, 1000});
    // The title names the level chosen.
    w.title->gameObject().AddComponent<LevelLabel>()->label = w.title;
    hx::RectTransform* panel = w.panel;
    FitLabel(Node("Caption", panel, kCentre, {0, 270}, {700, 80}), "Pop these to win:", 60, kInk);
    hx::RectTransform* row = ui::Inset("Targets", panel, {0, 90}, {760, 250});
    auto* layout = row->gameObject().AddComponent<hx::HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = hx::ETextAnchor::MiddleCenter;
    // The cards keep their own width and stay together in the middle instead of being spread over
    // the row.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    row->gameObject().AddComponent<TargetContainerUI>();
    // Boosts that can be taken into the level line up here: spent now, each takes effect
    // when the level starts.
    hx::RectTransform* boosts = Node("Boosts", panel, kCentre, {0, -120}, {760, 170});
    auto* boostRow = boosts->gameObject().AddComponent<hx::HorizontalLayoutGroup>();
    boostRow->spacing = 20;
    boostRow->childAlignment = hx::ETextAnchor::MiddleCenter;
    boostRow->childForceExpandWidth = false;
    boostRow->childForceExpandHeight = false;
    auto& templates = hx::Engine::Current().templates();
    // The order of the names is the order of the buttons from left to right.
    for (const char* name : {"Menu Boost Aim", "Menu Boost Multicolor", "Menu Boost Bomb",
                             "Menu Boost ExtraMoves", "Menu Boost ExtraTime"}) {
        // A boost whose template is not registered is left out, and the row closes up around the
        // gap.
        hx::GameObject* button =
            templates.Has(name) ? templates.Instantiate(name, boosts) : nullptr;
        if (!button) continue;
        // The cast is checked because a template's root need not be a RectTransform; such a button
        // keeps its own size. At 120 wide with a spacing of 20, all five take 5 * 120 + 4 * 20 =
        // 680 of the 760 available.
        if (auto* rt = dynamic_cast<hx::RectTransform*>(&button->transform()))
            rt->SetSizeDelta({120, 120});
        // A button without a BoostGUI still appears in the row, but the menu doesn't know about
        // it.
        if (auto* gui = button->GetComponent<BoostGUI>()) menu.boosts.emplace_back(gui);
    }
    menu.playButton = ui::Button(Node("Play", panel, {0.5f, 0}, {0, 190}, {560, 200}),
                                 "button_green", "Play", 96);
}

void BuildMenuPause(hx::GameObject& go, MenuPause& menu) {
    ui::Window w = ui::BuildWindow(go, menu, "Paused", {820, 1080}, false);
    hx::RectTransform* panel = w.panel;
    // Resume is stored as the close button, so going on with the level is the same as closing the
    // popup. The three buttons are 190 high with centres 220 apart, which leaves gaps of 30.
    menu.closeButton = ui::Button(Node("Resume", panel, kCentre, {0, 240}, {580, 190}),
                                  "button_green", "Resume", 84);
    menu.restartButton = ui::Button(Node("Restart", panel, kCentre, {0, 20}, {580, 190}),
                                    "button_blue", "Restart", 84);
    menu.mapButton =
        ui::Button(Node("Map", panel, kCentre, {0, -200}, {580, 190}), "button_yellow", "Map", 84);
    // The music and sound switches, so a level need not be left to turn them off.
    AudioSettingsUI::Build(panel, kCentre, {0, -410});
}

void BuildConfirmation(hx::GameObject& go, Confirmation& question) {
    ui::Window w = ui::BuildWindow(go, question, "Leave level?", {860, 760}, false);
    hx::RectTransform* panel = w.panel;
    FitLabel(Node("Message", panel, kCentre, {0, 100}, {700, 250}),
             "You will lose the life\nyou spent on this level.", 60, kInk, true);
    question.yesButton =
        ui::Button(Node("Yes", panel, {0.5f, 0}, {-180, 180}, {320, 180}), "button_red", "Yes", 84);
    // "No" is stored as the close button: declining just closes the question, and only "Yes" has a
    // field of its own.
    question.closeButton =
        ui::Button(Node("No", panel, {0.5f, 0}, {180, 180}, {320, 180}), "button_green", "No", 84);
}

}  // namespace hexpop
