#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Colored.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace hx::testing {

// A tinted component, as sprites and texts will be.
class Tinted : public Component, public IColored {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color = Color::White();
};

// A fresh engine with a tween manager; frames of 1/60 s.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() : tweens(engine.AddSubsystem<TweenManager>()) { Log::SetConsole(false); }

    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
    // Whole frames covering the given seconds.
    void Run(float seconds) { engine.RunFor(seconds); }

    Engine engine;
    TweenManager& tweens;
};

}  // namespace hx::testing
