#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace hx {

class Physics2D;
struct PhysicsWorld;
class Collider2D;

enum class ERigidbodyType2D { Dynamic, Kinematic, Static };

// Bit flags; FreezePosition and FreezeAll combine the single ones.
enum class ERigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr ERigidbodyConstraints2D operator|(ERigidbodyConstraints2D a, ERigidbodyConstraints2D b) {
    return static_cast<ERigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(ERigidbodyConstraints2D set, ERigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A 2D body. Dynamic bodies move under gravity and forces and write their pose back to the
// transform after each step; kinematic and static bodies follow their transform. The mass is
// fixed (default 1) whatever the colliders; colliders only give the shape of the inertia.
// Angles and angular velocity are in degrees; torque in Box2D units (newton-metres).
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Recipe values: "bodyType" ("Static", "Kinematic", "Dynamic"), "gravityScale", "mass",
    // "drag", "angularDrag", "constraints" (a name such as "FreezePosition", a number, or a
    // list of names), "simulated", "velocity" [x, y], "angularVelocity".
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;

    ERigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(ERigidbodyType2D value);
    bool isKinematic() const { return bodyType_ == ERigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) {
        SetBodyType(value ? ERigidbodyType2D::Kinematic : ERigidbodyType2D::Dynamic);
    }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float mass() const { return mass_; }
    void SetMass(float value);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }  // angular damping
    void SetAngularDrag(float value);
    ERigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(ERigidbodyConstraints2D value);
    bool freezeRotation() const {
        return HasConstraint(constraints_, ERigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool value);
    // A body that is not simulated takes no part in steps, contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 position() const;   // the body's position (the transform's when not simulated)
    float rotation() const;  // degrees

    // Forces act over the next step; impulses change velocity at once.
    enum class EForceMode { Force, Impulse };
    void AddForce(Vec2 force, EForceMode mode = EForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, EForceMode mode = EForceMode::Force);
    void AddTorque(float torque, EForceMode mode = EForceMode::Force);
    // Moves the body to the pose over the next step (sweeping, unlike setting the transform).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

private:
    friend class Physics2D;
    friend struct PhysicsWorld;
    friend class Collider2D;
    void Changed();

    ERigidbodyType2D bodyType_ = ERigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    ERigidbodyConstraints2D constraints_ = ERigidbodyConstraints2D::None;
    bool simulated_ = true;
    Vec2 velocity_{};            // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second

    // Physics bookkeeping, owned by Physics2D.
    Physics2D* physics_ = nullptr;
    int slot_ = -1;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> attached_;
    uint64_t seenStamp_ = ~0ull;
    Vec2 syncedPosition_{};  // the pose shared by body and transform after the last sync
    float syncedAngle_ = 0;  // radians
    bool massDirty_ = true;
    bool pending_ = false;  // moved: the next sync looks at its pose
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
};

}  // namespace hx

#include "engine/core/RecordReader.h"

HX_ENUM_NAMES(hx::ERigidbodyType2D, {hx::ERigidbodyType2D::Dynamic, "Dynamic"},
              {hx::ERigidbodyType2D::Kinematic, "Kinematic"},
              {hx::ERigidbodyType2D::Static, "Static"});
HX_ENUM_NAMES(hx::ERigidbodyConstraints2D, {hx::ERigidbodyConstraints2D::None, "None"},
              {hx::ERigidbodyConstraints2D::FreezePositionX, "FreezePositionX"},
              {hx::ERigidbodyConstraints2D::FreezePositionY, "FreezePositionY"},
              {hx::ERigidbodyConstraints2D::FreezePosition, "FreezePosition"},
              {hx::ERigidbodyConstraints2D::FreezeRotation, "FreezeRotation"},
              {hx::ERigidbodyConstraints2D::FreezeAll, "FreezeAll"});
HX_ENUM_FLAGS(hx::ERigidbodyConstraints2D);
