/*
 * Times casts, overlap queries and whole steps of 2D physics against a field of 600 circle
 * colliders. The query benchmarks sync the transforms before timing, so that the field's first
 * sync is not counted. One of them moves an object on each pass to bring the sync check back in;
 * the step benchmark adds moving bodies.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using hx::GameObject;
using hx::Physics2D;
using hx::Vec2;

// A bubble field: 60 rows of 10 pinned balls (radius 0.7, 1.45 apart), no bodies.
void BuildField(hx::Transform* parent = nullptr) {
    for (int row = 0; row < 60; ++row) {
        for (int col = 0; col < 10; ++col) {
            auto* go = GameObject::Create("Ball", parent);
            go->SetLayer(6);
            // Centres the columns on x 0: an even row runs from -6.525 to 6.525, and an odd row is
            // shifted by half the spacing. Rows are about 1.256 apart, so neighbours are 1.45 from
            // centre to centre and, with a diameter of 1.4, do not touch.
            float x = (static_cast<float>(col) - 4.5f) * 1.45f + (row % 2 ? 0.725f : 0.0f);
            go->transform().SetLocalPosition({x, 3 + static_cast<float>(row) * 1.45f * 0.866f, 0});
            go->AddComponent<hx::CircleCollider2D>()->SetRadius(0.7f);
        }
    }
}

void BM_CircleCastIntoField(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    engine.AddSubsystem<Physics2D>();
    BuildField();
    Physics2D::SyncTransforms();
    float angle = 0;
    for (auto _ : state) {
        // Sweeps the aim from -0.6 to about 0.6 radians off straight up and jumps back, so the
        // casts meet different balls.
        angle = angle > 0.6f ? -0.6f : angle + 0.01f;
        Vec2 dir{std::sin(angle), std::cos(angle)};
        // 192 is 64 + 128, the bits of layers 6 and 7, so the mask takes in the field's layer 6.
        benchmark::DoNotOptimize(Physics2D::CircleCast({0, -5}, 0.2f, dir, 100, 192));
    }
}
BENCHMARK(BM_CircleCastIntoField);

// The aim cast as the game makes it: three nearest hits into a reused buffer.
void BM_CircleCastNonAlloc3(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    engine.AddSubsystem<Physics2D>();
    BuildField();
    Physics2D::SyncTransforms();
    std::array<hx::RaycastHit2D, 3> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Physics2D::CircleCastNonAlloc({0.3f, -5}, 0.2f, {0.05f, 1}, buffer, 100, 192));
}
BENCHMARK(BM_CircleCastNonAlloc3);

// A cast after an unrelated transform moved: the sync check walks the field's stamps.
void BM_CircleCastAfterAMove(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    engine.AddSubsystem<Physics2D>();
    auto* field = GameObject::Create("Field");
    BuildField(&field->transform());
    auto* flying = GameObject::Create("Flying");
    Physics2D::SyncTransforms();
    float y = 0;
    for (auto _ : state) {
        y += 0.001f;
        flying->transform().SetPosition({0, y});
        benchmark::DoNotOptimize(Physics2D::CircleCast({0, -5}, 0.2f, {0, 1}, 100, 192));
    }
}
BENCHMARK(BM_CircleCastAfterAMove);

void BM_OverlapCircleInField(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    engine.AddSubsystem<Physics2D>();
    BuildField();
    Physics2D::SyncTransforms();
    std::array<hx::Collider2D*, 20> buffer{};
    int i = 0;
    for (auto _ : state) {
        // The queries visit 60 spots and then repeat. In even rows a spot lies on a ball, in odd
        // rows midway between two. The circle reaches balls whose centres are within 1.5 + 0.7 =
        // 2.2, which is at most 10, so the buffer of 20 has room.
        Vec2 at{(static_cast<float>(i % 10) - 4.5f) * 1.45f,
                3 + static_cast<float>(i % 60) * 1.256f};
        ++i;
        benchmark::DoNotOptimize(Physics2D::OverlapCircleNonAlloc(at, 1.5f, buffer, 1u << 6));
    }
}
BENCHMARK(BM_OverlapCircleInField);

// One physics step: the field plus 20 balls falling through it onto a floor.
void BM_StepFieldWith20Falling(benchmark::State& state) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    auto& physics = engine.AddSubsystem<Physics2D>();
    BuildField();
    auto* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -10});
    floor->AddComponent<hx::BoxCollider2D>()->SetSize({30, 1});
    std::vector<hx::Rigidbody2D*> falling;
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Falling");
        // The balls start one unit apart at y 0, under the field's lowest row at y 3; the floor's
        // top is at -9.5.
        go->transform().SetPosition({static_cast<float>(i) - 10, 0});
        go->AddComponent<hx::CircleCollider2D>()->SetRadius(0.4f);
        auto* rb = go->AddComponent<hx::Rigidbody2D>();
        rb->SetGravityScale(2.5f);
        falling.push_back(rb);
    }
    int steps = 0;
    for (auto _ : state) {
        // 100 steps of 0.02 s are 2 s of simulated time. The velocity is cleared with the
        // position, or a ball would restart at its old speed.
        if (++steps % 100 == 0) {  // keep them falling rather than resting
            state.PauseTiming();
            for (size_t i = 0; i < falling.size(); ++i) {
                falling[i]->transform().SetPosition({static_cast<float>(i) - 10, 0});
                falling[i]->SetVelocity({0, 0});
            }
            state.ResumeTiming();
        }
        physics.Step(0.02f);
    }
}
BENCHMARK(BM_StepFieldWith20Falling)->Unit(benchmark::kMicrosecond);

}  // namespace
