/*
 * Times canvas layout, drawing and hit testing on one UI tree of 100 tiles, which ShopCanvas
 * builds in its own engine. Two benchmarks submit the tree to a draw list, one unchanged and one
 * with a new text on each pass, so their difference shows what a text change costs. The third
 * sends a point through the event system instead.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

// A shop-like canvas: a grid of 100 tiles, each an image with a text label (200 graphics).
struct ShopCanvas {
    hx::Engine engine;
    hx::Canvas* canvas = nullptr;
    // Borrowed from the engine's objects; kept so that a benchmark can change a single text.
    std::vector<hx::Text*> labels;
    ShopCanvas() {
        engine.AddSubsystem<hx::Graphics>();
        engine.AddSubsystem<hx::EventSystem>();
        auto* root = hx::GameObject::CreateWith<hx::RectTransform>("Canvas");
        canvas = root->AddComponent<hx::Canvas>();
        root->AddComponent<hx::CanvasScaler>();
        auto* grid = hx::GameObject::CreateWith<hx::RectTransform>("Grid", &root->transform());
        auto* rt = static_cast<hx::RectTransform*>(&grid->transform());
        // Anchors at opposite corners with a size delta of zero make the grid fill its parent;
        // each label fills its tile in the same way.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        auto* g = grid->AddComponent<hx::GridLayoutGroup>();
        g->cellSize = {200, 150};
        g->spacing = {10, 10};
        for (int i = 0; i < 100; ++i) {
            auto* tile = hx::GameObject::CreateWith<hx::RectTransform>("Tile", &grid->transform());
            tile->AddComponent<hx::UiImage>();
            auto* label =
                hx::GameObject::CreateWith<hx::RectTransform>("Label", &tile->transform());
            auto* lrt = static_cast<hx::RectTransform*>(&label->transform());
            lrt->SetAnchors({0, 0}, {1, 1});
            lrt->SetSizeDelta({0, 0});
            auto* t = label->AddComponent<hx::Text>();
            t->fontSize = 36;
            t->alignment = hx::ETextAnchor::MiddleCenter;
            t->SetText("<color=#FFFF70>+" + std::to_string(i * 10) + "</color> coins");
            labels.push_back(t);
        }
    }
};

void BM_CanvasLayoutAndSubmit200(benchmark::State& state) {
    ShopCanvas shop;
    hx::DrawList list;
    auto& store = hx::Graphics::Current()->textures();
    shop.canvas->SubmitTo(list, &store);  // first frame renders the texts
    for (auto _ : state) {
        // Emptied on each pass, so the list holds one frame at a time and the quad count after the
        // loop is that of the last frame.
        list.Clear();
        benchmark::DoNotOptimize(shop.canvas->SubmitTo(list, &store));
    }
    state.counters["quads"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_CanvasLayoutAndSubmit200)->Unit(benchmark::kMicrosecond);

void BM_CanvasSubmitWithOneTextChangedPerFrame(benchmark::State& state) {
    ShopCanvas shop;
    hx::DrawList list;
    auto& store = hx::Graphics::Current()->textures();
    shop.canvas->SubmitTo(list, &store);
    int n = 0;
    for (auto _ : state) {
        // The number rises on each pass, so the string always differs from the one before, while
        // the other 99 labels stay as they are.
        shop.labels[0]->SetText("Score: " + std::to_string(++n));
        list.Clear();
        benchmark::DoNotOptimize(shop.canvas->SubmitTo(list, &store));
    }
}
BENCHMARK(BM_CanvasSubmitWithOneTextChangedPerFrame)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll200(benchmark::State& state) {
    ShopCanvas shop;
    // No submit or step has run here, so the layout is brought up to date before the first ray.
    hx::Canvas::ForceUpdateCanvases();
    auto* es = hx::EventSystem::current();
    for (auto _ : state) benchmark::DoNotOptimize(es->RaycastAll({540, 960}));
}
BENCHMARK(BM_RaycastAll200)->Unit(benchmark::kMicrosecond);

}  // namespace
