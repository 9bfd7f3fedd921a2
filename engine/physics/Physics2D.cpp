/*
 * Runs 2D physics on a Box2D world and turns its results into component callbacks and query
 * answers. Enabled colliders and bodies register here; shape and transform changes are queued, and
 * a sync applies them, bodies before colliders, ahead of each step or query. A step simulates,
 * writes poses back to the transforms, works out which trigger overlaps began or ended, and
 * delivers the collected events last. Casts and overlap tests let Box2D gather candidates, then
 * measure the exact shapes. The static functions forward to the current engine's instance and use
 * defaults when there is none.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace hx {

namespace {

using shapes::WorldShape;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Reads back the address that BuildFixtures stored. It stays valid because a collider's fixtures
// are destroyed in RemoveCollider, which the collider's destructor also calls.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Rebuilds the world-space shape from the fixture and its body's current pose, so after a step it
// reflects where Box2D put the body, without asking the component. BuildFixtures creates only
// circles, polygons and edges, which are the cases handled here. Box2D's small polygon skin radius
// is not copied.
WorldShape FixtureShape(const b2Fixture* f) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    WorldShape s;
    switch (f->GetType()) {
        case b2Shape::e_circle: {
            auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            s.kind = WorldShape::Circle;
            s.count = 1;
            s.v[0] = FromB2(b2Mul(xf, c->m_p));
            s.radius = c->m_radius;
            break;
        }
        case b2Shape::e_polygon: {
            auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
            s.kind = WorldShape::Polygon;
            s.count = std::min<int>(p->m_count, WorldShape::kMaxVertices);
            for (int i = 0; i < s.count; ++i) s.v[i] = FromB2(b2Mul(xf, p->m_vertices[i]));
            break;
        }
        case b2Shape::e_edge: {
            auto* e = static_cast<const b2EdgeShape*>(f->GetShape());
            s.kind = WorldShape::Segment;
            s.count = 2;
            s.v[0] = FromB2(b2Mul(xf, e->m_vertex1));
            s.v[1] = FromB2(b2Mul(xf, e->m_vertex2));
            break;
        }
        default:
            break;
    }
    return s;
}

// Compares vertex by vertex in order, so the same outline starting at another vertex counts as
// different. The tolerance absorbs rounding from the conversion to body space: a vertex going from
// 0.5 to 0.500001 keeps its fixtures, one going to 0.50002 gets them rebuilt.
bool SameShape(const WorldShape& a, const WorldShape& b) {
    constexpr float kEps = 1e-5f;
    if (a.kind != b.kind || a.count != b.count || std::fabs(a.radius - b.radius) > kEps)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (std::fabs(a.v[i].x - b.v[i].x) > kEps || std::fabs(a.v[i].y - b.v[i].y) > kEps)
            return false;
    return true;
}

b2BodyType ToB2(ERigidbodyType2D t) {
    switch (t) {
        case ERigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case ERigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case ERigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Adapts a lambda to Box2D's callback interface. Returning true keeps the query going, so the
// lambda sees every candidate and does its own filtering.
template <class F>
class QueryFn : public b2QueryCallback {
public:
    explicit QueryFn(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        f_(fixture);
        return true;
    }

private:
    F f_;
};

// Box2D matches against the enlarged boxes of its broad phase, so a reported fixture is only a
// candidate; callers that need a real overlap must test the shape. A collider with several
// fixtures can be reported several times, hence the query stamps used by the callers.
template <class F>
void QueryAABB(const b2World& world, Vec2 lo, Vec2 hi, F f) {
    QueryFn<F> cb(std::move(f));
    b2AABB box;
    box.lowerBound = ToB2(lo);
    box.upperBound = ToB2(hi);
    world.QueryAABB(&cb, box);
}

// Layers index 32-bit masks. Check this before shifting by a layer or using it as an index: a
// negative shift, or one of 32 and more, is undefined.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Hashes the addresses of the transform and all its ancestors, in order. Reparenting at any level
// changes the key, which tells UpdateCollider to look for the owning body again. It is only
// compared for equality and means nothing outside the current run.
uint64_t ChainKey(const Transform& t) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        h ^= reinterpret_cast<uintptr_t>(p);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// The Box2D side: world, the shared static body, registries and contact bookkeeping.
struct PhysicsWorld : public b2ContactListener, public b2ContactFilter {
    // Pairs are ordered by the colliders' instance ids, never by address: events go out in
    // the same order on every run, whatever the allocator did.
    struct PairKey {
        Collider2D* first = nullptr;
        Collider2D* second = nullptr;
        uint64_t firstId = 0, secondId = 0;
        // The second id breaks ties, because one collider can be the first of many pairs.
        bool operator<(const PairKey& o) const {
            return firstId != o.firstId ? firstId < o.firstId : secondId < o.secondId;
        }
    };
    struct Pair {
        Ref<Collider2D> a, b;
        // Counts of fixture contacts, not flags, since a collider can own several fixtures. If two
        // edges of a chain touch the same trigger the count is 2, and the overlap lasts until both
        // have ended.
        int sensorContacts = 0;
        int solidContacts = 0;
        bool manual = false;  // overlap found by our own scan (no dynamic body in the pair)
        // Set when the enter event is delivered, cleared when an exit is queued. A pair that
        // vanishes before its enter was delivered therefore raises no exit.
        bool triggerEntered = false;
        // Holds back further collision events until the last solid contact of the pair has ended.
        bool collisionEntered = false;
    };
    struct CollisionEvent {
        Ref<Collider2D> a, b;
        // One view per side: forA goes to the receivers of a and describes b, forB the reverse.
        Collision2D forA, forB;
    };
    struct TriggerEvent {
        Ref<Collider2D> a, b;
        bool enter = false;
    };

    Physics2D& owner;
    b2World world{b2Vec2(0, -9.81f)};
    // The body of every collider without a Rigidbody2D. It stays at the origin unrotated, so for
    // these colliders body space equals world space.
    b2Body* ground = nullptr;
    // A collider's slot_ is its index here, and the same holds for bodies. Removal must keep the
    // two in step.
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> moved;
    // What the next sync looks at: colliders that are new, changed shape or may belong to
    // another body, and bodies whose objects moved. Everything else is as it was.
    std::vector<Collider2D*> pendingColliders;
    std::vector<Rigidbody2D*> pendingBodies;
    std::vector<GameObject*> journaled;
    std::map<PairKey, Pair> pairs;
    std::vector<CollisionEvent> collisions;
    // Reused by UpdateCollider for freshly computed shapes; BuildFixtures copies it into the
    // collider, so nothing refers to it afterwards.
    std::vector<WorldShape> scratch;
    // Raised whenever a body is added or removed. A queued collider holding another value resolves
    // its owner again.
    int rbGeneration = 0;
    // Starts at a value that differs from the 0 used without an engine, so the first sync is not
    // skipped.
    uint64_t seenStamp = ~0ull;
    // Raised before each use. A collider carrying the current value has already been visited by
    // the running query.
    uint32_t queryStamp = 0;

    explicit PhysicsWorld(Physics2D& o) : owner(o) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground = world.CreateBody(&def);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    // Puts the lower instance id first, so (a, b) and (b, a) find the same entry.
    static PairKey Key(Collider2D* a, Collider2D* b) {
        const uint64_t ia = a->InstanceId(), ib = b->InstanceId();
        return ia < ib ? PairKey{a, b, ia, ib} : PairKey{b, a, ib, ia};
    }

    Pair& PairFor(Collider2D* a, Collider2D* b) {
        PairKey k = Key(a, b);
        auto it = pairs.find(k);
        if (it != pairs.end()) return it->second;
        // The stored references follow the key's order, not the argument order, so a and b in
        // later events are sorted by instance id too.
        Pair& p = pairs[k];
        p.a = k.first;
        p.b = k.second;
        return p;
    }

    void QueueCollider(Collider2D& c) {
        // The flag keeps the list free of duplicates, and Unqueue relies on it to skip the search.
        if (c.pending_) return;
        c.pending_ = true;
        pendingColliders.push_back(&c);
    }
    template <class T>
    static void Unqueue(std::vector<T*>& list, T& item) {
        if (!item.pending_) return;
        list.erase(std::remove(list.begin(), list.end(), &item), list.end());
        item.pending_ = false;
    }

    // The colliders and bodies of objects that moved (and, for a step, changed layer) since
    // the last sync, from the engine's change journal.
    void QueueJournaled(bool withLayers) {
        // Without an engine there is no journal; only colliders queued directly are then looked
        // at.
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return;
        journaled.clear();
        engine->TakeJournal(EObjectChange::Moved, journaled);
        // Layer changes are left in the journal during a query's sync. Queries read the layer from
        // the object itself, whereas the contacts that depend on it matter only to a step, which
        // then picks the changes up.
        if (withLayers) engine->TakeJournal(EObjectChange::Layer, journaled);
        for (GameObject* g : journaled) {
            for (auto& comp : g->components()) {
                if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
                    // Objects in the journal may carry components that are disabled or not
                    // registered here, so membership is checked first.
                    if (c->physics_ == &owner) QueueCollider(*c);
                } else if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get())) {
                    if (rb->physics_ == &owner && !rb->pending_) {
                        rb->pending_ = true;
                        pendingBodies.push_back(rb);
                    }
                }
            }
        }
    }

    // A new body may take over the colliders of its object and of every descendant.
    void QueueCollidersUnder(Transform& t) {
        for (auto& comp : t.gameObject().components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->physics_ == &owner)
                QueueCollider(*c);
        // The walk continues below nested bodies as well. ResolveBody still finds the nearest body
        // for each collider, and one whose owner and shape are unchanged keeps its fixtures.
        for (Transform* child : t.children()) QueueCollidersUnder(*child);
    }

    void MarkMoved(Collider2D* c) {
        // Collects colliders for the next trigger scan; ScanManualTriggers clears the flags
        // together with the list.
        if (c->moved_) return;
        c->moved_ = true;
        moved.push_back(c);
    }

    // b2ContactFilter: the layer matrix decides.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        int la = a->gameObject().layer(), lb = b->gameObject().layer();
        // A layer outside 0 to 31 has no row in the matrix and collides with everything. Queries
        // treat such a layer the other way and skip the collider.
        if (!ValidLayer(la) || !ValidLayer(lb)) return true;
        // One row is enough, because SetIgnoreLayerCollision changes both rows together.
        return (owner.collisionMasks_[static_cast<size_t>(la)] >> lb) & 1u;
    }

    void BeginContact(b2Contact* contact) override { OnContact(contact, true); }
    void EndContact(b2Contact* contact) override { OnContact(contact, false); }

    // Keeps the contact counts of a pair and records a collision at its first solid contact. Box2D
    // calls this while its world is locked, so callbacks are not run here; they wait until the
    // step is over. Ends can also arrive outside a step, when DestroyFixtures removes a touching
    // fixture.
    void OnContact(b2Contact* contact, bool begin) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (!begin) {
            // An end only looks the pair up: its entry may have been dropped already and must not
            // be created again.
            auto it = pairs.find(Key(a, b));
            if (it == pairs.end()) return;
            Pair& p = it->second;
            if (sensor) {
                p.sensorContacts = std::max(0, p.sensorContacts - 1);
            } else if (--p.solidContacts <= 0) {
                p.solidContacts = 0;
                // The next solid touch raises a new event. The entry itself stays until
                // EvaluateTriggers finds the pair idle, so nothing is erased during Box2D's
                // callbacks.
                p.collisionEntered = false;
            }
            return;
        }
        Pair& p = PairFor(a, b);
        if (sensor) {
            ++p.sensorContacts;
            return;
        }
        ++p.solidContacts;
        if (p.collisionEntered) return;
        p.collisionEntered = true;
        // Only the pair's first solid contact gets here, so the event lists the points of that one
        // fixture contact, not of later ones between the same colliders.
        collisions.push_back(MakeCollision(contact, a, b));
    }

    // Copies everything out of the contact, which Box2D reuses or frees, into two mirrored events.
    CollisionEvent MakeCollision(b2Contact* contact, Collider2D* a, Collider2D* b) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int count = contact->GetManifold()->pointCount;
        Vec2 va = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        Vec2 vb = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        Vec2 n = FromB2(wm.normal);  // from A towards B
        CollisionEvent e;
        e.a = a;
        e.b = b;
        // Each side sees the other as the collider, with a normal pointing towards itself. Ball A
        // falling at -5 onto a resting floor B has n pointing down: A receives a normal pointing
        // up and a relative velocity of 0 - (-5) = 5, B receives a normal pointing down and -5.
        auto fill = [&](Collision2D& c, Collider2D* self, Collider2D* other, Vec2 normal,
                        Vec2 relative) {
            c.collider = other;
            c.otherCollider = self;
            c.rigidbody = other->rigidbody_;
            c.otherRigidbody = self->rigidbody_;
            // Falls back to the collider's own transform when the other side is static.
            c.transform = other->rigidbody_ ? &other->rigidbody_->transform() : &other->transform();
            c.gameObject = &other->gameObject();
            c.relativeVelocity = relative;
            for (int i = 0; i < count; ++i)
                c.contacts.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
        };
        fill(e.forA, a, b, -n, vb - va);
        fill(e.forB, b, a, n, va - vb);
        return e;
    }

    // Pairs lose a collider for good: exits for triggers that were entered.
    void DropPairsOf(Collider2D* c, std::vector<TriggerEvent>* exits) {
        // Visits every pair, since a collider can be on either side of a key. A null exits drops
        // the pairs silently; otherwise references are saved before the entry is erased.
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->first.first == c || it->first.second == c) {
                if (exits && it->second.triggerEntered)
                    exits->push_back({it->second.a, it->second.b, false});
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Removes the fixtures but leaves the collider registered and its pairs in place. Box2D ends
    // the contacts of each fixture as it goes, which comes back through OnContact and lowers the
    // counts.
    void DestroyFixtures(Collider2D& c) {
        if (c.body_) {
            for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
            // The body has lost part of its shape, so centre and inertia are recomputed at the
            // next sync. This needs the owner reference, so callers reset that only afterwards.
            if (c.rigidbody_ && c.body_->GetType() == b2_dynamicBody)
                c.rigidbody_->massDirty_ = true;
        }
        c.fixtures_.clear();
        c.localShapes_.clear();
        c.body_ = nullptr;
    }

    // Also takes the collider off its body's attached list, so the body never marks or rebuilds a
    // collider that it no longer owns.
    void Detach(Collider2D& c) {
        DestroyFixtures(c);
        if (Rigidbody2D* rb = c.rigidbody_.Get()) {
            auto& v = rb->attached_;
            v.erase(std::remove(v.begin(), v.end(), &c), v.end());
        }
        c.rigidbody_.Reset();
    }

    // Takes the nearest usable body, starting at the collider's own object. A body that is
    // disabled, about to be destroyed or not yet created in this world is passed over, and the
    // search goes on upwards. Null means the collider is static.
    Rigidbody2D* ResolveBody(Collider2D& c) {
        for (Transform* t = &c.transform(); t; t = t->parent()) {
            for (auto& comp : t->gameObject().components()) {
                auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                if (rb && rb->physics_ == &owner && rb->body_ && rb->isActiveAndEnabled() &&
                    !rb->IsPendingDestroy())
                    return rb;
            }
        }
        return nullptr;
    }

    // Expects shapes in the space of the given body. One fixture is made per shape, in the same
    // order, and all of them point back to the collider.
    void BuildFixtures(Collider2D& c, b2Body* body, const std::vector<WorldShape>& local) {
        b2FixtureDef def;
        def.density = 1;
        def.friction = 0.4f;
        def.restitution = 0;
        // All parts share the trigger setting, which is fixed at build time here; builtTrigger_
        // remembers it so that a later change forces a rebuild.
        def.isSensor = c.isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        for (const WorldShape& s : local) {
            b2CircleShape circle;
            b2PolygonShape poly;
            b2EdgeShape edge;
            switch (s.kind) {
                case WorldShape::Circle:
                    circle.m_p = ToB2(s.v[0]);
                    circle.m_radius = s.radius;
                    def.shape = &circle;
                    break;
                case WorldShape::Polygon: {
                    poly.m_count = s.count;
                    b2Vec2 centroid(0, 0);
                    for (int i = 0; i < s.count; ++i) {
                        poly.m_vertices[i] = ToB2(s.v[i]);
                        centroid += poly.m_vertices[i];
                        b2Vec2 e = ToB2(s.v[(i + 1) % s.count] - s.v[i]);
                        // Points outwards only for counter-clockwise vertices: the bottom edge
                        // from (0, 0) to (1, 0) gives e = (1, 0) and n = (0, -1), away from the
                        // interior above. Shapes from WorldShapes must keep this winding. Two
                        // equal neighbouring vertices would leave a zero normal.
                        b2Vec2 n(e.y, -e.x);
                        n.Normalize();
                        poly.m_normals[i] = n;
                    }
                    // The average of the vertices, not the area centroid; the two coincide for
                    // boxes.
                    poly.m_centroid = (1.0f / static_cast<float>(s.count)) * centroid;
                    def.shape = &poly;
                    break;
                }
                case WorldShape::Segment:
                    edge.SetTwoSided(ToB2(s.v[0]), ToB2(s.v[1]));
                    def.shape = &edge;
                    break;
            }
            // Box2D clones the shape, so the locals declared in the loop may go out of scope.
            c.fixtures_.push_back(body->CreateFixture(&def));
        }
        c.localShapes_ = local;
        c.body_ = body;
        c.builtTrigger_ = c.isTrigger_;
        c.builtLayer_ = c.gameObject().layer();
        // Mass and centre now depend on the new fixtures; UpdateMass runs once at the end of the
        // sync rather than per collider.
        if (c.rigidbody_ && body->GetType() == b2_dynamicBody) c.rigidbody_->massDirty_ = true;
        if (body == ground) WakeAround(c);
        // Fresh fixtures have no contacts yet, so the trigger scan must look at this collider
        // again.
        MarkMoved(&c);
    }

    // A static shape appearing or moving next to sleeping bodies must reach them.
    void WakeAround(Collider2D& c) {
        for (const WorldShape& s : c.localShapes_) {
            Bounds2D b = shapes::BoundsOf(s);
            // The box test may also wake bodies that are near but not touching, which does no harm
            // as they fall asleep again.
            QueryAABB(world, b.min, b.max, [](b2Fixture* f) {
                if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            });
        }
    }

    // Brings one collider's fixtures in line with its transform, shape, layer and owner. It first
    // returns if nothing changed, then finds the owner if the hierarchy or the set of bodies did,
    // then computes the shapes in body space and rebuilds only when they differ from what was
    // built.
    void UpdateCollider(Collider2D& c, bool checkLayers) {
        uint64_t stamp = c.transform().changeStamp();
        // Left to the next step when syncing for a query, because the layer journal is not taken
        // then.
        bool layerChanged = checkLayers && c.body_ && c.builtLayer_ != c.gameObject().layer();
        if (stamp == c.seenStamp_ && !c.shapeDirty_ && c.rbGeneration_ == rbGeneration &&
            !layerChanged && (c.body_ || !c.fixtures_.empty()))
            return;
        bool firstBuild = !c.body_;
        c.seenStamp_ = stamp;
        uint64_t chain = ChainKey(c.transform());
        bool rebuild = c.shapeDirty_ || firstBuild || c.builtTrigger_ != c.isTrigger_;
        // The owner can change only by reparenting or by a body coming or going, so the walk up
        // the hierarchy is skipped otherwise.
        if (chain != c.chainKey_ || c.rbGeneration_ != rbGeneration || !c.body_) {
            c.chainKey_ = chain;
            c.rbGeneration_ = rbGeneration;
            Rigidbody2D* rb = ResolveBody(c);
            if (rb != c.rigidbody_.Get() || !c.body_) {
                // Runs while the old owner is still set, as Detach has to remove the collider from
                // that body's list.
                Detach(c);
                c.rigidbody_ = rb;
                if (rb) rb->attached_.push_back(&c);
                rebuild = true;
            }
        }
        c.shapeDirty_ = false;
        // From here on the body is either the owner's or the shared static one.
        b2Body* body = c.rigidbody_ ? c.rigidbody_->body_ : ground;
        scratch.clear();
        c.WorldShapes(scratch);
        const b2Transform& xf = body->GetTransform();
        // Takes the world shapes into body space. With the body at (10, 0), a circle at (12, 0)
        // becomes (2, 0); if both move by 5 the result is still (2, 0) and the fixtures stay. This
        // holds only because SyncBodies has already moved the body; with a stale pose the movement
        // would be built in as an offset.
        for (WorldShape& s : scratch)
            for (int i = 0; i < s.count; ++i) s.v[i] = FromB2(b2MulT(xf, ToB2(s.v[i])));
        if (!rebuild) {
            // A different number of parts settles it; otherwise the loop stops at the first part
            // that differs. Scaling, or moving a child relative to its body, ends up here.
            rebuild = scratch.size() != c.localShapes_.size();
            for (size_t i = 0; !rebuild && i < scratch.size(); ++i)
                rebuild = !SameShape(scratch[i], c.localShapes_[i]);
        }
        if (rebuild) {
            DestroyFixtures(c);
            BuildFixtures(c, body, scratch);
        } else if (layerChanged) {
            c.builtLayer_ = c.gameObject().layer();
            // The shapes are still right, so Box2D is only asked to filter the contacts again.
            // Overlaps found by our own scan are covered by marking the collider as moved.
            for (b2Fixture* f : c.fixtures_) f->Refilter();
            MarkMoved(&c);
        }
    }

    // Gives a dynamic body exactly the mass set on the component, with the centre and the
    // distribution of inertia taken from its colliders, which are built with density 1.
    void UpdateMass(Rigidbody2D& rb) {
        rb.massDirty_ = false;
        b2Body* body = rb.body_;
        if (!body || body->GetType() != b2_dynamicBody) return;
        body->ResetMassData();
        b2MassData md;
        body->GetMassData(&md);
        float m = rb.mass_;
        // Box2D gives inertia about the body origin, so the share due to the centre's offset (mass
        // times cc) is taken out, the rest scaled, and the share for the new mass added. A unit
        // square centred at (1, 0) has mass 1 and I = 1.1667; for m = 3 that gives 0.1667 * 3 + 3
        // = 3.5.
        float cc = b2Dot(md.center, md.center);
        if (md.mass > 0) {
            float k = m / md.mass;
            // Rounding could push the difference slightly below zero, notably with fixed rotation,
            // where Box2D reports no inertia of its own.
            float centroidal = std::max(md.I - md.mass * cc, 0.0f);
            md.I = centroidal * k + m * cc;
        } else {
            md.center.SetZero();
            md.I = 0.5f * m;  // a unit disc: bodies without colliders still turn under torque
        }
        md.mass = m;
        body->SetMassData(&md);
    }

    // Bodies, then colliders, in registration-slot order: the order of Box2D's calls, and so
    // of its contacts, is that of a walk over everything.
    void SyncBodies() {
        std::sort(pendingBodies.begin(), pendingBodies.end(),
                  [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->slot_ < b->slot_; });
        for (Rigidbody2D* rb : pendingBodies) {
            rb->pending_ = false;
            Transform& t = rb->transform();
            uint64_t stamp = t.changeStamp();
            // Step stores the stamp after writing a transform, so its own writes end here instead
            // of being pushed back into Box2D.
            if (stamp == rb->seenStamp_) continue;
            rb->seenStamp_ = stamp;
            Vec2 p = t.position().xy();
            float a = t.rotation() * kDeg2Rad;
            // The transform changed in some way that leaves the body's pose alone. Setting the
            // same pose again would wake a sleeping body for nothing.
            if (p == rb->syncedPosition_ && a == rb->syncedAngle_) continue;
            rb->syncedPosition_ = p;
            rb->syncedAngle_ = a;
            // Places the body directly, without sweeping, and leaves its velocity as it was.
            rb->body_->SetTransform(ToB2(p), a);
            if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
            // The attached colliders travelled along, and those of non-dynamic bodies get no
            // contacts with each other from Box2D.
            for (Collider2D* c : rb->attached_) MarkMoved(c);
        }
        pendingBodies.clear();
    }

    void SyncColliders(bool forStep) {
        std::sort(pendingColliders.begin(), pendingColliders.end(),
                  [](const Collider2D* a, const Collider2D* b) { return a->slot_ < b->slot_; });
        // By index: a rebuild may queue nothing new, but keep to what was queued.
        for (size_t i = 0; i < pendingColliders.size(); ++i) {
            Collider2D* c = pendingColliders[i];
            c->pending_ = false;
            UpdateCollider(*c, forStep);
        }
        pendingColliders.clear();
    }

    void Sync(bool forStep) {
        Engine* engine = Engine::CurrentOrNull();
        uint64_t stamp = engine ? engine->TransformStamp() : 0;
        // Queries call this every time, so it returns quickly when nothing is queued and no
        // transform changed. A step always goes on, as it alone handles layer changes.
        if (!forStep && !owner.dirty_ && stamp == seenStamp) return;
        QueueJournaled(forStep);
        // Must precede the colliders, whose body-space shapes are computed from the synced body
        // pose.
        SyncBodies();
        SyncColliders(forStep);
        // Comes last, after all fixture changes, so a body that gained five colliders is
        // recomputed once.
        for (Rigidbody2D* rb : bodies)
            if (rb->massDirty_) UpdateMass(*rb);
        seenStamp = engine ? engine->TransformStamp() : 0;
        owner.dirty_ = false;
    }

    bool NonDynamic(const Collider2D& c) const {
        // A disabled body has no boxes in Box2D's broad phase, so the scan must not ask its
        // fixtures for them.
        return c.body_ && c.body_->GetType() != b2_dynamicBody && c.body_->IsEnabled();
    }

    // Box2D makes no contacts unless a body is dynamic: overlaps of triggers between
    // kinematic and static (or kinematic) bodies are found here, for colliders that moved.
    void ScanManualTriggers() {
        if (moved.empty()) {
            BridgeToBox2D();
            return;
        }
        // Forgets the old findings for everything that moved; the scan below sets them again where
        // the overlap still exists. Pairs in which neither side moved keep theirs.
        for (auto& [key, p] : pairs)
            if (p.manual && (key.first->moved_ || key.second->moved_)) p.manual = false;
        // Has to run before the moved flags are cleared at the end, as it reads them.
        BridgeToBox2D();
        std::vector<WorldShape> mine;
        for (Collider2D* c : moved) {
            if (!NonDynamic(*c)) continue;
            mine.clear();
            // Computed once per collider, then reused for every candidate.
            for (b2Fixture* f : c->fixtures_) mine.push_back(FixtureShape(f));
            int layer = c->gameObject().layer();
            bool cStatic = c->body_->GetType() == b2_staticBody;
            ++queryStamp;
            // Marking the collider itself keeps it from being reported as its own partner.
            c->queryStamp_ = queryStamp;
            for (b2Fixture* f : c->fixtures_) {
                b2AABB box = f->GetAABB(0);
                for (int32 child = 1; child < f->GetShape()->GetChildCount(); ++child)
                    box.Combine(f->GetAABB(child));
                QueryAABB(world, FromB2(box.lowerBound), FromB2(box.upperBound),
                          [&](b2Fixture* other) {
                              Collider2D* d = ColliderOf(other);
                              // One visit per candidate is enough, even if several fixtures' boxes
                              // reach it, because that visit compares all parts of both colliders.
                              if (!d || d->queryStamp_ == queryStamp) return;
                              d->queryStamp_ = queryStamp;
                              if (d->body_ == c->body_ || !NonDynamic(*d)) return;
                              // Two static colliders raise no trigger events, even when one has
                              // just been moved into the other.
                              if (cStatic && d->body_->GetType() == b2_staticBody) return;
                              if (!c->isTrigger_ && !d->isTrigger_) return;
                              int dl = d->gameObject().layer();
                              if (ValidLayer(layer) && ValidLayer(dl) &&
                                  !((owner.collisionMasks_[static_cast<size_t>(layer)] >> dl) & 1u))
                                  return;
                              for (b2Fixture* g : d->fixtures_) {
                                  WorldShape ds = FixtureShape(g);
                                  for (const WorldShape& cs : mine) {
                                      if (shapes::Overlap(cs, ds)) {
                                          // The flag only records the overlap. EvaluateTriggers
                                          // compares it with triggerEntered and decides whether an
                                          // event follows.
                                          PairFor(c, d).manual = true;
                                          return;
                                      }
                                  }
                              }
                          });
            }
        }
        for (Collider2D* c : moved) c->moved_ = false;
        moved.clear();
    }

    bool Dynamic(const Collider2D& c) const {
        return c.body_ && c.body_->GetType() == b2_dynamicBody && c.body_->IsEnabled();
    }

    // Compares each part with each other part, so it suits single pairs only; there is no box test
    // beforehand.
    bool ShapesOverlap(const Collider2D& a, const Collider2D& b) const {
        for (b2Fixture* f : a.fixtures_) {
            WorldShape sa = FixtureShape(f);
            for (b2Fixture* g : b.fixtures_)
                if (shapes::Overlap(sa, FixtureShape(g))) return true;
        }
        return false;
    }

    // A body that just became dynamic (or got new fixtures) meets Box2D's contacts one step
    // later; until then a standing overlap is held here, so no exit and re-enter is raised.
    // Held pairs are checked every step until Box2D reports them.
    void BridgeToBox2D() {
        for (auto& [key, p] : pairs) {
            Collider2D* a = key.first;
            Collider2D* b = key.second;
            if (!Dynamic(*a) && !Dynamic(*b)) continue;
            // Box2D now tracks the overlap itself, so its count takes over from our flag.
            if (p.sensorContacts > 0) {
                p.manual = false;
                continue;
            }
            // Two cases are held: an overlap our scan had found, and an entered one whose collider
            // was moved or rebuilt and so may have lost its contacts. A pair that never entered is
            // left for Box2D to report.
            bool hold = p.manual || (p.triggerEntered && (a->moved_ || b->moved_));
            if (!hold) continue;
            // The real shapes decide. If they have separated, the flag falls and EvaluateTriggers
            // raises the exit in the same step.
            p.manual = (a->isTrigger_ || b->isTrigger_) && a->body_ && b->body_ &&
                       a->body_->IsEnabled() && b->body_->IsEnabled() && ShapesOverlap(*a, *b);
        }
    }

    // Turns the current state into events without running any callback, so the map cannot change
    // under the loop.
    void EvaluateTriggers(std::vector<TriggerEvent>& events) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            // It makes no difference which source sees the overlap, so a handover between the two
            // raises no event.
            bool inside = p.sensorContacts > 0 || p.manual;
            if (inside && !p.triggerEntered) events.push_back({p.a, p.b, true});
            if (!inside && p.triggerEntered) {
                events.push_back({p.a, p.b, false});
                p.triggerEntered = false;
            }
            // Entries in solid contact stay, as they hold the flag against repeated collision
            // events. An entry with a fresh enter event is inside and so survives until delivery.
            bool idle = !inside && !p.triggerEntered && p.solidContacts == 0;
            it = idle ? pairs.erase(it) : std::next(it);
        }
    }

    bool Registered(const Ref<Collider2D>& c) const {
        Collider2D* p = c.Get();
        return p && p->physics_ == &owner && p->slot_ >= 0;
    }

    // Calls fn for the components on the collider's own object and, if its body sits on another
    // object, for those there too. With the body on a parent, both child and parent hear of the
    // event.
    template <class F>
    static void ForEachReceiver(Collider2D& c, const char* what, F&& fn) {
        GameObject* objects[2] = {&c.gameObject(), nullptr};
        if (Rigidbody2D* rb = c.rigidbody_.Get(); rb && &rb->gameObject() != objects[0])
            objects[1] = &rb->gameObject();
        for (GameObject* o : objects) {
            if (!o) continue;
            Ref<GameObject> ref(o);
            if (!ref || o->IsPendingDestroy() || !o->activeInHierarchy()) continue;
            // Works on a list of references, because a callback may add or remove components while
            // the loop runs.
            std::vector<Ref<Component>> comps;
            comps.reserve(o->components().size());
            for (auto& comp : o->components())
                if (!comp->IsPendingDestroy()) comps.emplace_back(comp.get());
            for (auto& comp : comps) {
                // Checked before every call: an earlier callback may have destroyed or deactivated
                // the object, and the remaining components then hear nothing.
                if (!ref || o->IsPendingDestroy() || !o->activeInHierarchy()) break;
                Component* target = comp.Get();
                if (!target || target->IsPendingDestroy()) continue;
                Engine::Guard(what, [&] { fn(*target); });
            }
        }
    }

    void DeliverTriggers(std::vector<TriggerEvent>& events) {
        for (TriggerEvent& e : events) {
            Collider2D* a = e.a.Get();
            Collider2D* b = e.b.Get();
            if (!a || !b) continue;
            if (e.enter) {
                auto it = pairs.find(Key(a, b));
                // Callbacks earlier in this batch may have removed a collider and with it the
                // pair, so the event is checked against the current state first.
                if (it == pairs.end() || it->second.triggerEntered || !Registered(e.a) ||
                    !Registered(e.b))
                    continue;
                // Set before the callbacks, so that a collider disabled inside one of them
                // produces a matching exit.
                it->second.triggerEntered = true;
                ForEachReceiver(*a, "OnTriggerEnter2D",
                                [b](Component& comp) { comp.OnTriggerEnter2D(*b); });
                // The first side's callbacks may have destroyed or disabled either collider. The
                // pair is then gone and the other side gets no enter.
                if (!e.b || !e.a || pairs.find(Key(a, b)) == pairs.end()) continue;
                ForEachReceiver(*b, "OnTriggerEnter2D",
                                [a](Component& comp) { comp.OnTriggerEnter2D(*a); });
            } else {
                // Exits need no registration or pair, since DropPairsOf has already erased the
                // pair of a disabled collider by now.
                ForEachReceiver(*a, "OnTriggerExit2D",
                                [b](Component& comp) { comp.OnTriggerExit2D(*b); });
                if (!e.b || !e.a) continue;
                ForEachReceiver(*b, "OnTriggerExit2D",
                                [a](Component& comp) { comp.OnTriggerExit2D(*a); });
            }
        }
    }

    void DeliverCollisions(std::vector<CollisionEvent>& events) {
        for (CollisionEvent& e : events) {
            if (!Registered(e.a) || !Registered(e.b)) continue;
            ForEachReceiver(*e.a.Get(), "OnCollisionEnter2D",
                            [&e](Component& comp) { comp.OnCollisionEnter2D(e.forA); });
            // Checked again, because the first side's callbacks may have removed one of the two.
            if (!Registered(e.a) || !Registered(e.b)) continue;
            ForEachReceiver(*e.b.Get(), "OnCollisionEnter2D",
                            [&e](Component& comp) { comp.OnCollisionEnter2D(e.forB); });
        }
    }
};

Physics2D::Physics2D() : world_(std::make_unique<PhysicsWorld>(*this)) {
    // All layers collide until told otherwise.
    collisionMasks_.fill(kAllLayers);
    // Components enabled before the subsystem was added join now.
    if (Engine* e = Engine::CurrentOrNull()) {
        for (Rigidbody2D* rb : e->FindObjectsOfType<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) AddRigidbody(*rb);
        for (Collider2D* c : e->FindObjectsOfType<Collider2D>())
            if (c->isActiveAndEnabled()) AddCollider(*c);
    }
}

Physics2D::~Physics2D() {
    // Components can outlive the subsystem. Clearing their back pointers makes a later OnDisable
    // or destructor skip it, and the Box2D pointers are only forgotten here because the world
    // frees its own fixtures and bodies.
    for (Collider2D* c : world_->colliders) {
        c->physics_ = nullptr;
        c->slot_ = -1;
        c->fixtures_.clear();
        c->localShapes_.clear();
        c->body_ = nullptr;
        c->rigidbody_.Reset();
        c->moved_ = false;
    }
    for (Rigidbody2D* rb : world_->bodies) {
        rb->physics_ = nullptr;
        rb->slot_ = -1;
        rb->body_ = nullptr;
        rb->attached_.clear();
    }
    world_->world.SetContactListener(nullptr);
}

Physics2D* Physics2D::Get() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<Physics2D>() : nullptr;
}

void Physics2D::RegisterComponents(Templates& templates) {
    templates.RegisterComponent<Rigidbody2D>("Rigidbody2D");
    templates.RegisterComponent<CircleCollider2D>("CircleCollider2D");
    templates.RegisterComponent<BoxCollider2D>("BoxCollider2D");
    templates.RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
}

// ---- registration

void Physics2D::AddCollider(Collider2D& c) {
    // Only registers and queues. Fixtures appear at the next sync, when the hierarchy and all
    // bodies are known, and the reset values below make that sync treat everything as changed.
    if (c.physics_ == this) return;
    c.physics_ = this;
    c.slot_ = static_cast<int>(world_->colliders.size());
    world_->colliders.push_back(&c);
    c.shapeDirty_ = true;
    c.rbGeneration_ = -1;
    c.seenStamp_ = ~0ull;
    c.gameObject().Watch();
    world_->QueueCollider(c);
    dirty_ = true;
}

void Physics2D::ColliderChanged(Collider2D& c) {
    if (c.physics_ != this) return;
    world_->QueueCollider(c);
    dirty_ = true;
}

void Physics2D::RemoveCollider(Collider2D& c, bool notify) {
    if (c.physics_ != this) return;
    PhysicsWorld& w = *world_;
    // Comes first, while the collider is still fully registered, because destroying its fixtures
    // sends contact ends back through OnContact.
    w.Detach(c);
    auto& list = w.colliders;
    size_t slot = static_cast<size_t>(c.slot_);
    // Fills the gap with the last entry: removing slot 1 of 4 moves the collider in slot 3 to slot
    // 1. When the removed collider is itself the last, it is given its own slot again, so its
    // slot_ must be set to -1 afterwards.
    list[slot] = list.back();
    list[slot]->slot_ = static_cast<int>(slot);
    list.pop_back();
    c.slot_ = -1;
    c.physics_ = nullptr;
    c.gameObject().Unwatch();
    PhysicsWorld::Unqueue(w.pendingColliders, c);
    if (c.moved_) {
        w.moved.erase(std::remove(w.moved.begin(), w.moved.end(), &c), w.moved.end());
        c.moved_ = false;
    }
    std::vector<PhysicsWorld::TriggerEvent> exits;
    w.DropPairsOf(&c, notify ? &exits : nullptr);
    // Last on purpose: callbacks may enable, disable or destroy colliders, so lists and pairs must
    // be consistent by now.
    if (!exits.empty()) w.DeliverTriggers(exits);
}

void Physics2D::AddRigidbody(Rigidbody2D& rb) {
    if (rb.physics_ == this) return;
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType_);
    def.position = ToB2(t.position().xy());
    // Components hold angles and angular velocity in degrees, Box2D in radians: 180 becomes about
    // 3.14.
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation();
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->world.CreateBody(&def);
    rb.physics_ = this;
    rb.slot_ = static_cast<int>(world_->bodies.size());
    world_->bodies.push_back(&rb);
    // Records the pose just given to Box2D, so the next sync does not set it a second time.
    rb.syncedPosition_ = FromB2(def.position);
    rb.syncedAngle_ = def.angle;
    rb.seenStamp_ = t.changeStamp();
    rb.massDirty_ = true;
    // Together with the queueing below, this makes the colliders underneath look for their owner
    // again; either alone would not be enough.
    ++world_->rbGeneration;
    rb.gameObject().Watch();
    world_->QueueCollidersUnder(rb.transform());
    dirty_ = true;
}

void Physics2D::RemoveRigidbody(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    PhysicsWorld& w = *world_;
    if (rb.body_) {
        // Saved so that a body enabled again goes on with the velocity it had; AddRigidbody starts
        // from these values.
        rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
        rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    }
    // Its colliders move to another body (or the static one) at the next sync; their trigger
    // pairs stay, so moving between bodies raises no exit and enter.
    auto attached = rb.attached_;
    for (Collider2D* c : attached) {
        // Must happen before DestroyBody, which frees all remaining fixtures and would leave the
        // colliders with dangling pointers.
        w.DestroyFixtures(*c);
        c->rigidbody_.Reset();
        c->shapeDirty_ = true;
        w.QueueCollider(*c);
    }
    rb.attached_.clear();
    w.world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    auto& list = w.bodies;
    size_t slot = static_cast<size_t>(rb.slot_);
    list[slot] = list.back();
    list[slot]->slot_ = static_cast<int>(slot);
    list.pop_back();
    rb.slot_ = -1;
    rb.physics_ = nullptr;
    rb.gameObject().Unwatch();
    PhysicsWorld::Unqueue(w.pendingBodies, rb);
    ++w.rbGeneration;
    dirty_ = true;
}

void Physics2D::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    b2BodyType type = ToB2(rb.bodyType_);
    if (body->GetType() != type) {
        body->SetType(type);
        // The type decides whether Box2D or our own scan tracks the overlaps, so after a change
        // every attached collider has to be looked at again.
        for (Collider2D* c : rb.attached_) world_->MarkMoved(c);
    }
    body->SetGravityScale(rb.gravityScale_);
    body->SetLinearDamping(rb.drag_);
    body->SetAngularDamping(rb.angularDrag_);
    if (body->IsFixedRotation() != rb.freezeRotation()) body->SetFixedRotation(rb.freezeRotation());
    if (body->IsEnabled() != rb.simulated_) {
        body->SetEnabled(rb.simulated_);
        for (Collider2D* c : rb.attached_) world_->MarkMoved(c);
    }
    if (rb.massDirty_) world_->UpdateMass(rb);
    // A sleeping body would not react to new gravity or damping until something touched it.
    body->SetAwake(true);
}

void Physics2D::OnObjectDestroyed(GameObject& object) {
    // Components are disabled before this; anything still registered goes without callbacks.
    for (auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->physics_ == this)
            RemoveCollider(*c, false);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->physics_ == this)
            RemoveRigidbody(*rb);
    }
}

// ---- settings

Vec2 Physics2D::Gravity() const {
    return FromB2(world_->world.GetGravity());
}

void Physics2D::SetWorldGravity(Vec2 value) {
    world_->world.SetGravity(ToB2(value));
    // Sleeping bodies are not simulated, so without this they would ignore the new gravity.
    for (Rigidbody2D* rb : world_->bodies) rb->body_->SetAwake(true);
}

void Physics2D::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: layer out of range (" + std::to_string(layerA) + ", " +
                     std::to_string(layerB) + ")");
        return;
    }
    auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    // The matrix is kept symmetric by changing both rows. Ignoring layers 3 and 5 clears bit 5 in
    // row 3 and bit 3 in row 5.
    if (ignore) {
        collisionMasks_[a] &= ~(1u << layerB);
        collisionMasks_[b] &= ~(1u << layerA);
    } else {
        collisionMasks_[a] |= 1u << layerB;
        collisionMasks_[b] |= 1u << layerA;
    }
    for (Collider2D* c : world_->colliders) {
        // Existing contacts are filtered again at the next step, and marking the collider as moved
        // does the same for overlaps found by our own scan.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        world_->MarkMoved(c);
    }
}

bool Physics2D::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !((collisionMasks_[static_cast<size_t>(layerA)] >> layerB) & 1u);
}

unsigned Physics2D::LayerCollisionMask(int layer) const {
    return ValidLayer(layer) ? collisionMasks_[static_cast<size_t>(layer)] : 0u;
}

// ---- stepping

void Physics2D::Sync() {
    world_->Sync(false);
}

void Physics2D::OnPhysicsStep(float dt) {
    Step(dt);
}

void Physics2D::Step(float dt) {
    PhysicsWorld& w = *world_;
    // Brings in everything scripts changed since the last sync, including layers. Targets and
    // velocities below are then based on current poses.
    w.Sync(true);
    // With a dt of zero nothing is simulated, which also avoids dividing by it, but triggers are
    // still evaluated and delivered.
    if (dt > 0) {
        for (Rigidbody2D* rb : w.bodies) {
            b2Body* body = rb->body_;
            if (body->GetType() == b2_staticBody) {
                rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
                continue;
            }
            b2Vec2 v = body->GetLinearVelocity();
            // Saved because a move or rotation target borrows the velocity for this one step.
            rb->savedVelocity_ = FromB2(v);
            rb->savedAngularVelocity_ = body->GetAngularVelocity();
            // The velocity that covers the way in one step: from (0, 0) to (1, 0) with dt 0.02 it
            // is 50 units per second. Going by velocity rather than setting the position lets the
            // body hit things on the way.
            if (rb->hasMoveTarget_) v = ToB2((rb->moveTarget_ - FromB2(body->GetPosition())) / dt);
            if (HasConstraint(rb->constraints_, ERigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasConstraint(rb->constraints_, ERigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            body->SetLinearVelocity(v);
            // The angle difference is used as it stands, not wrapped: from 350 to 10 degrees the
            // body turns back by 340. A turn of 9 degrees in 0.02 seconds needs about 7.85 radians
            // per second.
            if (rb->hasRotationTarget_ && !rb->freezeRotation())
                body->SetAngularVelocity((rb->rotationTarget_ * kDeg2Rad - body->GetAngle()) / dt);
        }
        w.collisions.clear();
        w.world.Step(dt, 8, 3);
        for (Rigidbody2D* rb : w.bodies) {
            b2Body* body = rb->body_;
            if (body->GetType() == b2_staticBody) continue;
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            bool fx = HasConstraint(rb->constraints_, ERigidbodyConstraints2D::FreezePositionX);
            bool fy = HasConstraint(rb->constraints_, ERigidbodyConstraints2D::FreezePositionY);
            if (fx || fy) {
                // Zeroing the velocity beforehand is not enough, as contacts and gravity can still
                // push the body during the step. The frozen axis goes back to the position it had
                // before.
                if (fx) p.x = rb->syncedPosition_.x, v.x = 0;
                if (fy) p.y = rb->syncedPosition_.y, v.y = 0;
                body->SetTransform(p, body->GetAngle());
                body->SetLinearVelocity(v);
            }
            if (rb->hasMoveTarget_) {
                // Gives back the velocity from before the step, so reaching a target leaves no
                // extra speed behind.
                Vec2 keep = rb->savedVelocity_;
                if (fx) keep.x = 0;
                if (fy) keep.y = 0;
                body->SetLinearVelocity(ToB2(keep));
                rb->hasMoveTarget_ = false;
            }
            if (rb->hasRotationTarget_) {
                body->SetAngularVelocity(rb->savedAngularVelocity_);
                rb->hasRotationTarget_ = false;
            }
            Vec2 np = FromB2(body->GetPosition());
            float na = body->GetAngle();
            // A body that did not move leaves its transform untouched, so resting bodies cause no
            // change stamps and no further sync work.
            if (np == rb->syncedPosition_ && na == rb->syncedAngle_) continue;
            Transform& t = rb->transform();
            // Physics knows only x and y; the depth stays as the scene set it.
            t.SetPosition(Vec3{np.x, np.y, t.position().z});
            if (na != rb->syncedAngle_) t.SetRotation(na * kRad2Deg);
            rb->syncedPosition_ = np;
            rb->syncedAngle_ = na;
            // Read after both writes, so that SyncBodies recognises them as its own.
            rb->seenStamp_ = t.changeStamp();
            // Dynamic bodies get their contacts from Box2D; kinematic ones rely on the scan that
            // follows.
            if (body->GetType() == b2_kinematicBody)
                for (Collider2D* c : rb->attached_) w.MarkMoved(c);
        }
    }
    w.ScanManualTriggers();
    std::vector<PhysicsWorld::TriggerEvent> triggers;
    // All trigger events are worked out before the first callback runs, so what one callback
    // changes does not alter which events this step found.
    w.EvaluateTriggers(triggers);
    std::vector<PhysicsWorld::CollisionEvent> collisions;
    // Taken into a local list, so a callback that causes another step cannot change the list being
    // delivered. Collisions go out before triggers.
    collisions.swap(w.collisions);
    w.DeliverCollisions(collisions);
    w.DeliverTriggers(triggers);
}

// ---- queries

int Physics2D::Cast(Vec2 origin, float radius, Vec2 direction, float distance, unsigned layerMask,
                    std::vector<RaycastHit2D>& out, size_t maxResults) {
    out.clear();
    if (maxResults == 0) return 0;
    PhysicsWorld& w = *world_;
    w.Sync(false);
    radius = std::max(radius, 0.0f);
    // Written this way round so that NaN also becomes 0, along with negative values.
    if (!(distance >= 0)) distance = 0;
    Vec2 dir = direction.Normalized();
    // Without a direction there is nothing to sweep, and the cast becomes a test at the origin.
    if (dir.SqrMagnitude() == 0) distance = 0;
    struct Found {
        float distance;
        shapes::CastHit hit;
        Collider2D* collider;
    };
    std::vector<Found> found;
    uint32_t stamp = ++w.queryStamp;
    // Sweep in growing pieces, so that a near hit ends the search early: every hit within a
    // piece's reach is found by that piece's box query.
    float reached = 0;
    float piece = 4 + 2 * radius;
    constexpr float kFar = 1e6f;
    // Keeps an infinite distance out of the box arithmetic; no hit beyond this is found.
    float limit = std::min(distance, kFar);
    // The pieces double in length. With radius 0 and distance 100 they end at 4, 12, 28, 60 and
    // 100.
    for (;;) {
        float end = std::min(reached + piece, limit);
        Vec2 a = origin + dir * reached, b = origin + dir * end;
        Vec2 lo{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
        Vec2 hi{std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
        QueryAABB(w.world, lo, hi, [&](b2Fixture* f) {
            Collider2D* c = ColliderOf(f);
            if (!c || c->queryStamp_ == stamp) return;
            // Stamped before filtering, so a rejected collider is not looked at again in later
            // pieces.
            c->queryStamp_ = stamp;
            int layer = c->gameObject().layer();
            if (!ValidLayer(layer) || !((layerMask >> layer) & 1u)) return;
            if (c->isTrigger_ && !queriesHitTriggers_) return;
            bool any = false;
            shapes::CastHit best;
            // Cast against the full limit, not just this piece, because the stamp prevents a
            // second look. Only the nearest part counts, so a collider gives at most one hit.
            for (b2Fixture* g : c->fixtures_) {
                shapes::CastHit h;
                if (shapes::CastCircle(FixtureShape(g), origin, dir, radius, limit, h) &&
                    (!any || h.distance < best.distance)) {
                    best = h;
                    any = true;
                }
            }
            if (any) found.push_back({best.distance, best, c});
        });
        // Hits beyond this piece do not count yet: with the piece ending at 4, a hit at 6 may
        // still be beaten by a collider at 5 whose box has not been reached.
        size_t within = 0;
        for (auto& f : found)
            if (f.distance <= end) ++within;
        if (within >= maxResults || end >= limit) break;
        reached = end;
        piece *= 2;
    }
    // Ties are broken by instance id, so the order does not depend on Box2D's tree.
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->InstanceId() < y.collider->InstanceId();
    });
    size_t n = std::min(found.size(), maxResults);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Found& f = found[i];
        RaycastHit2D h;
        h.point = f.hit.point;
        h.centroid = origin + dir * f.distance;
        h.normal = f.hit.normal;
        h.distance = f.distance;
        // An infinite or zero distance has no meaningful fraction, so it is 0. A hit at 5 on a
        // cast of 20 gives 0.25.
        h.fraction = std::isfinite(distance) && distance > 0 ? f.distance / distance : 0;
        h.collider = f.collider;
        h.rigidbody = f.collider->rigidbody_;
        Rigidbody2D* rb = f.collider->rigidbody_.Get();
        h.transform = rb ? &rb->transform() : &f.collider->transform();
        out.push_back(std::move(h));
    }
    return static_cast<int>(n);
}

int Physics2D::Overlap(Vec2 point, float radius, unsigned layerMask, std::vector<Collider2D*>& out,
                       size_t maxResults) {
    // The list is emptied even when no results are wanted, so the caller never sees old entries.
    out.clear();
    if (maxResults == 0) return 0;
    PhysicsWorld& w = *world_;
    w.Sync(false);
    radius = std::max(radius, 0.0f);
    std::vector<std::pair<float, Collider2D*>> found;
    uint32_t stamp = ++w.queryStamp;
    Vec2 r{radius, radius};
    QueryAABB(w.world, point - r, point + r, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || c->queryStamp_ == stamp) return;
        c->queryStamp_ = stamp;
        int layer = c->gameObject().layer();
        if (!ValidLayer(layer) || !((layerMask >> layer) & 1u)) return;
        if (c->isTrigger_ && !queriesHitTriggers_) return;
        // The collider's distance is that of its nearest part.
        float best = kInfinity;
        for (b2Fixture* g : c->fixtures_)
            best = std::min(best, shapes::Distance(FixtureShape(g), point));
        // Touching counts, within rounding.
        if (best <= radius + 1e-5f) found.push_back({best, c});
    });
    // Nearest first, then by instance id, so cutting the list to maxResults keeps the closest
    // colliders.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second->InstanceId() < y.second->InstanceId();
    });
    size_t n = std::min(found.size(), maxResults);
    for (size_t i = 0; i < n; ++i) out.push_back(found[i].second);
    return static_cast<int>(n);
}

int Physics2D::bodyCount() const {
    // Includes the shared static body, so a world without any Rigidbody2D answers 1.
    return world_->world.GetBodyCount();
}

int Physics2D::fixtureCount() const {
    int n = 0;
    for (Collider2D* c : world_->colliders) n += static_cast<int>(c->fixtures_.size());
    return n;
}

int Physics2D::trackedPairCount() const {
    // Also counts pairs in solid contact, not only triggers.
    return static_cast<int>(world_->pairs.size());
}

// ---- static face

Vec2 Physics2D::gravity() {
    Physics2D* p = Get();
    return p ? p->Gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 value) {
    if (Physics2D* p = Get()) p->SetWorldGravity(value);
}

bool Physics2D::queriesHitTriggers() {
    Physics2D* p = Get();
    return p ? p->QueriesHitTriggers() : true;
}

void Physics2D::SetQueriesHitTriggers(bool value) {
    if (Physics2D* p = Get()) p->SetWorldQueriesHitTriggers(value);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (Physics2D* p = Get()) p->SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    Physics2D* p = Get();
    return p && p->IsLayerCollisionIgnored(layerA, layerB);
}

unsigned Physics2D::GetLayerCollisionMask(int layer) {
    Physics2D* p = Get();
    // Without a subsystem nothing is ignored, so all layers are reported; an instance asked for an
    // invalid layer answers 0.
    return p ? p->LayerCollisionMask(layer) : kAllLayers;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   unsigned layerMask) {
    Physics2D* p = Get();
    if (!p) return {};
    std::vector<RaycastHit2D> hits;
    // A limit of one lets the sweep stop at the first piece that holds a hit.
    p->Cast(origin, radius, direction, distance, layerMask, hits, 1);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance, unsigned layerMask) {
    std::vector<RaycastHit2D> hits;
    if (Physics2D* p = Get())
        p->Cast(origin, radius, direction, distance, layerMask, hits, static_cast<size_t>(-1));
    return hits;
}

int Physics2D::CircleCastNonAlloc(Vec2 origin, float radius, Vec2 direction,
                                  std::span<RaycastHit2D> results, float distance,
                                  unsigned layerMask) {
    Physics2D* p = Get();
    if (!p || results.empty()) return 0;
    // Keeps its capacity between calls, so repeated casts on a thread rarely allocate. It is
    // emptied after copying, so it holds no references to scene objects in between.
    thread_local std::vector<RaycastHit2D> hits;
    int n = p->Cast(origin, radius, direction, distance, layerMask, hits, results.size());
    // At most results.size() entries are written; those from n on keep their old contents, so
    // callers must go by the returned count.
    std::copy(hits.begin(), hits.begin() + n, results.begin());
    hits.clear();
    return n;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    // A ray is a circle of radius 0, so it shares filtering and ordering with circle casts.
    return CircleCast(origin, 0, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask) {
    return CircleCastAll(origin, 0, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, unsigned layerMask) {
    Physics2D* p = Get();
    if (!p) return nullptr;
    std::vector<Collider2D*> found;
    p->Overlap(point, radius, layerMask, found, 1);
    return found.empty() ? nullptr : found[0];
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, unsigned layerMask) {
    std::vector<Collider2D*> found;
    if (Physics2D* p = Get()) p->Overlap(point, radius, layerMask, found, static_cast<size_t>(-1));
    return found;
}

int Physics2D::OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                     unsigned layerMask) {
    Physics2D* p = Get();
    if (!p || results.empty()) return 0;
    // Pointers left over from the last call are never read, as Overlap clears the list first.
    thread_local std::vector<Collider2D*> found;
    int n = p->Overlap(point, radius, layerMask, found, results.size());
    std::copy(found.begin(), found.begin() + n, results.begin());
    return n;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
    // Radius 0 still allows for the small rounding margin, so a point on the outline counts as a
    // hit.
    return OverlapCircle(point, 0, layerMask);
}

void Physics2D::SyncTransforms() {
    // Lets callers apply queued changes at once instead of waiting for the next step or query;
    // layer changes still wait for a step.
    if (Physics2D* p = Get()) p->Sync();
}

}  // namespace hx
