/*
 * Sets up what the clearing tests share: an engine with the field, the score and separation
 * components and a grid of balls built from a small level. A test calls Build with a fixture name,
 * picks balls with At, acts on them and advances frames with RunUntil. Meanwhile two subscriptions
 * on the event bus note each destroyed ball and each announced count with its game time. Problems
 * then tells whether anything worse than information was logged.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiComponents.h"
#include "game/clearing/ClearingComponents.h"
#include "game/clearing/ScoreManager.h"
#include "game/clearing/SeparatingBallManager.h"
#include "game/items/FieldSetup.h"
#include "game/levels/Level.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"
#include "game/system/GameplaySettings.h"
#include "tests/support/QuietEngine.h"

namespace clearing_test {

// What the bus reported, with the game time of each report.
struct Destroyed {
    // The ball's place in the grid, or {-1, -1} when the destroyed object was not a Ball.
    hexpop::Vec2Int slot;
    float time;
};

// A fresh engine on the shipped content with physics, tweens, the field and its objects, the
// score manager and the separating-ball manager on a "Game" object, and a grid built from a
// level fixture of tests/game/clearing/levels. Status Play.
class ClearingTest : public ::testing::Test {
protected:
    // The engine comes first, because the subsystems, records, templates and game objects below
    // are reached through it. A derived fixture calls this before it creates objects of its own.
    void SetUp() override {
        engine = hexpop::testsupport::QuietEngine();
        engine->AddSubsystem<hx::Physics2D>();
        engine->AddSubsystem<hx::TweenManager>();
        settings = engine->records().Load<hexpop::GameplaySettings>("Settings/GameplaySettings");
        ASSERT_TRUE(settings);
        hexpop::FieldLayers::Setup();
        hexpop::RegisterFieldComponents(engine->templates());
        hx::RegisterUiComponents(engine->templates());
        hexpop::RegisterClearingComponents(engine->templates());
        root = hx::GameObject::Create("Game");
        objects = hexpop::BuildFieldObjects(&root->transform());
        score = root->AddComponent<hexpop::ScoreManager>();
        separating = root->AddComponent<hexpop::SeparatingBallManager>();
        hexpop::EventManager::SetGameStatus(hexpop::EStatus::Play);
        // The number in the key tells the subscriptions of one owner apart. 1 and 2 are taken
        // here, so a derived fixture needs another one, as MatchingTest does with 3.
        hexpop::EventManager::Get<hexpop::EGameEvent::ItemDestroyed>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 1), [this](hexpop::BallCollectEventArgs a) {
                auto* b = dynamic_cast<hexpop::Ball*>(a.targetObject);
                destroyed.push_back({b ? b->position : hexpop::Vec2Int{-1, -1}, hx::Time::time()});
            });
        hexpop::EventManager::Get<hexpop::EGameEvent::BallsDestroyed>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 2), [this](int n) {
                // Both lists grow together, so entry i of one belongs to entry i of the other.
                ballsDestroyed.push_back(n);
                ballsDestroyedAt.push_back(hx::Time::time());
            });
        // Capture starts last, so messages from the set-up itself don't show up in Problems.
        hx::Log::StartCapture();
    }
    void TearDown() override {
        hx::Log::StopCapture();
        engine.reset();
    }

    // Builds the grid of a level fixture and links it to the score and separation.
    hexpop::LevelGridManager& Build(const std::string& fixture) {
        auto level = engine->records().LoadFile<hexpop::Level>(
            std::string(HEXPOP_SOURCE_DIR) + "/tests/game/clearing/levels/" + fixture + ".json",
            fixture);
        // This can't be an ASSERT, which returns without a value and so fits only functions
        // returning void.
        EXPECT_TRUE(level) << fixture;
        auto& grid = hexpop::LevelGridManager::Create();
        // The ball size, the field and the level have to be in place before GenerateLevel, and the
        // balls must exist before their neighbours are linked and the score and separation receive
        // them.
        grid.ballWidth = settings->ballWidth;
        grid.ballHeight = settings->ballHeight;
        grid.field = &objects.field->transform();
        grid.SetLevel(level);
        grid.GenerateLevel();
        hexpop::LevelUtils::FillNeibhours(grid.balls);
        score->Connect(grid);
        separating->Init(grid.balls, level);
        engine->Step(1);  // colliders reach their slots
        return grid;
    }

    // Gives the ball in column c and row r, or null when there is no current grid or the slot is
    // empty.
    hexpop::Ball* At(int c, int r) {
        auto* grid = hexpop::LevelGridManager::Current();
        return grid ? hexpop::LevelUtils::GetBall(grid->balls, c, r) : nullptr;
    }

    // Runs frames until done() holds or the seconds run out; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Counts 60 frames to a second, so 5 seconds are at most 300 steps. The condition is
        // tested before each step, so one that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine->Step(1);
        return done();
    }

    // Stopping the capture hands over the messages, and a new one starts at once, so each call
    // reports only what was logged since the one before.
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (auto& e : hx::Log::StopCapture())
            if (e.level != hx::ELogLevel::Info) out.push_back(e.text);
        hx::Log::StartCapture();
        return out;
    }

    std::unique_ptr<hx::Engine> engine;
    std::shared_ptr<hexpop::GameplaySettings> settings;
    // The fixture does not own the objects behind root, score and separating and never deletes
    // them.
    hx::GameObject* root = nullptr;
    hexpop::FieldObjects objects;
    hexpop::ScoreManager* score = nullptr;
    hexpop::SeparatingBallManager* separating = nullptr;
    std::vector<Destroyed> destroyed;
    std::vector<int> ballsDestroyed;
    std::vector<float> ballsDestroyedAt;
};

}  // namespace clearing_test
