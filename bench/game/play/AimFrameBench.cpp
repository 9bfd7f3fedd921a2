// One frame while the player aims at a 400-ball field: the circle cast with its wall bounce,
// the aim line's dots, and the frame that animates them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "game/items/FieldSetup.h"
#include "game/levels/Level.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/RaycastManager.h"
#include "game/shooting/ShootingComponents.h"
#include "game/system/GameplaySettings.h"

namespace {

struct AimScene {
    std::unique_ptr<hx::Engine> engine;
    hexpop::RaycastManager raycasts;
    hexpop::AimLine* line = nullptr;
    hx::Vec3 launcher{0, -50, 0};
    int balls = 0;

    AimScene() {
        hx::Log::SetConsole(false);
        hx::EngineConfig config;
        config.contentDir = HEXPOP_CONTENT_DIR;
        engine = std::make_unique<hx::Engine>(config);
        engine->AddSubsystem<hx::Physics2D>();
        engine->AddSubsystem<hx::Graphics>();
        auto settings =
            engine->records().Load<hexpop::GameplaySettings>(hexpop::GameplaySettings::kPath);
        hexpop::FieldLayers::Setup();
        hexpop::RegisterFieldComponents(engine->templates());
        hexpop::RegisterShootingComponents(engine->templates());
        auto* root = hx::GameObject::Create("Game");
        auto objects = hexpop::BuildFieldObjects(&root->transform());

        // 42 rows of 10 and 9 slots: 399 balls of six colours, row 0 at y = 11.5.
        auto level = std::make_shared<hexpop::Level>();
        level->name = "Level_Bench";
        level->sizeX = 10;
        level->sizeY = 42;
        level->Blocks.resize(10 * 42);
        for (int r = 0; r < 42; ++r)
            for (int c = 0; c < hexpop::LevelUtils::ColumnMax(10, r); ++c)
                level->Blocks[static_cast<size_t>(c + r * 10)].levelElement.Template =
                    "Ball " + std::to_string((c + r) % 6);
        auto& grid = hexpop::LevelGridManager::Create();
        grid.ballWidth = settings->ballWidth;
        grid.ballHeight = settings->ballHeight;
        grid.field = &objects.field->transform();
        grid.SetLevel(level);
        grid.GenerateLevel();
        for (auto& row : grid.balls)
            for (auto& b : row) balls += b ? 1 : 0;

        auto* go = hx::GameObject::Create("AimLine", &root->transform());
        go->transform().SetPosition(launcher);
        line = go->AddComponent<hexpop::AimLine>();
        engine->Step();
        hx::Physics2D::SyncTransforms();
    }

    // The pointer swings a little each frame, as a finger does; the path bounces off the
    // left wall into the field.
    hexpop::RaycastData Cast(int frame) {
        float x = -1.1f + 0.01f * static_cast<float>(frame % 10);
        return raycasts.RaycastHit2D(launcher, nullptr, hx::Vec3{x, 1, 0});
    }
};

void BM_AimCastAndDots(benchmark::State& state) {
    AimScene scene;
    int frame = 0;
    size_t hits = 0;
    for (auto _ : state) {
        hexpop::RaycastData d = scene.Cast(frame++);
        scene.line->DrawAimLine({1, 0.92156863f, 0.015686275f, 1}, d.hits, d.positionNearBall);
        scene.line->HidePoints();
        hits = d.hits.size();
        benchmark::DoNotOptimize(d);
    }
    state.counters["balls"] = scene.balls;
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_AimCastAndDots)->Unit(benchmark::kMicrosecond);

void BM_AimCastOnly(benchmark::State& state) {
    AimScene scene;
    int frame = 0;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Cast(frame++));
    state.counters["balls"] = scene.balls;
}
BENCHMARK(BM_AimCastOnly)->Unit(benchmark::kMicrosecond);

// The whole engine frame with the aim: dots fade, march and scale; the 400 pinned balls
// take part in the physics step.
void BM_AimWholeFrame(benchmark::State& state) {
    AimScene scene;
    int frame = 0;
    for (auto _ : state) {
        hexpop::RaycastData d = scene.Cast(frame++);
        scene.line->DrawAimLine({1, 0.92156863f, 0.015686275f, 1}, d.hits, d.positionNearBall);
        scene.line->HidePoints();
        scene.engine->Step();
    }
    state.counters["balls"] = scene.balls;
}
BENCHMARK(BM_AimWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
