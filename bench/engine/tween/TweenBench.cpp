/*
 * Times the tween manager in steady running and under churn. Two benchmarks create 1250 tweens
 * that loop without end, run one engine step and then call the manager's hook directly, so the
 * rest of a frame is left out. The third creates short tweens and runs whole engine steps, so the
 * cost of starting and finishing them is included.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

// The game's capacity: 1250 tweens alive at once, each advanced one frame. Endless yoyo loops
// keep the count steady however many frames run.
void BM_Advance1250Tweens(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    auto& tweens = engine.AddSubsystem<hx::TweenManager>();
    tweens.SetCapacity(1250, 512);
    std::vector<hx::Transform*> objects;
    for (int i = 0; i < 125; ++i) objects.push_back(&hx::GameObject::Create("Ball")->transform());
    for (int i = 0; i < 1250; ++i) {
        // Ten tweens fall on each object, and since 125 is a multiple of 5 they are all of one
        // kind: object 0 gets tweens 0, 125, 250 and so on, all DOMoveX. Each kind has 250 tweens.
        hx::Transform& t = *objects[static_cast<size_t>(i % 125)];
        switch (i % 5) {
            case 0:
                hx::DOMoveX(t, 5, 1).SetLoops(-1, hx::ELoopType::Yoyo);
                break;
            case 1:
                hx::DOScale(t, 2.0f, 0.7f).SetLoops(-1, hx::ELoopType::Yoyo);
                break;
            case 2:
                hx::DOLocalRotate(t, 360, 1.3f, hx::ERotateMode::FastBeyond360).SetLoops(-1);
                break;
            case 3:
                hx::DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f).SetLoops(-1);
                break;
            default:
                hx::DOLocalMoveY(t, 1, 0.9f).SetEase(hx::EEase::InOutSine).SetLoops(-1);
        }
    }
    engine.Step();
    for (auto _ : state) tweens.OnAfterRoutines();
    state.counters["tweens"] = static_cast<double>(tweens.liveTweens());
}
BENCHMARK(BM_Advance1250Tweens)->Unit(benchmark::kMicrosecond);

// 1250 tweens inside 250 sequences of five.
void BM_Advance250SequencesOfFive(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    auto& tweens = engine.AddSubsystem<hx::TweenManager>();
    tweens.SetCapacity(1250, 512);
    for (int i = 0; i < 250; ++i) {
        hx::Transform& t = hx::GameObject::Create("Icon")->transform();
        // Join runs the rotation beside the move before it, so one pass takes 0.2 + 0.5 + 0.5 +
        // 0.3 = 1.5 s, and there and back 3 s.
        hx::DOTween::Sequence()
            .Append(hx::DOScale(t, 2.0f, 0.2f))
            .Append(hx::DOMove(t, {3, 4, 0}, 0.5f).SetEase(hx::EEase::InOutBack))
            .Join(hx::DOLocalRotate(t, 1000, 0.5f, hx::ERotateMode::FastBeyond360))
            .Append(hx::DOScale(t, 1.0f, 0.5f))
            .Append(hx::DOMoveX(t, 0, 0.3f))
            .SetLoops(-1, hx::ELoopType::Yoyo);
    }
    engine.Step();
    for (auto _ : state) tweens.OnAfterRoutines();
}
BENCHMARK(BM_Advance250SequencesOfFive)->Unit(benchmark::kMicrosecond);

// Creating and finishing short tweens: the churn of a big clear.
void BM_CreateAndCompleteTween(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    auto& tweens = engine.AddSubsystem<hx::TweenManager>();
    tweens.SetCapacity(1250, 512);
    hx::Transform& t = hx::GameObject::Create("Ball")->transform();
    for (auto _ : state) {
        // 0.01 s is less than a frame of 1/60 s, so at that rate a single step finishes the whole
        // batch.
        for (int i = 0; i < 100; ++i) hx::DOScale(t, 0.0f, 0.01f);
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndCompleteTween)->Unit(benchmark::kMicrosecond);

}  // namespace
