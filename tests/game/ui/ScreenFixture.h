/*
 * Gives screen tests an engine with graphics, tweens, sound, input events, popup and panel
 * templates and two canvases, all ready when the test body starts. A test adds its pieces, moves
 * time on with Seconds, presses nodes with Tap and asks which clips were played.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/popup/MenuManager.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PopupTemplates.h"

namespace screentest {

// A 1080 × 1920 screen on the shipped content with the screens' templates, the popup canvas
// as the game makes it and a scene canvas for the pieces under test; clips recorded by name.
class ScreenTest : public ::testing::Test {
protected:
    // The engine is built first, from a static function because no member exists yet at that
    // point. Subsystems go in before the canvases and the menu manager that are created on top of
    // them.
    ScreenTest() : engine(Config()) {
        hx::Log::SetConsole(false);
        engine.AddSubsystem<hx::Graphics>();
        engine.AddSubsystem<hx::TweenManager>();
        audio = &engine.AddSubsystem<hx::Audio>();
        for (const char* clip :
             {"swish_0", "swish_1", "click", "coins", "heats", "coinsSpend", "failed", "cheers",
              "readyGo_0", "readyGo_1", "getStar", "warningMoves", "warningTime"}) {
            hx::AudioClip c;
            c.name = clip;
            // Silent samples are enough, since the tests look at a clip's name and not at its
            // sound.
            c.samples.assign(441, 0.0f);
            audio->AddClip(c);
        }
        events = &engine.AddSubsystem<hx::EventSystem>();
        hexpop::RegisterPopupTemplates(engine.templates());
        hexpop::RegisterPanelTemplates(engine.templates());
        canvasObject = hx::GameObject::CreateWith<hx::RectTransform>("Canvas");
        canvasObject->AddComponent<hx::Canvas>();
        canvasObject->AddComponent<hx::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        canvasObject->GetComponent<hx::Canvas>()->UpdateRootRect();
        menus = hexpop::MenuManager::CreatePopupCanvas();
        Seconds(0.5f);  // the start's darkness lifts
    }

    static hx::EngineConfig Config() {
        hx::EngineConfig c;
        c.screenWidth = 1080;
        c.screenHeight = 1920;
        c.contentDir = HEXPOP_CONTENT_DIR;
        return c;
    }

    // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so a
    // product a hair below a whole number does not lose one.
    void Seconds(float s) { engine.Step(static_cast<int>(s * 60 + 0.5f)); }

    // A press and a release on the node's centre, through the event system.
    bool Tap(hx::GameObject& node) {
        // Asks first whether a pointer at that spot would reach the node. If something covers it,
        // nothing is queued and the caller gets false.
        const auto probe = events->Probe(node);
        if (!probe.reachesNode) return false;
        engine.input().QueuePointer(hx::EPointerAction::Down, probe.point);
        engine.input().QueuePointer(hx::EPointerAction::Up, probe.point);
        engine.Step(2);
        return true;
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& p : audio->nullBackend()->played()) out.push_back(p.clip);
        return out;
    }
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& p : audio->nullBackend()->played()) n += p.clip == clip;
        return n;
    }

    // Declared before the pointers below, which refer to objects living inside it and are not
    // owned by the fixture.
    hx::Engine engine;
    hx::Audio* audio = nullptr;
    hx::EventSystem* events = nullptr;
    hx::GameObject* canvasObject = nullptr;
    hexpop::MenuManager* menus = nullptr;
};

}  // namespace screentest
