/*
 * Times two loads of the game with Google Benchmark. One hands a text script to RunSim and reads
 * the frame count and final status from the last line of its output. The other builds an engine
 * and a level in code, raises the event of a stopped ball and steps frames until the field is
 * empty, with setup and teardown kept out of the measured time. Both report frames as an average
 * per iteration.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/clearing/DestroyManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/LevelManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/LevelUtils.h"
#include "game/system/EventManager.h"
#include "game/system/GameHooks.h"
#include "game/system/SceneLoader.h"

namespace {

// Level 1 played headless from the title of its first shot to the end of its moves: thirty
// shots fanned across the field, two seconds apart.
std::string LevelScript() {
    std::string script = "until Play 5\nwait 1.5\n";
    for (int i = 0; i < 30; ++i) {
        // Since 7 and 11 share no factor, eleven shots in a row aim at eleven different x from -5
        // to 5 before the pattern repeats: -5, 2, -2, 5 for i = 0 to 3.
        const float x = -5.0f + static_cast<float>((i * 7) % 11);
        script += "shoot " + std::to_string(x) + " 6\nwait 2\n";
    }
    return script;
}

void BM_ScriptedLevelHeadless(benchmark::State& state) {
    hexpop::app::SimOptions options;
    options.game.common.contentDir = HEXPOP_CONTENT_DIR;
    options.game.seed = 11;
    options.level = 1;
    options.script = LevelScript();
    int64_t frames = 0;
    double seconds = 0;
    std::string status;
    for (auto _ : state) {
        std::ostringstream out;
        auto start = std::chrono::steady_clock::now();
        hexpop::app::RunSim(options, out);
        // This clock covers RunSim alone, so fps leaves out the reading of the output, which the
        // benchmark's own time includes.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string text = out.str(), last;
        std::istringstream lines(text);
        // A closing newline gives getline no extra empty line, but a blank line at the end would
        // replace the result, and parse throws on an empty string.
        for (std::string line; std::getline(lines, line);) last = line;
        auto final = nlohmann::json::parse(last);
        frames += final["frame"].get<int64_t>();
        status = final["status"].get<std::string>();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(seconds > 0 ? frames / seconds : 0);
    state.SetLabel("ends " + status);
}
BENCHMARK(BM_ScriptedLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// Row 0 all red, below it rows of blue and green stripes that hold on only through it.
std::shared_ptr<hexpop::Level> HangingLevel(int rows) {
    auto level = std::make_shared<hexpop::Level>();
    level->name = "Level_1";
    level->sizeX = 10;
    level->sizeY = rows;
    level->moves = 10;
    level->holes = true;
    level->stars = {100000, 200000, 300000};
    level->randomBallColors = {true, true, true, false, false, false};
    // Cells lie row by row with a stride of sizeX, even where ColumnMax gives a row fewer columns:
    // column 3 of row 2 is block 23.
    level->Blocks.resize(static_cast<size_t>(level->sizeX * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < hexpop::LevelUtils::ColumnMax(level->sizeX, r); ++c)
            level->Blocks[static_cast<size_t>(c + r * level->sizeX)].levelElement.Template =
                r == 0 ? "Ball 0" : (r % 2 == 0 ? "Ball 1" : "Ball 2");
    return level;
}

// The whole sequence after a landing that pops the top row: the group destroyed one by one,
// then every other ball cut off and falling into the holes, until the field has settled.
void BM_PostShotDropOfTheWholeField(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    int64_t frames = 0, balls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hexpop::app::GameOptions game;
        game.common.contentDir = HEXPOP_CONTENT_DIR;
        game.memoryPrefs = true;
        hx::Log::SetConsole(false);
        auto engine = hexpop::app::CreateEngine(game);
        hexpop::app::StartBackends(*engine, game, nullptr);
        hexpop::app::RegisterGame(*engine);
        hexpop::app::CreatePersistentObjects();
        std::shared_ptr<const hexpop::Level> level = HangingLevel(rows);
        // Set before the game scene starts, so that its load finds the hook. Capturing the pointer
        // by value keeps the level alive as long as the hook.
        hexpop::GameHooks::Get().loadLevel = [level] {
            hexpop::LevelLoader::instance().LoadLevel(level);
        };
        hexpop::SceneLoader::instance()->StartGameScene();
        for (int i = 0; i < 600 && hexpop::EventManager::GameStatus() != hexpop::EStatus::Play; ++i)
            engine->Step(1);
        engine->Step(60);
        auto* manager = hexpop::LevelManager::instance();
        auto* grid = hexpop::LevelGridManager::Current();
        hexpop::Ball* landed = grid ? hexpop::LevelUtils::GetBall(grid->balls, 4, 0) : nullptr;
        hexpop::Ball* hit = grid ? hexpop::LevelUtils::GetBall(grid->balls, 5, 0) : nullptr;
        if (!manager || !landed || !hit) {
            state.SkipWithError("the level did not start");
            break;
        }
        for (auto& row : grid->balls)
            for (auto& slot : row) balls += slot.Get() ? 1 : 0;
        state.ResumeTiming();

        // Two neighbours in the red row stand in for a shot ball and the ball it struck, so no
        // shot has to fly first.
        hexpop::EventManager::Get<hexpop::EGameEvent::BallStopped>().Invoke({landed, hit});
        int n = 0;
        engine->Step(2);
        // Goes on while a ball waits for destruction, falls or is still in the grid, but for 1200
        // steps at most.
        while (n < 1200 && (manager->destroyManager->AnyToDestroy() ||
                            grid->AnyBallsAreGoingToDestroyOrFalling() || grid->AnyBallExists())) {
            engine->Step(1);
            ++n;
        }
        // Adds the two steps taken before the loop: n = 300 counts as 302.
        frames += n + 2;

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["balls"] =
        benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kAvgIterations);
    // The rate is frames per second and the inversion turns it over: 600 frames in 0.3 s show as
    // 0.0005.
    state.counters["s/frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PostShotDropOfTheWholeField)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
