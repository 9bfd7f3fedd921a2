/*
 * Times the software drawing of a full ball field with art made on the spot. Field paints six ball
 * sprites and a gradient background, sets up a camera and places 400 balls. One benchmark then
 * collects the draw list and rasterises it, the other only collects, so the difference between
 * them is roughly the cost of the pixels.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A 540 × 960 frame of a 400-ball field (20 rows of 20, alternate rows shifted) over a
// full-screen background, as a level looks when its field is full.
struct Field {
    // Declared first so that it exists before the constructor body creates objects, and is
    // destroyed after the renderer.
    hx::Engine engine;
    hx::Graphics* g;
    hx::SoftwareRenderer renderer{540, 960};
    Field() {
        hx::Log::SetConsole(false);
        g = &engine.AddSubsystem<hx::Graphics>();
        const hx::Color palette[] = {{1, 0, 0}, {1, 0.92f, 0.016f}, {0, 0, 1},
                                     {0, 1, 0}, {0.5f, 0, 1},       {1, 0.5f, 0}};
        for (int i = 0; i < 6; ++i) {
            hx::ArtCanvas cv(128, 128);
            cv.ShadedBall({64, 64}, 62.5f, palette[i]);
            hx::Sprite s;
            s.name = "ball_" + std::to_string(i);
            s.texture = g->textures().Add(s.name, cv.ToImage());
            s.w = s.h = 128;
            // 128 pixels are thus 1.4 units wide; the scale of 0.5 given to each ball below makes
            // that 0.7, equal to the column step.
            s.pixelsPerUnit = 128 / 1.4f;
            g->AddSprite(s);
        }
        hx::ArtCanvas bg(270, 480);
        // The shape function gives -1 everywhere, so only the vertical gradient varies from pixel
        // to pixel.
        bg.Fill([](hx::Vec2) { return -1.0f; },
                hx::ArtCanvas::Vertical(0, {0.3f, 0.5f, 0.9f, 1}, 480, {0.5f, 0.3f, 0.7f, 1}));
        hx::Sprite b;
        b.name = "bg";
        b.texture = g->textures().Add("bg", bg.ToImage());
        b.w = 270;
        b.h = 480;
        // Makes the background 14.8 units wide and 14.8 × 480 / 270, about 26.3, high, which is
        // just what the camera below shows.
        b.pixelsPerUnit = 270 / 14.8f;
        g->AddSprite(b);
        auto* cam = hx::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<hx::Camera>()->SetOrthographicSize(14.8f / 540 * 960 * 0.5f);
        auto* bgo = hx::GameObject::Create("bg")->AddComponent<hx::SpriteRenderer>();
        bgo->SetSprite("bg");
        bgo->SetSortingOrder(-1);
        // 14.8 units across: balls of 0.7 radius at 0.74 spacing overlap slightly, as packed.
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 20; ++col) {
                auto* go = hx::GameObject::Create("ball");
                float x = -7.0f + 0.7f * static_cast<float>(col) + (row % 2 ? 0.35f : 0.0f);
                go->transform().SetPosition({x, 12.5f - 0.61f * static_cast<float>(row), 0});
                go->transform().SetLocalScale(0.5f);
                auto* r = go->AddComponent<hx::SpriteRenderer>();
                // Each row starts one colour further on, since 7 % 6 is 1.
                r->SetSprite("ball_" + std::to_string((row * 7 + col) % 6));
                r->SetSortingLayer("Bubble");
            }
    }
};

void BM_SoftwareFrame400Balls(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        f.g->Collect();
        f.renderer.Present(f.g->drawList(), f.g->textures(), hx::Camera::main());
        benchmark::DoNotOptimize(f.renderer.image().pixels.data());
    }
    state.counters["commands"] = static_cast<double>(f.g->drawList().commands().size());
}
BENCHMARK(BM_SoftwareFrame400Balls)->Unit(benchmark::kMillisecond);

// The scene does not change, so each pass rebuilds the same list.
void BM_CollectAndSort400Balls(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        f.g->Collect();
        benchmark::DoNotOptimize(f.g->drawList().commands().data());
    }
}
BENCHMARK(BM_CollectAndSort400Balls)->Unit(benchmark::kMicrosecond);

}  // namespace
