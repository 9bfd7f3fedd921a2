#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/popup/MenuManager.h"
#include "game/system/SceneLoader.h"
#include "game/system/TimeManager.h"
#include "game/ui/Loading.h"

namespace {

// The game started headless and taken to the map, its loading screen gone and its
// decorations popped in: what a player looking at the map leaves running.
struct MapOnScreen {
    MapOnScreen() {
        hx::Log::SetConsole(false);
        hexpop::app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.memoryPrefs = true;
        engine = hexpop::app::CreateEngine(options);
        hexpop::app::StartBackends(*engine, options, nullptr);
        hexpop::app::RegisterGame(*engine);
        hexpop::TimeManager::SetWorldTimeEnabled(false);
        hexpop::app::CreatePersistentObjects();
        hexpop::app::StartAtTitle(*engine);
        engine->Step(1);
        hexpop::SceneLoader::instance()->GoToMap();
        for (int i = 0; i < 600; ++i) {
            engine->Step(1);
            auto* menus = hexpop::MenuManager::instance();
            if (engine->scenes().GetActiveScene().name == "map" && menus &&
                !menus->GetPopupOpened<hexpop::Loading>())
                break;
        }
        engine->RunFor(2);
    }
    bool shown() const { return engine->scenes().GetActiveScene().name == "map"; }
    std::unique_ptr<hx::Engine> engine;
};

// One frame of the idle map: the clouds, the fireflies, the avatar's bob, the marker's
// pulse and the life timer, with the null backend's drawing.
void BM_IdleMapFrame(benchmark::State& state) {
    MapOnScreen map;
    if (!map.shown()) state.SkipWithError("the map did not open");
    for (auto _ : state) map.engine->Step(1);
}
BENCHMARK(BM_IdleMapFrame)->Unit(benchmark::kMicrosecond);

// The map drawn by the software renderer (screenshots).
void BM_SoftwareFrameMap(benchmark::State& state) {
    MapOnScreen map;
    hx::Graphics* g = map.engine->GetSubsystem<hx::Graphics>();
    hx::SoftwareRenderer renderer(540, 960);
    for (auto _ : state) {
        g->Collect();
        renderer.Present(g->drawList(), g->textures(), hx::Camera::main());
        benchmark::DoNotOptimize(renderer.image().pixels.data());
    }
    state.counters["commands"] = static_cast<double>(g->drawList().commands().size());
}
BENCHMARK(BM_SoftwareFrameMap)->Unit(benchmark::kMillisecond);

// From the title to the map built and its first frame run.
void BM_MapSceneLoad(benchmark::State& state) {
    MapOnScreen map;
    for (auto _ : state) {
        map.engine->scenes().LoadScene("map");
        map.engine->Step(1);
    }
}
BENCHMARK(BM_MapSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
