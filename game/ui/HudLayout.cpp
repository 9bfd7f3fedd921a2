/*
 * Builds the in-level screen in code and wires the finished widgets into the GameUIManager that
 * BuildHud returns. The helpers in the unnamed namespace make one piece each under a given parent;
 * BuildMovesBox and BuildScoreBar also return the component that BuildHud has to store. Target
 * cards and flying stars are not part of that tree: RegisterHudTemplates registers their builders
 * by name, so they can be made on request. The character's motion is plain data, a small state
 * machine whose tracks find their nodes by name and whose parameters are named by
 * CharacterAnimationController.
 */
#include "game/ui/HudLayout.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/play/ObjectSwitcherGameMode.h"
#include "game/play/TargetContainerUI.h"
#include "game/play/TargetObjectUI.h"
#include "game/shooting/Targetable.h"
#include "game/ui/AnimationStateBehaviours.h"
#include "game/ui/CharacterAnimationController.h"
#include "game/ui/CustomButton.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/ScoreBar.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using ui::kCentre;
// Shared by the band and the row inside it, so pieces anchored to the row's middle height are
// centred in the band as well.
constexpr float kTopPanelHeight = 250;
constexpr hx::Color kCaption{1, 0.93f, 0.7f, 1};

using ui::Fill;
using ui::FitLabel;
using ui::Image;
using ui::Node;
using ui::Track;

// One target's card: slot, icon, the count still needed, tick and cross.
void BuildTargetElement(hx::GameObject& go) {
    // The cast depends on RegisterHudTemplates asking for a RectTransform root when it registers
    // this builder; with a plain transform it would be invalid.
    auto* rt = static_cast<hx::RectTransform*>(&go.transform());
    rt->SetSizeDelta({GameUIManager::kTargetWidth, 190});
    hx::RectTransform* body = Fill("Body", rt);
    Image(body, "panel_slot", true);
    auto* ui = go.AddComponent<TargetObjectUI>();
    ui->image = Image(Node("Icon", body, kCentre, {0, 22}, {105, 105}), "ball_grey");
    ui->countUI = ui::Shadowed(
        FitLabel(Node("Count", body, {0.5f, 0}, {0, 36}, {130, 60}), "0", 50, hx::Color::White()),
        {0.25f, 0.15f, 0.08f, 0.9f});
    // Tick and cross take the same rectangle in the lower right corner, so both start hidden and
    // showing both would draw one over the other.
    hx::UiImage* check = Image(Node("Check", body, {1, 0}, {-22, 22}, {64, 64}), "icon_check");
    hx::UiImage* fail = Image(Node("Fail", body, {1, 0}, {-22, 22}, {64, 64}), "icon_close");
    check->gameObject().SetActive(false);
    fail->gameObject().SetActive(false);
    ui->check = &check->gameObject();
    ui->fail = &fail->gameObject();
}

// Above the head-up display, below the popups.
void BuildFlyingStar(hx::GameObject& go) {
    go.AddComponent<Targetable>();
    auto* sprite = go.AddComponent<hx::SpriteRenderer>();
    sprite->SetSprite(std::string("star"));
    sprite->SetSortingLayer("UI");
    // Has to stay above the sortingOrder of 10 that BuildHud gives its canvas, or the star would
    // pass behind the star bar.
    sprite->SetSortingOrder(20);
}

// The character's moves: breathing while it waits (with a hop now and then), a throw, and a
// nervous shake with a drop of sweat while the moves run short.
hx::AnimatorController CharacterAnimations() {
    using P = hx::EAnimatedProperty;
    using E = hx::EEase;
    const hx::Vec3 rest{0, 0, 0}, one{1, 1, 1};
    // Idle, hop and throw each carry this track for their whole length. It holds the sweat drop at
    // alpha 0, so leaving the warning state, which holds it at 1, hides the drop again.
    auto hidden = [](float length) {
        return Track("Worry", P::Alpha, {0, 0, 0}, {0, 0, 0}, 0, length, E::Linear);
    };
    hx::AnimatorState idle;
    idle.name = "idle";
    idle.length = 2.4f;
    idle.loop = true;
    // Breathing makes the body 3% wider and 3% lower, then reverses at 1.2 s. The motion ends at
    // the scale it began with, so the loop has no visible jump.
    idle.motion = {Track("Body", P::Scale, one, {1.03f, 0.97f, 1}, 0, 1.2f, E::InOutSine),
                   Track("Body", P::Scale, {1.03f, 0.97f, 1}, one, 1.2f, 2.4f, E::InOutSine),
                   hidden(2.4f)};
    idle.behaviours = {{"RandomizedState", hx::Json{{"minTime", 2.5}, {"maxTime", 5}}}};
    hx::AnimatorState hop;
    hop.name = "hop";
    hop.length = 0.5f;
    // The body rises 40 units in 0.22 s and takes the remaining 0.28 s to come down and bounce.
    hop.motion = {Track("Body", P::Position, rest, {0, 40, 0}, 0, 0.22f, E::OutQuad),
                  Track("Body", P::Position, {0, 40, 0}, rest, 0.22f, 0.5f, E::OutBounce),
                  hidden(0.5f)};
    hx::AnimatorState toss;
    toss.name = "throw";
    toss.length = 0.35f;
    // The body tips quickly for 0.1 s and swings back over 0.25 s, while the squash starts at once
    // and relaxes over the full length. Rotation and scale both end at rest.
    toss.motion = {Track("Body", P::Rotation, rest, {-14, 0, 0}, 0, 0.1f, E::OutQuad),
                   Track("Body", P::Rotation, {-14, 0, 0}, rest, 0.1f, 0.35f, E::OutBack),
                   Track("Body", P::Scale, {1.1f, 0.9f, 1}, one, 0, 0.35f, E::OutBack),
                   hidden(0.35f)};
    hx::AnimatorState warning;
    warning.name = "warning";
    warning.length = 0.6f;
    warning.loop = true;
    // The outer legs cover 6 units in 0.15 s and the middle one 12 units in 0.3 s, so each
    // averages 40 units per second and the shake keeps an even pace. It starts and ends at rest,
    // which closes the loop.
    warning.motion = {Track("Body", P::Position, rest, {-6, 0, 0}, 0, 0.15f, E::InOutSine),
                      Track("Body", P::Position, {-6, 0, 0}, {6, 0, 0}, 0.15f, 0.45f, E::InOutSine),
                      Track("Body", P::Position, {6, 0, 0}, rest, 0.45f, 0.6f, E::InOutSine),
                      Track("Worry", P::Alpha, {1, 1, 1}, {1, 1, 1}, 0, 0.6f, E::Linear)};

    hx::AnimatorController c;
    c.states = {idle, hop, toss, warning};
    c.defaultState = "idle";
    // The warning is a Bool because it has to outlast a throw or a hop: when either ends, its
    // value decides which state follows. The other two are one-time events and therefore triggers.
    c.parameters = {{CharacterAnimationController::kWarning, hx::EAnimatorParameterType::Bool, 0},
                    {CharacterAnimationController::kThrow, hx::EAnimatorParameterType::Trigger, 0},
                    {"RandomFinished", hx::EAnimatorParameterType::Trigger, 0}};
    auto when = [](const std::string& parameter, hx::EConditionMode mode) {
        hx::AnimatorCondition condition;
        condition.parameter = parameter;
        condition.mode = mode;
        return condition;
    };
    // With exit set, the transition waits for the state's exit time; without it, the transition
    // may happen as soon as its conditions hold.
    auto to = [](std::string from, std::string to, std::vector<hx::AnimatorCondition> conditions,
                 bool exit) {
        hx::AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.hasExitTime = exit;
        return t;
    };
    using M = hx::EConditionMode;
    const std::string warn = CharacterAnimationController::kWarning;
    hx::AnimatorTransition throwAgain =
        to(hx::AnimatorTransition::kAnyState, "throw",
           {when(CharacterAnimationController::kThrow, M::Trigger)}, false);
    // Lets a second throw restart the motion while the first is still within its 0.35 s.
    throwAgain.canTransitionToSelf = true;
    // Throw and hop are left at their exit time, each by a pair of opposite tests on the warning,
    // so one of the two always applies and the character can't get stuck there. Idle and warning
    // loop and have no natural end, so they switch without waiting.
    c.transitions = {
        throwAgain,
        to("throw", "warning", {when(warn, M::If)}, true),
        to("throw", "idle", {when(warn, M::IfNot)}, true),
        to("idle", "warning", {when(warn, M::If)}, false),
        to("idle", "hop", {when("RandomFinished", M::Trigger)}, false),
        to("hop", "warning", {when(warn, M::If)}, true),
        to("hop", "idle", {when(warn, M::IfNot)}, true),
        to("warning", "idle", {when(warn, M::IfNot)}, false),
    };
    return c;
}

// The node names "Body" and "Worry" are the ones the tracks in CharacterAnimations refer to;
// renaming a node here means renaming it there too.
void BuildCharacter(hx::RectTransform* parent) {
    hx::RectTransform* root = Node("Character", parent, {0, 0}, {150, 30}, {240, 280});
    root->SetPivot({0.5f, 0});
    hx::RectTransform* body = Node("Body", root, {0.5f, 0}, {0, 0}, {240, 280});
    // With the pivot at the bottom middle, the breathing squash and the throw's tilt work from the
    // feet, which stay in place.
    body->SetPivot({0.5f, 0});
    Image(body, "character");
    // A child of the body, so the drop follows each hop, tilt and shake without tracks of its own.
    hx::RectTransform* worry = Fill("Worry", body);
    Image(worry, "character_worry");
    worry->gameObject().AddComponent<hx::CanvasGroup>()->alpha = 0;
    ui::AddAnimator(root->gameObject(), CharacterAnimations())
        ->SetUpdateMode(hx::EAnimatorUpdateMode::Normal);
    root->gameObject().AddComponent<CharacterAnimationController>();
}

// The moves (or the clock) in a box whose caption follows the level's mode; the number
// shrinks to stay inside the box.
hx::Text* BuildMovesBox(hx::RectTransform* panel) {
    // Returns the text of the number, which is empty until someone sets it. The caption is handled
    // here and needs nothing from the caller.
    hx::RectTransform* box = Node("Moves", panel, {0, 0.5f}, {285, -5}, {200, 210});
    hx::Text* caption = ui::Shadowed(
        FitLabel(Node("Caption", box, {0.5f, 1}, {0, -35}, {200, 60}), "Moves", 42, kCaption));
    hx::Text* moves =
        ui::Shadowed(FitLabel(Node("Value", box, kCentre, {0, -25}, {200, 120}), "", 92));
    auto* switcher = box->gameObject().AddComponent<ObjectSwitcherGameMode>();
    // The callbacks hold a checked reference rather than the bare pointer, so one that runs after
    // the caption is destroyed does nothing.
    hx::Ref<hx::Text> captionRef(caption);
    // Both callbacks act only on true. A mode being switched off never writes the caption, so the
    // order in which the two are notified does not matter.
    switcher->OnTimeMode.push_back([captionRef](bool on) {
        if (on && captionRef) captionRef->SetText("Time");
    });
    switcher->OnMovesMode.push_back([captionRef](bool on) {
        if (on && captionRef) captionRef->SetText("Moves");
    });
    return moves;
}

// The star bar: track, fill and three star markers along it, the score under it.
ScoreBar* BuildScoreBar(hx::RectTransform* panel) {
    hx::RectTransform* bar = Node("ScoreBar", panel, kCentre, {15, 40}, {290, 44});
    Image(bar, "bar_bg", true);
    hx::RectTransform* fillArea = Node("Fill Area", bar, kCentre, {0, 0}, {290, 44});
    // Stretches the area over the bar in place of the fixed size just given. The size delta of -8
    // then leaves a margin of 4 units on each side, 282 by 36 inside the 290 by 44 bar.
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({-8, -8});
    auto* fillGo = hx::GameObject::CreateWith<hx::RectTransform>("Fill", fillArea);
    auto* fill = static_cast<hx::RectTransform*>(&fillGo->transform());
    // Both anchors sit on the left edge, so the fill starts with no width at full height; the
    // slider widens it as the value grows.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({0, 0});
    Image(fill, "bar_fill", true);
    auto* slider = bar->gameObject().AddComponent<hx::Slider>();
    slider->SetFillRect(fill);
    // The slider only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);
    auto* scoreBar = bar->gameObject().AddComponent<ScoreBar>();
    scoreBar->slider = slider;
    for (int i = 0; i < 3; ++i) {
        // Puts the markers at one third, two thirds and the end of the 290 wide bar. Measured from
        // its centre, i = 0 gives about -48.3, i = 1 about 48.3 and i = 2 exactly 145, the right
        // edge.
        const float x = -145.0f + 290.0f * static_cast<float>(i + 1) / 3.0f;
        hx::RectTransform* marker =
            Node("Star" + std::to_string(i), bar, kCentre, {x, 0}, {80, 80});
        hx::RectTransform* slot = Node("Placeholder", marker, kCentre, {0, 0}, {80, 80});
        Image(slot, "star_empty");
        // Made after the empty slot and at the same place, so the lit star covers it when shown.
        hx::RectTransform* lit = Node("Star", marker, kCentre, {0, 0}, {80, 80});
        Image(lit, "star");
        // The three arrays share one index: entry i of each belongs to the same marker, counted
        // from the left.
        scoreBar->starsContainer[static_cast<size_t>(i)] = marker;
        scoreBar->starPlaceholders[static_cast<size_t>(i)] = slot;
        scoreBar->stars[static_cast<size_t>(i)] = &lit->gameObject();
    }
    return scoreBar;
}

}  // namespace

GameUIManager* BuildHud() {
    auto* canvasGo = hx::GameObject::CreateWith<hx::RectTransform>("GameUI");
    // Kept inactive during the build, so the components don't start working while their references
    // are still unset.
    canvasGo->SetActive(false);
    auto* canvas = canvasGo->AddComponent<hx::Canvas>();
    canvas->sortingOrder = 10;
    canvasGo->AddComponent<hx::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    // Done before the first child is added, because everything below is placed relative to the
    // root rectangle.
    canvas->UpdateRootRect();
    hx::RectTransform* safe = Fill("SafeArea", &canvasGo->transform());
    safe->gameObject().AddComponent<SafeArea>();

    auto* panelGo = hx::GameObject::CreateWith<hx::RectTransform>("TopPanel", safe);
    auto* panel = static_cast<hx::RectTransform*>(&panelGo->transform());
    // Anchored to both top corners with a width delta of 0, the band is as wide as the safe area
    // and hangs down from its top edge.
    panel->SetAnchors({0, 1}, {1, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({0, kTopPanelHeight});
    panel->SetAnchoredPosition({0, 0});
    Image(panel, "panel_dark", true);
    // The panel's pieces keep their places on a reference-wide row, shrunk on a narrower
    // window; the panel's band still spans the window.
    hx::RectTransform* pieces = Node("Row", panel, kCentre, {0, 0}, {1080, kTopPanelHeight});
    pieces->gameObject().AddComponent<ScaleToFit>();
    // From here on "panel" means the scaled row. Anything attached to the band itself would not
    // shrink with the other pieces.
    panel = pieces;

    auto* ui = canvasGo->AddComponent<GameUIManager>();
    // Taking the nodes as centred on their positions, the 1080 wide row holds Pause at 35 to 175,
    // Moves at 185 to 385, the score bar at 410 to 700 and Targets at 750 to 1070. Widening one
    // means moving its neighbours.
    hx::RectTransform* pause = Node("Pause", panel, {0, 0.5f}, {105, -5}, {140, 140});
    ui->pauseButton = ui::Button(pause, "icon_pause");
    ui->movesUI = BuildMovesBox(panel);
    ui->scoreBar = BuildScoreBar(panel);
    ui->scoreUI =
        ui::Shadowed(FitLabel(Node("Score", panel, kCentre, {15, -55}, {290, 80}), "0", 64));
    hx::RectTransform* targetsBox = Node("Targets", panel, {1, 0.5f}, {-170, -5}, {320, 200});
    ui->targetContainerUI = targetsBox->gameObject().AddComponent<TargetContainerUI>();

    BuildCharacter(safe);
    // The row starts empty and is 420 wide. With a spacing of 20, three buttons fit if none is
    // wider than about 126.
    hx::RectTransform* boosts = Node("Boosts", safe, {1, 0}, {-230, 120}, {420, 170});
    auto* row = boosts->gameObject().AddComponent<hx::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = hx::ETextAnchor::MiddleRight;
    // Without forced expansion the buttons stay together at the right; with it they would be
    // spread over the whole row.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // Comes last, when the references are set and the whole tree exists.
    canvasGo->SetActive(true);
    return ui;
}

void RegisterHudTemplates(hx::Templates& templates) {
    // Runs on each call, even when both templates are already registered.
    RegisterAnimationStateBehaviours();
    if (!templates.Has("UI/TargetObject"))
        templates.RegisterBuilder("UI/TargetObject", BuildTargetElement, "RectTransform");
    if (!templates.Has("FlyingStar")) templates.RegisterBuilder("FlyingStar", BuildFlyingStar);
}

}  // namespace hexpop
