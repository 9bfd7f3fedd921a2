/*
 * Checks hx::ParticleSystem and hx::TrailRenderer by advancing time by hand and comparing counts,
 * particle values and draw commands with figures worked out in advance. The fixture holds an
 * engine with a Graphics subsystem, and Make() builds a configured system from a JSON recipe.
 * Particle tests advance with Simulate(), while the trail test moves its object between calls to
 * engine.Step(). Drawing is checked by calling Collect() first and then reading the draw list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using hx::ParticleSystem;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        graphics = &engine.AddSubsystem<hx::Graphics>();
    }
    ParticleSystem* Make(const char* recipe) {
        auto* go = hx::GameObject::Create("FX");
        auto* ps = go->AddComponent<ParticleSystem>();
        // The component is off while the recipe is read and comes on only when fully configured.
        // Tests then go straight to Simulate() without calling Play().
        ps->SetEnabled(false);
        hx::Json j = hx::Json::parse(recipe);
        hx::RecordReader r(j, "test recipe");
        ps->Configure(r);
        EXPECT_TRUE(r.Ok()) << r.Error();
        ps->SetEnabled(true);
        return ps;
    }
    hx::Engine engine;
    hx::Graphics* graphics = nullptr;
};

TEST_F(ParticleTest, EmitsBurstsAndRateAsConfigured) {
    struct Case {
        const char* recipe;
        float seconds;
        int expected;
    };
    // Lifetimes of 5 s outlast every run, so the live count equals the number emitted. The second
    // case fires at 0.05, 0.15 and 0.25 s, giving 3 * 4 = 12; the looping one fires at 0, 0.5 and
    // 1.0 s, giving 3 * 3 = 9.
    const Case cases[] = {
        // a single burst at the start
        {R"({"looping": false, "rateOverTime": 0, "startLifetime": [5, 5],
             "bursts": [{"time": 0, "count": 12}]})",
         0.5f, 12},
        // three cycles of 4, 0.1 s apart
        {R"({"looping": false, "rateOverTime": 0, "startLifetime": [5, 5],
             "bursts": [{"time": 0.05, "count": 4, "cycles": 3, "interval": 0.1}]})",
         0.5f, 12},
        // 20 a second for a one-second run
        {R"({"looping": false, "duration": 1, "rateOverTime": 20, "startLifetime": [5, 5]})", 2.0f,
         20},
        // looping: the burst comes again each cycle
        {R"({"looping": true, "duration": 0.5, "rateOverTime": 0, "startLifetime": [5, 5],
             "bursts": [{"time": 0, "count": 3}]})",
         1.26f, 9},
        // capped by maxParticles
        {R"({"looping": false, "rateOverTime": 0, "maxParticles": 7, "startLifetime": [5, 5],
             "bursts": [{"time": 0, "count": 50}]})",
         0.2f, 7},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(c.recipe);
        // The 1e-4 margin keeps rounding in the summed t from adding a step: 0.5 s must be 25
        // steps of 0.02 s.
        for (float t = 0; t < c.seconds - 1e-4f; t += 0.02f) ps->Simulate(0.02f);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.recipe;
    }
}

TEST_F(ParticleTest, ParticlesAgeFallAndStopTheSystem) {
    ParticleSystem* ps = Make(R"({"looping": false, "duration": 0.1, "rateOverTime": 0,
        "startLifetime": [0.5, 0.5], "startSpeed": [0, 0], "gravityModifier": 1,
        "startSize": [1, 1], "sizeOverLifetime": [1, 0],
        "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]], "bursts": [{"count": 5}]})");
    int stopped = 0;
    ps->onStopped = [&] { ++stopped; };
    // This short step releases the burst. The one after it brings the particles to about 0.25 s of
    // their 0.5 s life, and the 0.03 tolerance covers being 0.01 s younger.
    ps->Simulate(0.01f);
    ps->Simulate(0.24f);
    std::vector<hx::Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 5);
    EXPECT_LT(live[0].position.y, -0.2f);    // gravity pulled it down
    EXPECT_NEAR(live[0].size, 0.5f, 0.03f);  // halfway through its life: half size
    EXPECT_NEAR(live[0].color.a, 0.5f, 0.03f);
    // The 0.1 s duration is over, but live particles keep the system playing.
    EXPECT_TRUE(ps->isPlaying());
    // Takes the age past 0.5 s: the particles die, the system stops and onStopped is called once.
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, LiveParticlesCanBeReadAndWrittenAndAreDrawn) {
    ParticleSystem* ps = Make(R"({"looping": false, "rateOverTime": 0, "startLifetime": [9, 9],
        "bursts": [{"count": 3}], "sortingLayer": "FX", "sortingOrder": 4})");
    ps->Simulate(0.01f);
    std::vector<hx::Particle> live;
    ps->GetParticles(live);
    live.pop_back();
    live[0].position = {7, 7, 0};
    // Replaces the live set with the edited copy, so a particle left out of the vector is gone.
    ps->SetParticles(live);
    EXPECT_EQ(ps->particleCount(), 2);
    graphics->Collect();
    ASSERT_EQ(graphics->drawList().commands().size(), 2u);
    const hx::DrawCommand& c = graphics->drawList().commands()[0];
    EXPECT_EQ(c.layer, graphics->sortingLayers().ValueOf("FX"));
    EXPECT_EQ(c.order, 4);
    // Corners 0 and 2 are opposite, so their midpoint is the particle's centre whatever its size.
    EXPECT_NEAR((c.v[0].position.x + c.v[2].position.x) / 2, 7, 1e-4f);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        hx::EngineConfig cfg;
        cfg.seed = seed;
        hx::Engine e(cfg);
        e.AddSubsystem<hx::Graphics>();
        auto* ps = hx::GameObject::Create("FX")->AddComponent<ParticleSystem>();
        ps->startSpeed = {1, 9};
        ps->rateOverTime = 50;
        ps->Play();
        for (int i = 0; i < 10; ++i) ps->Simulate(0.02f);
        std::vector<hx::Particle> out;
        ps->GetParticles(out);
        return out;
    };
    auto a = run(5), b = run(5), c = run(6);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_NE(a[0].velocity, c[0].velocity);
}

TEST_F(ParticleTest, TrailFollowsItsObjectFadesAndClears) {
    auto* go = hx::GameObject::Create("Star");
    auto* trail = go->AddComponent<hx::TrailRenderer>();
    // Points live for 0.1 s, longer than the four steps below but shorter than the ten that
    // follow.
    trail->time = 0.1f;
    for (int i = 0; i < 4; ++i) {
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        engine.Step();
    }
    EXPECT_EQ(trail->positionCount(), 4);
    graphics->Collect();
    // Four points are joined by three segments, with one command for each.
    EXPECT_EQ(graphics->drawList().commands().size(), 3u);
    for (int i = 0; i < 10; ++i) engine.Step();  // standing still: old points fade out
    EXPECT_LE(trail->positionCount(), 1);
    go->transform().SetPosition({9, 0, 0});
    engine.Step();
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
