/*
 * Keeps the settings and motion of a 2D body and hands them to its Box2D body while one exists.
 * Setters store the value in a field first and then pass it on, so what is set without a body is
 * kept. Enabling registers with the current engine's Physics2D; disabling or destruction takes a
 * registered body out again. Reading the pose syncs first, so that transforms moved by code are
 * seen.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/physics/Physics2D.h"

namespace hx {

namespace {
b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->RemoveRigidbody(*this);
}

void Rigidbody2D::Configure(const RecordReader& values) {
    values.Field("bodyType", bodyType_)
        .Field("gravityScale", gravityScale_)
        .Field("mass", mass_)
        .Field("drag", drag_)
        .Field("angularDrag", angularDrag_)
        .Field("simulated", simulated_)
        .Field("velocity", velocity_)
        .Field("angularVelocity", angularVelocity_);
    // Read after bodyType, so it wins when both are given: "Static" with isKinematic false ends as
    // Dynamic.
    if (values.Has("isKinematic")) {
        bool k = false;
        values.Field("isKinematic", k);
        bodyType_ = k ? ERigidbodyType2D::Kinematic : ERigidbodyType2D::Dynamic;
    }
    if (values.Has("constraints")) {
        const Json& j = values.node()["constraints"];
        if (j.is_array()) {
            // Names in a list combine by bits: FreezePositionX (1) and FreezeRotation (4) give 5.
            // An entry that can't be read ends the loop, and the flags gathered before it still
            // apply.
            int flags = 0;
            for (size_t i = 0; i < j.size(); ++i) {
                ERigidbodyConstraints2D one = ERigidbodyConstraints2D::None;
                if (!values.Read(j[i], one, "constraints[" + std::to_string(i) + "]")) break;
                flags |= static_cast<int>(one);
            }
            constraints_ = static_cast<ERigidbodyConstraints2D>(flags & 7);
        } else {
            ERigidbodyConstraints2D c = constraints_;
            values.Field("constraints", c);
            constraints_ = static_cast<ERigidbodyConstraints2D>(static_cast<int>(c) & 7);
        }
    }
    if (mass_ <= 0) {
        values.Fail("mass", "must be above 0");
        mass_ = 1;
    }
    Changed();
}

void Rigidbody2D::OnEnable() {
    if (Physics2D* p = Physics2D::Get()) p->AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->RemoveRigidbody(*this);
}

void Rigidbody2D::Changed() {
    // Without a body there is nothing to update yet, and the new values stay in the fields.
    if (physics_ && body_) physics_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetBodyType(ERigidbodyType2D value) {
    if (bodyType_ == value) return;
    bodyType_ = value;
    // Raised before Changed, so that the flag is already set when ApplyBodySettings runs.
    massDirty_ = true;
    Changed();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    Changed();
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negated test so that NaN is refused along with zero and negative values; the
    // old mass stays.
    if (!(value > 0)) return;
    mass_ = value;
    massDirty_ = true;
    Changed();
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = std::max(value, 0.0f);
    Changed();
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    Changed();
}

void Rigidbody2D::SetConstraints(ERigidbodyConstraints2D value) {
    constraints_ = static_cast<ERigidbodyConstraints2D>(static_cast<int>(value) & 7);
    massDirty_ = true;
    Changed();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    int c = static_cast<int>(constraints_);
    // Touches only bit 4, so frozen axes stay frozen: 3 becomes 7 when set, and 7 goes back to 3
    // when cleared.
    c = value ? (c | 4) : (c & ~4);
    SetConstraints(static_cast<ERigidbodyConstraints2D>(c));
}

void Rigidbody2D::SetSimulated(bool value) {
    if (simulated_ == value) return;
    simulated_ = value;
    Changed();
}

Vec2 Rigidbody2D::velocity() const {
    // Box2D changes the velocity as it steps, so the body's own value counts while there is one.
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    velocity_ = value;
    if (body_) {
        body_->SetLinearVelocity(ToB2(value));
        // A sleeping body is not moved by the step, so a non-zero velocity has to wake it. Zero
        // leaves a sleeping body asleep.
        if (value.SqrMagnitude() > 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    if (physics_) physics_->Sync();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform().rotation();
    if (physics_) physics_->Sync();
    return body_->GetAngle() * kRad2Deg;
}

void Rigidbody2D::AddForce(Vec2 force, EForceMode mode) {
    // Forces are not stored: without a body, or on a kinematic or static one, the call has no
    // effect.
    if (!body_ || bodyType_ != ERigidbodyType2D::Dynamic) return;
    if (mode == EForceMode::Force)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, EForceMode mode) {
    if (!body_ || bodyType_ != ERigidbodyType2D::Dynamic) return;
    // The turning effect depends on the arm from the centre of mass to worldPoint, so the body
    // must be at its current pose first. AddForce acts at the centre and needs no sync.
    if (physics_) physics_->Sync();
    if (mode == EForceMode::Force)
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, EForceMode mode) {
    if (!body_ || bodyType_ != ERigidbodyType2D::Dynamic) return;
    if (mode == EForceMode::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only records the target; the pose does not change here, and a later call replaces a target
    // still waiting. The body is woken because a sleeping one would not be moved.
    hasMoveTarget_ = true;
    moveTarget_ = position;
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep this way.
    if (body_) body_->SetAwake(false);
}

}  // namespace hx
