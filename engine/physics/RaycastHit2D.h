#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray or circle cast. An empty hit (no collider) means "nothing was hit".
// A cast that starts inside a collider hits it at distance 0 with the normal opposite to the
// cast direction, the centroid at the origin and the point nearest the origin on the collider.
struct RaycastHit2D {
    Vec2 point;     // contact point on the collider's surface
    Vec2 centroid;  // centre of the cast circle at contact (the point itself for rays)
    Vec2 normal;    // surface normal at the contact, pointing back towards the caster
    float distance = 0;
    float fraction = 0;  // distance / cast distance
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // the collider's attached body, if any
    Ref<Transform> transform;    // the body's transform, else the collider's

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace hx
