/*
 * Times three basic engine costs: making and destroying objects, resuming coroutines and updating
 * components. Each benchmark owns its engine and fills it through calls that name no engine, so
 * that engine must be built first. The item counts turn the times into rates per object, routine
 * or component.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using hx::GameObject;

void BM_CreateAndDestroy10k(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    for (auto _ : state) {
        std::vector<GameObject*> objects;
        objects.reserve(10000);
        for (int i = 0; i < 10000; ++i) objects.push_back(GameObject::Create("Ball"));
        for (GameObject* o : objects) GameObject::Destroy(o);
        engine.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateAndDestroy10k)->Unit(benchmark::kMillisecond);

// The routine keeps a reference to counter, not a copy, so the caller's variable must live as long
// as the routine may be resumed.
hx::Routine Tick(int& counter) {
    for (;;) {
        ++counter;
        co_await hx::NextFrame();
    }
}

class Host : public hx::Component {};

void BM_Resume10kRoutines(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < 10000; ++i) host->StartCoroutine(Tick(counter));
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

class Spinner : public hx::Component {
public:
    void Update() override { transform().Rotate(hx::Time::deltaTime() * 90.0f); }
};

void BM_FrameWith1000UpdatingComponents(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    for (int i = 0; i < 1000; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    // A first step outside the loop keeps one-time start work out of the timing.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
