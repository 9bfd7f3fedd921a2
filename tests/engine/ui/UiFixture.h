#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A 1080 × 1920 screen (canvas units are pixels), Graphics for textures and sorting layers,
// and the event system.
class UiTest : public ::testing::Test {
protected:
    UiTest() : engine(Config()) {
        engine.AddSubsystem<hx::Graphics>();
        events = &engine.AddSubsystem<hx::EventSystem>();
        canvasObject = hx::GameObject::CreateWith<hx::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<hx::Canvas>();
        canvasObject->AddComponent<hx::CanvasScaler>();
        canvas->UpdateRootRect();
    }
    static hx::EngineConfig Config() {
        hx::EngineConfig c;
        c.screenWidth = 1080;
        c.screenHeight = 1920;
        return c;
    }
    void SetUp() override {
        engine.screen().width = 1080;
        engine.screen().height = 1920;
        canvas->UpdateRootRect();
    }

    // A node centred at pos (from its parent's centre) of the given size.
    hx::RectTransform* Node(const std::string& name, hx::Transform* parent, hx::Vec2 pos,
                            hx::Vec2 size) {
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>(
            name, parent ? parent : &canvasObject->transform());
        auto* rt = static_cast<hx::RectTransform*>(&go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // A press on one frame and a release on the next, at a screen point.
    void TapAt(hx::Vec2 p) {
        engine.input().QueuePointer(hx::EPointerAction::Down, p);
        engine.input().QueuePointer(hx::EPointerAction::Up, p);
        engine.Step(2);
    }

    hx::Engine engine;
    hx::EventSystem* events = nullptr;
    hx::GameObject* canvasObject = nullptr;
    hx::Canvas* canvas = nullptr;
};

}  // namespace uitest
