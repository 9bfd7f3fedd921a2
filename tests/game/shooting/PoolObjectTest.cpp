/*
 * Runs the object pool against a real engine whose only template is an empty "Spark". Objects come
 * out through GetPool or GetObject, go back through Return, and the tests compare raw pointers to
 * see which object is handed out next. The pools are reached through the class itself, not through
 * an instance held by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/shooting/PoolObject.h"

namespace {

using hexpop::PoolObject;

struct PoolFixture : ::testing::Test {
    hx::Engine engine;
    PoolFixture() {
        engine.templates().RegisterBuilder("Spark", [](hx::GameObject&) {});
    }
};

TEST_F(PoolFixture, ReturnedObjectsAreReusedOldestFirst) {
    hx::GameObject* a = PoolObject::GetPool("Spark");
    hx::GameObject* b = PoolObject::GetPool("Spark");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Spark");
    // b goes back before a, so b waits longest and must come out first; a last-in, first-out store
    // would hand out a here.
    PoolObject::Return(b);
    PoolObject::Return(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(PoolObject::GetObject("Spark"), b);
    EXPECT_EQ(PoolObject::GetObject("Spark"), a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolFixture, DoubleReturnNeverHandsOutABusyObject) {
    hx::GameObject* a = PoolObject::GetPool("Spark");
    PoolObject::Return(a);
    PoolObject::Return(a);  // queued twice
    hx::GameObject* first = PoolObject::GetObject("Spark");
    hx::GameObject* second = PoolObject::GetObject("Spark");
    EXPECT_EQ(first, a);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, a);  // the second queue entry is in use again: a new object instead
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(PoolFixture, UnknownPoolNameIsLoggedAndYieldsNothing) {
    hx::Log::StartCapture();
    EXPECT_EQ(PoolObject::GetObject("Nope"), nullptr);
    auto lines = hx::Log::StopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "Pool with name Nope not found");
    EXPECT_EQ(lines.back().level, hx::ELogLevel::Error);
}

TEST_F(PoolFixture, ObjectsWithoutAPoolAreOnlyDeactivated) {
    hx::GameObject* loose = hx::GameObject::Create("Loose");
    PoolObject::Return(loose);
    EXPECT_FALSE(loose->activeSelf());
    PoolObject::Return(nullptr);  // nothing happens
}

TEST_F(PoolFixture, DestroyingAPoolForgetsEveryPool) {
    PoolObject::GetPool("Spark");
    ASSERT_EQ(PoolObject::pools().count("Spark"), 1u);
    // The map is checked only after a frame has run, so the pool does not have to drop its entries
    // within the Destroy call.
    hx::GameObject::Destroy(&PoolObject::pools()["Spark"]->gameObject());
    engine.Step();
    EXPECT_TRUE(PoolObject::pools().empty());
}

}  // namespace
