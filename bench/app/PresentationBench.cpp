#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectNodes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/art/GameArt.h"
#include "game/art/GameSounds.h"

namespace {

using hx::Color;
using hx::Vec2;

hexpop::app::GameOptions Options() {
    hexpop::app::GameOptions o;
    o.common.contentDir = HEXPOP_CONTENT_DIR;
    o.memoryPrefs = true;
    return o;
}

hx::RectTransform* Node(const std::string& name, hx::Transform* parent, Vec2 anchor, Vec2 pos,
                        Vec2 size) {
    return hx::CreateAnchoredRect(name, parent, anchor, pos, size);
}

// Starts each image as sliced and returns it, so a caller that wants an icon or a filled bar
// overrides the type afterwards.
hx::UiImage* Image(hx::RectTransform* rt, const std::string& sprite) {
    auto* image = rt->gameObject().AddComponent<hx::UiImage>();
    image->SetSprite(sprite);
    image->type = hx::UiImage::EType::Sliced;
    return image;
}

void Label(hx::RectTransform* rt, const std::string& text, int size) {
    auto* t = rt->gameObject().AddComponent<hx::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->fontStyle = hx::EFontStyle::Bold;
    t->alignment = hx::ETextAnchor::MiddleCenter;
}

// A level as it looks with a full field: the game's art, its background, 400 balls (20 rows
// of 20, alternate rows shifted) and a head-up display: a top bar with score, moves and
// targets, a star bar, the coin counter and a pause button, over a 540 × 960 screen.
struct FullLevelFrame {
    // Owns the scene and the subsystem that g points to, so g is valid only as long as this engine
    // lives.
    std::unique_ptr<hx::Engine> engine;
    hx::Graphics* g = nullptr;
    hx::SoftwareRenderer renderer{540, 960};

    FullLevelFrame() {
        hx::Log::SetConsole(false);
        auto options = Options();
        engine = hexpop::app::CreateEngine(options);
        hexpop::app::StartBackends(*engine, options, nullptr);
        g = engine->GetSubsystem<hx::Graphics>();
        auto* cam = hx::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        // The orthographic size is half the view height: 14.8 / 540 × 960 × 0.5 is about 13.16,
        // which makes a 540 × 960 picture 14.8 units across.
        cam->AddComponent<hx::Camera>()->SetOrthographicSize(14.8f / 540 * 960 * 0.5f);
        auto* bg = hx::GameObject::Create("bg")->AddComponent<hx::SpriteRenderer>();
        bg->SetSprite("bg_game");
        bg->SetSortingOrder(-100);
        // 14.8 units across: balls of 0.35 radius at 0.7 spacing, hexagonally packed.
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 20; ++col) {
                auto* go = hx::GameObject::Create("ball");
                // Row 0 runs from -7 to 6.3 and row 1 from -6.65 to 6.65. The row step of 0.61 is
                // close to 0.7 × 0.866, the row height of hexagonal packing.
                float x = -7.0f + 0.7f * static_cast<float>(col) + (row % 2 ? 0.35f : 0.0f);
                go->transform().SetPosition({x, 11.0f - 0.61f * static_cast<float>(row), 0});
                go->transform().SetLocalScale(0.5f);
                auto* r = go->AddComponent<hx::SpriteRenderer>();
                // 7 % 6 is 1, so each row starts one sprite further on: row 0 begins with ball_0,
                // row 1 with ball_1 and row 6 with ball_0 again. Neighbours in a row differ, and
                // all six sprites are drawn.
                r->SetSprite("ball_" + std::to_string((row * 7 + col) % 6));
                r->SetSortingLayer("Bubble");
            }
        auto* canvas = hx::GameObject::CreateWith<hx::RectTransform>("HUD");
        canvas->AddComponent<hx::Canvas>();
        canvas->AddComponent<hx::CanvasScaler>();
        hx::Transform* root = &canvas->transform();
        hx::RectTransform* bar = Node("TopBar", root, {0.5f, 1}, {0, -110}, {1060, 200});
        Image(bar, "panel_dark");
        Label(Node("Score", bar, {0.5f, 0.5f}, {-330, 20}, {300, 80}), "12 340", 60);
        Label(Node("ScoreCaption", bar, {0.5f, 0.5f}, {-330, -45}, {300, 50}), "Score", 36);
        Label(Node("Moves", bar, {0.5f, 0.5f}, {0, 10}, {200, 120}), "17", 96);
        for (int i = 0; i < 3; ++i) {
            hx::RectTransform* slot = Node("Target" + std::to_string(i), bar, {0.5f, 0.5f},
                                           {230 + 120 * static_cast<float>(i), 10}, {110, 110});
            Image(slot, "panel_slot");
            Image(Node("Icon", slot, {0.5f, 0.5f}, {0, 10}, {80, 80}), "ball_" + std::to_string(i))
                ->type = hx::UiImage::EType::Simple;
            Label(Node("Count", slot, {0.5f, 0.5f}, {0, -40}, {100, 40}), "5", 34);
        }
        hx::RectTransform* stars = Node("StarBar", root, {0.5f, 1}, {0, -250}, {700, 50});
        Image(stars, "bar_bg");
        auto* fill = Image(Node("Fill", stars, {0.5f, 0.5f}, {-100, 0}, {500, 40}), "bar_fill");
        // Replaces the sliced type set by Image, so that the fill amount of 0.6 shows 60 % of the
        // bar.
        fill->type = hx::UiImage::EType::Filled;
        fill->SetFillAmount(0.6f);
        hx::RectTransform* coins = Node("Coins", root, {0, 0}, {180, 90}, {300, 100});
        Image(coins, "panel_dark");
        Label(Node("Amount", coins, {0.5f, 0.5f}, {30, 0}, {200, 90}), "1 250", 54);
        hx::RectTransform* pause = Node("Pause", root, {1, 0}, {-100, 90}, {130, 130});
        Image(pause, "button_blue");
        pause->gameObject().AddComponent<hx::Button>();
        Image(Node("Icon", pause, {0.5f, 0.5f}, {0, 0}, {80, 80}), "icon_pause")->type =
            hx::UiImage::EType::Simple;
        // Steps once while still in the constructor, so the work of a first step stays out of the
        // timed loop.
        engine->Step(1);
    }
};

void BM_SoftwareFrame400BallsWithHud(benchmark::State& state) {
    FullLevelFrame f;
    for (auto _ : state) {
        f.g->Collect();
        f.renderer.Present(f.g->drawList(), f.g->textures(), hx::Camera::main());
        benchmark::DoNotOptimize(f.renderer.image().pixels.data());
    }
    state.counters["commands"] = static_cast<double>(f.g->drawList().commands().size());
}
BENCHMARK(BM_SoftwareFrame400BallsWithHud)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first rendered frame of the title, as `hexpop` starts: engine, null
// backends, the art and the sounds, the game's wiring, the persistent objects, the title
// scene, one frame and its software rendering (texts are rasterised on that first draw).
// Warm: after the first repetition the art comes from the process's shared pictures, so
// this is start-up without the painting; a cold start is scripts/perf-figures.sh's, a fresh
// process each time.
void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    hx::Log::SetConsole(false);
    for (auto _ : state) {
        auto options = Options();
        auto engine = hexpop::app::CreateEngine(options);
        hexpop::app::StartBackends(*engine, options, nullptr);
        hexpop::app::RegisterGame(*engine);
        hexpop::app::CreatePersistentObjects();
        hexpop::app::StartAtTitle(*engine);
        engine->Step(1);
        hx::Graphics* g = engine->GetSubsystem<hx::Graphics>();
        hx::SoftwareRenderer renderer(540, 960);
        g->Collect();
        renderer.Present(g->drawList(), g->textures(), hx::Camera::main());
        benchmark::DoNotOptimize(renderer.image().pixels.data());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two biggest parts of a cold start on their own. Each repetition paints for a palette
// of its own, so the process's shared pictures are never reused; its real time counts the
// worker threads that share the painting.
void BM_RegisterGameArt(benchmark::State& state) {
    hx::Log::SetConsole(false);
    float shade = 0;
    for (auto _ : state) {
        shade += 1.0f / 1024;
        const std::vector<Color> palette = {{1, shade, 0, 1}, {1, 0.92f, 0.016f, 1},
                                            {0, 0, 1, 1},     {0, 1, 0, 1},
                                            {0.5f, 0, 1, 1},  {1, 0.5f, 0, 1}};
        hx::Engine engine;
        auto& g = engine.AddSubsystem<hx::Graphics>();
        hexpop::RegisterGameArt(g, palette);
        benchmark::DoNotOptimize(g.FindSprite("ball_0"));
    }
}
BENCHMARK(BM_RegisterGameArt)->Unit(benchmark::kMillisecond)->UseRealTime();

// What start-up now pays for the sounds: their names and recipes, nothing synthesised.
void BM_RegisterGameSounds(benchmark::State& state) {
    hx::Log::SetConsole(false);
    for (auto _ : state) {
        hx::Engine engine;
        auto& audio = engine.AddSubsystem<hx::Audio>(nullptr);
        hexpop::RegisterGameSounds(audio);
        benchmark::DoNotOptimize(audio.clipCount());
    }
}
BENCHMARK(BM_RegisterGameSounds)->Unit(benchmark::kMillisecond);

// Synthesising every clip anew: what start-up paid before clips were made on first use.
void BM_SynthesiseEveryGameSound(benchmark::State& state) {
    const auto names = hexpop::GameSoundNames();
    for (auto _ : state)
        for (const std::string& n : names)
            benchmark::DoNotOptimize(hexpop::SynthesiseGameSound(n).samples.data());
}
BENCHMARK(BM_SynthesiseEveryGameSound)->Unit(benchmark::kMillisecond);

}  // namespace
