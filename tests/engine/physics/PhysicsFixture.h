/*
 * Supplies the shared base for physics tests: an engine with the physics subsystem, helpers that
 * build objects with colliders and bodies, and a component that logs callbacks. A test places
 * objects with Circle or Box, may add a Body or a Recorder to them, and then either queries
 * physics directly or runs FixedSteps and reads the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Writes every callback it receives as "<callback> <other object's name>".
class Recorder : public hx::Component {
public:
    // Entries are appended in the order the callbacks arrive, so a test can check their sequence
    // as well as their content.
    std::vector<std::string> log;
    // Overwritten by each new hit; it still has its default value if no collision has begun.
    hx::Collision2D lastCollision;

    void OnTriggerEnter2D(hx::Collider2D& other) override {
        log.push_back("enter " + other.gameObject().name);
    }
    void OnTriggerExit2D(hx::Collider2D& other) override {
        log.push_back("exit " + other.gameObject().name);
    }
    void OnCollisionEnter2D(const hx::Collision2D& c) override {
        log.push_back("hit " + c.collider->gameObject().name);
        lastCollision = c;
    }
};

// A fresh engine with physics for each test.
class PhysicsTest : public ::testing::Test {
protected:
    // The reference is bound to the subsystem that the engine returns, so engine must stay
    // declared before physics: members are built in declaration order.
    PhysicsTest() : physics(engine.AddSubsystem<hx::Physics2D>()) { hx::Log::SetConsole(false); }

    hx::GameObject* Circle(const std::string& name, hx::Vec2 at, float radius, int layer = 0,
                           bool trigger = false) {
        // The position is given in world space, and the returned pointer lets a test add further
        // components or change the transform.
        auto* go = hx::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<hx::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return go;
    }
    hx::GameObject* Box(const std::string& name, hx::Vec2 at, hx::Vec2 size, int layer = 0,
                        bool trigger = false) {
        auto* go = hx::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<hx::BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    // Takes an object that already exists, normally one from Circle or Box, and returns the body
    // so that a test can tune it further.
    hx::Rigidbody2D* Body(hx::GameObject* go, hx::ERigidbodyType2D type) {
        auto* rb = go->AddComponent<hx::Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }

    // Frames of exactly one physics step each.
    void FixedSteps(int n = 1) {
        // The step length is passed in rather than read from a clock, so results don't depend on
        // how fast the machine is.
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }

    hx::Engine engine;
    hx::Physics2D& physics;
};

}  // namespace physics_test
