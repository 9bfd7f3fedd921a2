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
#include "game/shooting/AimLine.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/PoolObject.h"
#include "game/shooting/RaycastManager.h"
#include "game/shooting/ShootingComponents.h"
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
    // Sizes and the parent transform are filled in before SetLevel. The warm benchmark calls this
    // inside its timed part, so the set-up counts there.
    LevelGridManager& Grid(std::shared_ptr<const hexpop::Level> level) {
        auto& grid = LevelGridManager::Create();
        grid.ballWidth = settings->ballWidth;
        grid.ballHeight = settings->ballHeight;
        grid.field = &objects.field->transform();
        grid.SetLevel(std::move(level));
        return grid;
    }
    // Walks the live rows by reference while the balls go back, so returning a ball must not
    // resize grid.balls. Empty slots are skipped.
    static void ReturnAll(LevelGridManager& grid) {
        for (auto& row : grid.balls)
            for (auto& slot : row)
                if (slot) slot->DisableAndReturnToPool();
    }
    // Declared first and so destroyed last: settings and objects are released while the engine
    // still exists.
    std::unique_ptr<hx::Engine> engine;
    hx::GameObject* root = nullptr;
    hexpop::FieldObjects objects;
    std::shared_ptr<hexpop::GameplaySettings> settings;
};

// A level of `rows` rows of 10 and 9 slots, each cell a ball of the colour colour(column, row).
template <class Colour>
std::shared_ptr<hexpop::Level> RowsOfBalls(int rows, Colour colour) {
    auto level = std::make_shared<hexpop::Level>();
    level->name = "Level_Bench";
    level->sizeX = 10;
    level->sizeY = rows;
    level->Blocks.resize(static_cast<size_t>(10 * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelUtils::ColumnMax(10, r); ++c)
            level->Blocks[static_cast<size_t>(c + r * 10)].levelElement.Template =
                "Ball " + std::to_string(colour(c, r));
    return level;
}

int CountBalls(const LevelGridManager& grid) {
    int balls = 0;
    for (auto& row : grid.balls)
        for (auto& slot : row) balls += slot ? 1 : 0;
    return balls;
}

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
        balls = CountBalls(grid);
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
        // Without this reset the Field would die at the closing brace, after ResumeTiming, and the
        // engine's teardown would be timed.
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
    const int rows = 106;  // 53 × 10 + 53 × 9 = 1007 balls
    auto& grid = f.Grid(RowsOfBalls(rows, [](int c, int r) { return (c / 2 + r) % 4; }));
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
    auto& grid = f.Grid(RowsOfBalls(106, [](int, int) { return 0; }));
    grid.GenerateLevel();
    LevelUtils::FillNeibhours(grid.balls);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelUtils::GetConnectedBalls().size());
        LevelUtils::ClearMarks(grid.balls);
    }
}
BENCHMARK(BM_ConnectedBalls1000)->Unit(benchmark::kMicrosecond);

// Ball counts of the growth benchmarks: rows of 10 and 9 slots.
void FieldSizes(benchmark::internal::Benchmark* b) {
    for (int rows : {10, 42, 106, 210}) b->Arg(rows);  // about 100, 400, 1 000 and 2 000 balls
}

// The first build of a level of N balls as the level manager does it: every ball made from
// its template and placed in its slot (with the neighbour query), the neighbours filled, the
// colliders synced for the first cast.
void BM_ColdLevelBuild(benchmark::State& state) {
    auto level =
        RowsOfBalls(static_cast<int>(state.range(0)), [](int c, int r) { return (c + r) % 6; });
    int balls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Field>();
        auto& grid = f->Grid(level);
        state.ResumeTiming();
        grid.GenerateLevel();
        hx::Physics2D::SyncTransforms();
        LevelUtils::FillNeibhours(grid.balls);
        state.PauseTiming();
        balls = CountBalls(grid);
        f.reset();
        state.ResumeTiming();
    }
    state.counters["balls"] = balls;
    state.counters["us_per_ball"] =
        benchmark::Counter(static_cast<double>(balls) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColdLevelBuild)->Apply(FieldSizes)->Unit(benchmark::kMillisecond);

// A field of N pinned balls with the aim line over it, as the game scene has them.
struct AimedField : Field {
    hexpop::RaycastManager raycasts;
    hexpop::AimLine* line = nullptr;
    hx::Vec3 launcher;
    int balls = 0;

    explicit AimedField(int rows) {
        hexpop::RegisterShootingComponents(engine->templates());
        auto& grid = Grid(RowsOfBalls(rows, [](int c, int r) { return (c + r) % 6; }));
        grid.GenerateLevel();
        LevelUtils::FillNeibhours(grid.balls);
        balls = CountBalls(grid);
        // The launcher sits below the lowest row.
        launcher = hx::Vec3{0, LevelUtils::PosToWorld({0, rows}).y - 8, 0};
        auto* go = hx::GameObject::Create("AimLine", &root->transform());
        go->transform().SetPosition(launcher);
        line = go->AddComponent<hexpop::AimLine>();
        engine->Step(3);
    }
    // The pointer swings a little each frame, as a finger does; the path bounces off the
    // left wall into the field.
    void Aim(int frame) {
        float x = -1.1f + 0.01f * static_cast<float>(frame % 10);
        hexpop::RaycastData d = raycasts.RaycastHit2D(launcher, nullptr, hx::Vec3{x, 1, 0});
        line->DrawAimLine({1, 0.92156863f, 0.015686275f, 1}, d.hits, d.positionNearBall);
        line->HidePoints();
    }
};

// One whole engine frame over a still field of N balls: nothing moves, nobody aims.
void BM_IdleFrame(benchmark::State& state) {
    AimedField f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.engine->Step();
    state.counters["balls"] = f.balls;
}
BENCHMARK(BM_IdleFrame)->Apply(FieldSizes)->Unit(benchmark::kMicrosecond);

// One whole engine frame while the player aims at a field of N balls: the cast with its wall
// bounce, the aim line's dots, the frame that animates them.
void BM_AimingFrame(benchmark::State& state) {
    AimedField f(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        f.Aim(frame++);
        f.engine->Step();
    }
    state.counters["balls"] = f.balls;
}
BENCHMARK(BM_AimingFrame)->Apply(FieldSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
