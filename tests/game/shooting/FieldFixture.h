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
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Graphics.h"
#include "engine/tween/TweenManager.h"
#include "game/art/GameArt.h"
#include "game/items/FieldSetup.h"
#include "game/levels/Level.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameplaySettings.h"
#include "tests/support/QuietEngine.h"

namespace field_test {

// A fresh engine on the shipped content with physics, sprites, the field's layers, its fixed
// objects and a grid manager; errors and warnings of the log are collected.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = hexpop::testsupport::QuietEngine();
        engine->AddSubsystem<hx::Physics2D>();
        graphics = &engine->AddSubsystem<hx::Graphics>();
        engine->AddSubsystem<hx::TweenManager>();
        settings = engine->records().Load<hexpop::GameplaySettings>("Settings/GameplaySettings");
        ASSERT_TRUE(settings);
        if (drawArt)
            hexpop::RegisterGameArt(*graphics, std::vector<hx::Color>(settings->ballColors.begin(),
                                                                      settings->ballColors.end()));
        hexpop::FieldLayers::Setup();
        hexpop::RegisterFieldComponents(engine->templates());
        root = hx::GameObject::Create("Game");
        objects = hexpop::BuildFieldObjects(&root->transform());
        hx::Log::StartCapture();
    }
    void TearDown() override {
        hx::Log::StopCapture();
        engine.reset();
    }

    // A grid manager for the level, anchored at the field; the level is not built yet.
    hexpop::LevelGridManager& NewGrid(std::shared_ptr<const hexpop::Level> level) {
        auto& grid = hexpop::LevelGridManager::Create();
        grid.ballWidth = settings->ballWidth;
        grid.ballHeight = settings->ballHeight;
        grid.field = &objects.field->transform();
        grid.SetLevel(std::move(level));
        return grid;
    }

    // A level of sizeX × sizeY cells from rows of template names ("" for an empty cell),
    // written row by row with a stride of sizeX.
    static std::shared_ptr<hexpop::Level> MakeLevel(
        int sizeX, const std::vector<std::vector<std::string>>& rows, bool rotating = false) {
        auto level = std::make_shared<hexpop::Level>();
        level->name = "Level_Test";
        level->sizeX = sizeX;
        level->sizeY = static_cast<int>(rows.size());
        level->levelType = rotating ? hexpop::ELevelTypes::Rotating : hexpop::ELevelTypes::Vertical;
        level->Blocks.resize(static_cast<size_t>(sizeX) * rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                level->Blocks[c + r * static_cast<size_t>(sizeX)].levelElement.Template =
                    rows[r][c];
        return level;
    }

    // Errors and warnings logged since the last call (missing sprites only when art is drawn).
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (auto& e : hx::Log::StopCapture())
            if (e.level != hx::ELogLevel::Info &&
                (drawArt || e.text.rfind("Sprite not found", 0) != 0))
                out.push_back(e.text);
        hx::Log::StartCapture();
        return out;
    }

    static hexpop::Ball* At(hexpop::LevelGridManager& grid, int c, int r) {
        return hexpop::LevelUtils::GetBall(grid.balls, c, r);
    }
    // A cast's hit on the collider of go, at point (its centroid too).
    static hx::RaycastHit2D Hit(hx::GameObject* go, hx::Vec2 point) {
        hx::RaycastHit2D h;
        h.collider = go->GetComponent<hx::Collider2D>();
        h.point = point;
        h.centroid = point;
        return h;
    }

    // Drawing every sprite takes a while: only tests that look at sprites ask for it.
    bool drawArt = false;
    std::unique_ptr<hx::Engine> engine;
    hx::Graphics* graphics = nullptr;
    std::shared_ptr<hexpop::GameplaySettings> settings;
    hx::GameObject* root = nullptr;
    hexpop::FieldObjects objects;
};

}  // namespace field_test
