#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "engine/tween/TweenManager.h"
#include "game/items/FieldSetup.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/PoolObject.h"
#include "game/system/GameplaySettings.h"

namespace {

using hexpop::Ball;
using hexpop::LevelGridManager;
using hexpop::LevelUtils;

// An engine on the shipped content with the field's objects, as the game scene has them.
struct Field {
    Field() {
        hx::Log::SetConsole(false);
        hx::EngineConfig config;
        config.contentDir = HEXPOP_CONTENT_DIR;
        engine = std::make_unique<hx::Engine>(config);
        engine->AddSubsystem<hx::Physics2D>();
        engine->AddSubsystem<hx::Graphics>();
        engine->AddSubsystem<hx::TweenManager>();
        hexpop::FieldLayers::Setup();
        hexpop::RegisterFieldComponents(engine->templates());
        root = hx::GameObject::Create("Game");
        objects = hexpop::BuildFieldObjects(&root->transform());
        settings = engine->records().Load<hexpop::GameplaySettings>("Settings/GameplaySettings");
    }
    LevelGridManager& Grid(std::shared_ptr<const hexpop::Level> level) {
        auto& grid = LevelGridManager::Create();
        grid.ballWidth = settings->ballWidth;
        grid.ballHeight = settings->ballHeight;
        grid.field = &objects.field->transform();
        grid.SetLevel(std::move(level));
        return grid;
    }
    static void ReturnAll(LevelGridManager& grid) {
        for (auto& row : grid.balls)
            for (auto& slot : row)
                if (slot) slot->DisableAndReturnToPool();
    }
    std::unique_ptr<hx::Engine> engine;
    hx::GameObject* root = nullptr;
    hexpop::FieldObjects objects;
    std::shared_ptr<hexpop::GameplaySettings> settings;
};

// Building the largest shipped level from warm pools: cells to balls, slots, neighbours.
void BM_BuildLargestShippedLevel(benchmark::State& state) {
    Field f;
    auto level = hexpop::LevelLoader::instance().LoadLevel(8);
    int balls = 0;
    for (auto _ : state) {
        auto& grid = f.Grid(level);
        grid.GenerateLevel();
        LevelUtils::FillNeibhours(grid.balls);
        state.PauseTiming();
        balls = 0;
        for (auto& row : grid.balls)
            for (auto& slot : row) balls += slot ? 1 : 0;
        Field::ReturnAll(grid);
        state.ResumeTiming();
    }
    state.counters["balls"] = balls;
}
BENCHMARK(BM_BuildLargestShippedLevel)->Unit(benchmark::kMicrosecond);

// The first build of a level: every ball is made from its template.
void BM_BuildLargestShippedLevelCold(benchmark::State& state) {
    auto level = std::shared_ptr<const hexpop::Level>();
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Field>();
        level = hexpop::LevelLoader::instance().LoadLevel(8);
        state.ResumeTiming();
        f->Grid(level).GenerateLevel();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLargestShippedLevelCold)->Unit(benchmark::kMillisecond);

// One landing on a grid of about 1 000 balls: the ball takes its slot (physical neighbour
// query), its neighbours are refreshed, then the connection search from the roots and the
// clearing of its marks, as the separation pass runs them after every shot.
void BM_LandingOn1000BallGrid(benchmark::State& state) {
    Field f;
    const int rows = 106;  // 53 × 9 + 53 × 10 = 1007 balls
    auto level = std::make_shared<hexpop::Level>();
    level->name = "Level_Bench";
    level->sizeX = 10;
    level->sizeY = rows;
    level->Blocks.resize(static_cast<size_t>(10 * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 10; ++c)
            level->Blocks[static_cast<size_t>(c + r * 10)].levelElement.Template =
                "Ball " + std::to_string((c / 2 + r) % 4);
    auto& grid = f.Grid(level);
    grid.GenerateLevel();
    LevelUtils::FillNeibhours(grid.balls);
    size_t connected = 0;
    int column = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ball* shot = hexpop::PoolObject::GetPool("Ball 1")->GetComponent<Ball>();
        const hexpop::Vec2Int slot{column, rows};
        column = (column + 1) % 9;
        state.ResumeTiming();

        shot->SetPosition(slot);
        LevelUtils::UpdateNeighbours(*shot);
        LevelUtils::UpdateNeighbours(grid.balls);
        connected = LevelUtils::GetConnectedBalls().size();
        LevelUtils::ClearMarks(grid.balls);

        state.PauseTiming();
        grid.RemoveBall(shot);
        LevelUtils::UpdateNeighbours(*shot);
        LevelUtils::UpdateNeighbours(grid.balls);
        shot->DisableAndReturnToPool();
        state.ResumeTiming();
    }
    state.counters["connected"] = static_cast<double>(connected);
}
BENCHMARK(BM_LandingOn1000BallGrid)->Unit(benchmark::kMicrosecond);

// The connection search alone on the same grid.
void BM_ConnectedBalls1000(benchmark::State& state) {
    Field f;
    const int rows = 106;
    auto level = std::make_shared<hexpop::Level>();
    level->name = "Level_Bench";
    level->sizeX = 10;
    level->sizeY = rows;
    level->Blocks.resize(static_cast<size_t>(10 * rows));
    for (auto& b : level->Blocks) b.levelElement.Template = "Ball 0";
    auto& grid = f.Grid(level);
    grid.GenerateLevel();
    LevelUtils::FillNeibhours(grid.balls);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelUtils::GetConnectedBalls().size());
        LevelUtils::ClearMarks(grid.balls);
    }
}
BENCHMARK(BM_ConnectedBalls1000)->Unit(benchmark::kMicrosecond);

}  // namespace
