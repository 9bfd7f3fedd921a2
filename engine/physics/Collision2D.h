#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards the receiving one
    float separation = 0;
};

// What a component receives in OnCollisionEnter2D: `collider` is the other side,
// `otherCollider` the receiving side (the names follow the usual engine convention).
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;       // the other side's body, if any
    Ref<Rigidbody2D> otherRigidbody;  // the receiving side's body, if any
    Ref<Transform> transform;         // the other side's body transform, else its collider's
    Ref<GameObject> gameObject;       // the other collider's object
    Vec2 relativeVelocity;            // velocity of the other side minus the receiving side's
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace hx
