/*
 * Sets up an engine with a scene button and a popup canvas, so tests can drive real popups frame
 * by frame without asset files. The constructor adds the subsystems, registers the popup
 * templates, builds the scene under the popups and then subscribes to the open and close events.
 * Showing a popup runs BuildPopup through its template, and the clip events made there carry the
 * popup from one step to the next. Tests advance time with Seconds and TapCentre, then read log,
 * Played and the alphas.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "game/popup/Fader.h"
#include "game/popup/MenuManager.h"
#include "game/popup/Popup.h"

namespace popuptest {

// A 1080 × 1920 screen with the popup canvas as the game makes it, a full-screen "Scene"
// button under it, and popup templates of three types (MenuPause, MenuFail, Confirmation): a
// panel with a close button in its middle, and show and hide clips of showSeconds and
// hideSeconds that call the popup's steps. What happens is written to log in order.
class PopupTest : public ::testing::Test {
protected:
    // Each is 18 frames at the 60 frames a second that Seconds assumes. Tests add their margins to
    // these values instead of writing the sums out.
    static constexpr float showSeconds = 0.3f;
    static constexpr float hideSeconds = 0.3f;

    PopupTest() : engine(Config()) {
        hx::Log::SetConsole(false);
        engine.AddSubsystem<hx::Graphics>();
        engine.AddSubsystem<hx::TweenManager>();
        audio = &engine.AddSubsystem<hx::Audio>();
        // The clips are silent; only their names matter, because Played reports names.
        for (const char* clip : {"swish_0", "swish_1", "click"}) {
            hx::AudioClip c;
            c.name = clip;
            c.samples.assign(441, 0.0f);
            audio->AddClip(c);
        }
        events = &engine.AddSubsystem<hx::EventSystem>();
        hx::RegisterUiComponents(engine.templates());
        // The builder runs later, when a popup is shown. Capturing the pointer by value is enough,
        // as it points to a string literal that outlives the loop.
        for (const char* type : {"MenuPause", "MenuFail", "Confirmation"})
            engine.templates().RegisterBuilder(
                std::string("Popups/") + type, [type](hx::GameObject& go) { BuildPopup(go, type); },
                "RectTransform");

        auto* sceneCanvas = hx::GameObject::CreateWith<hx::RectTransform>("SceneCanvas");
        sceneCanvas->AddComponent<hx::Canvas>()->UpdateRootRect();
        auto* behind =
            hx::GameObject::CreateWith<hx::RectTransform>("Scene", &sceneCanvas->transform());
        auto* rect = static_cast<hx::RectTransform*>(&behind->transform());
        // Anchors at opposite corners with no size delta stretch the button over its whole parent,
        // so a tap at the centre hits it when nothing above takes the tap.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        behind->AddComponent<hx::UiImage>();
        sceneButton = behind->AddComponent<hx::Button>();
        sceneButton->onClick.AddListener([this] { log.push_back("scene tapped"); });

        menus = hexpop::MenuManager::CreatePopupCanvas();
        // Both handlers write to the same log as the scene button and the tests' own callbacks,
        // which is what makes the order between them comparable.
        hexpop::Popup::OnOpenPopup().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 1),
            [this](hexpop::Popup* p) { log.push_back("open " + p->popupName); });
        hexpop::Popup::OnClosePopup().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 2),
            [this](hexpop::Popup* p) { log.push_back("closed " + p->popupName); });
        // The game starts dark: let it lighten.
        Seconds(0.5f);
    }

    // Static because it runs in the initialiser list, before the engine member exists.
    static hx::EngineConfig Config() {
        hx::EngineConfig c;
        c.screenWidth = 1080;
        c.screenHeight = 1920;
        return c;
    }

    static void BuildPopup(hx::GameObject& go, const std::string& type) {
        go.name = type;
        // The cast holds because the template is registered with RectTransform as its root's
        // transform.
        auto* root = static_cast<hx::RectTransform*>(&go.transform());
        root->SetAnchors({0, 0}, {1, 1});
        auto* popup = go.AddComponent<hexpop::Popup>();
        auto* panelGo = hx::GameObject::CreateWith<hx::RectTransform>("Panel", root);
        auto* panel = static_cast<hx::RectTransform*>(&panelGo->transform());
        panel->SetSizeDelta({600, 600});
        panelGo->AddComponent<hx::UiImage>();
        auto* closeGo = hx::GameObject::CreateWith<hx::RectTransform>("Close", panel);
        // No position is set, so the button stays in the middle of the panel, under the point that
        // TapCentre presses.
        static_cast<hx::RectTransform*>(&closeGo->transform())->SetSizeDelta({200, 200});
        closeGo->AddComponent<hx::UiImage>();
        popup->closeButton = closeGo->AddComponent<hx::Button>();

        hx::AnimatorController c;
        hx::AnimatorState show;
        show.name = hexpop::Popup::kShowState;
        show.length = showSeconds;
        // The events name popup methods. The last one sits at the very end of the clip, so the
        // shown callback comes after about 18 frames and not at once.
        show.events = {{"ShowAnimationSound", 0}, {"AfterShowAnimation", showSeconds}};
        hx::AnimatorState hide;
        hide.name = hexpop::Popup::kHideState;
        hide.length = hideSeconds;
        // Closing continues from this event: without it the close action would never be reached.
        // The clip has no sound event, so the closing swish does not come from here.
        hide.events = {{"AfterHideAnimation", hideSeconds}};
        c.states = {show, hide};
        auto* animator = go.AddComponent<hx::Animator>();
        // Unscaled time keeps the clips running even when the game's time scale is zero.
        animator->SetUpdateMode(hx::EAnimatorUpdateMode::UnscaledTime);
        animator->SetController(c);
    }

    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one: 0.25 s gives 15 frames, 0.12 s gives 7.2 and so 7.
    void Seconds(float s) { engine.Step(static_cast<int>(s * 60 + 0.5f)); }

    // A press on one frame and a release on the next at the screen's centre.
    void TapCentre() {
        // Half of the 1080 × 1920 set in Config; the two must change together.
        engine.input().QueuePointer(hx::EPointerAction::Down, {540, 960});
        engine.input().QueuePointer(hx::EPointerAction::Up, {540, 960});
        engine.Step(2);
    }

    // Returns everything played since the start of the test, in order, so an expected list must
    // include the earlier sounds too.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : audio->nullBackend()->played()) out.push_back(p.clip);
        return out;
    }

    hexpop::Fader& fader() { return *menus->fader.Get(); }
    float AlphaOf(hexpop::Popup* p) { return p->canvasGroup->alpha; }

    // Declared first, so it is built before the members below and destroyed after them. The
    // pointers that follow don't own what they point to.
    hx::Engine engine;
    hx::Audio* audio = nullptr;
    hx::EventSystem* events = nullptr;
    hx::Button* sceneButton = nullptr;
    hexpop::MenuManager* menus = nullptr;
    std::vector<std::string> log;
};

}  // namespace popuptest
