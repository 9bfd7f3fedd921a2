#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/RaycastHit2D.h"

namespace hx {

class Collider2D;
class Rigidbody2D;
class Templates;
struct PhysicsWorld;

// The 2D physics of one engine, over a Box2D world. Add it with
// engine.AddSubsystem<Physics2D>(); game code uses the static functions, which act on the
// current engine's instance (and answer "nothing" when it has none).
//
// Each fixed step: transforms moved by code are pushed to the bodies, the world steps,
// dynamic bodies write their pose back, and the trigger and collision callbacks go to every
// component of both objects (and of the body's object when the collider sits on a child).
// Queries see transforms as they are at the moment of the query.
//
// Layers: a pair of layers whose collision is ignored makes no contacts, no trigger
// callbacks and no trigger detection. Layer masks of queries select the colliders' layers.
// Queries hit triggers unless queriesHitTriggers is turned off.
class Physics2D : public Subsystem {
public:
    static constexpr unsigned kAllLayers = 0xffffffffu;
    // Every layer but "Ignore Raycast" (2), the default mask of queries.
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The current engine's physics, or none.
    static Physics2D* Get();
    // Component types for template recipes: "Rigidbody2D", "CircleCollider2D",
    // "BoxCollider2D", "EdgeCollider2D".
    static void RegisterComponents(Templates& templates);

    // Settings (defaults: gravity (0, -9.81), queries hit triggers).
    static Vec2 gravity();
    static void SetGravity(Vec2 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that layer collides with.
    static unsigned GetLayerCollisionMask(int layer);

    // Casts and overlaps. Casts report the nearest hit first; a collider is reported once.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction,
                                   float distance = kInfinity,
                                   unsigned layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = kInfinity,
                                                   unsigned layerMask = kDefaultRaycastLayers);
    // The nearest results.size() hits; returns how many were written.
    static int CircleCastNonAlloc(Vec2 origin, float radius, Vec2 direction,
                                  std::span<RaycastHit2D> results, float distance = kInfinity,
                                  unsigned layerMask = kDefaultRaycastLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                unsigned layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kInfinity,
                                                unsigned layerMask = kDefaultRaycastLayers);
    // Colliders within radius of point (touching counts), nearest first.
    static Collider2D* OverlapCircle(Vec2 point, float radius,
                                     unsigned layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     unsigned layerMask = kDefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                     unsigned layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = kDefaultRaycastLayers);

    // Pushes transforms moved by code to the bodies now (queries and steps do it anyway).
    static void SyncTransforms();

    // Instance side of the same (the static functions forward here).
    Vec2 Gravity() const;
    void SetWorldGravity(Vec2 value);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetWorldQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;
    unsigned LayerCollisionMask(int layer) const;
    int Cast(Vec2 origin, float radius, Vec2 direction, float distance, unsigned layerMask,
             std::vector<RaycastHit2D>& out, size_t maxResults);
    int Overlap(Vec2 point, float radius, unsigned layerMask, std::vector<Collider2D*>& out,
                size_t maxResults);
    void Sync();
    void Step(float dt);

    // Counts, for tests and diagnostics.
    int bodyCount() const;
    int fixtureCount() const;
    int trackedPairCount() const;

    void OnPhysicsStep(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;

    // Registration by the components (OnEnable / OnDisable).
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, bool notify);
    void AddRigidbody(Rigidbody2D& rb);
    void RemoveRigidbody(Rigidbody2D& rb);
    // A collider's shape or trigger flag changed: the next sync rebuilds it.
    void ColliderChanged(Collider2D& c);
    void ApplyBodySettings(Rigidbody2D& rb);

private:
    friend struct PhysicsWorld;
    std::unique_ptr<PhysicsWorld> world_;
    std::array<unsigned, 32> collisionMasks_;
    bool queriesHitTriggers_ = true;
    bool dirty_ = true;
};

}  // namespace hx
