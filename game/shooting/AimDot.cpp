/*
 * Animates one dot frame by frame. The other methods mostly record goals (visibility, path ends,
 * scale), and Update then fades the sprite, marches it along the path and scales this object
 * towards them.
 */
#include "game/shooting/AimDot.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace hexpop {

namespace {

float MoveTowards(float from, float to, float step) {
    // Landing exactly on the goal prevents overshoot and lets the alpha reach the full 1 that
    // IsShow tests for.
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

hx::Transform* SpriteParent(const hx::SpriteRenderer& s) {
    hx::Transform* p = s.transform().parent();
    return p ? p : &s.transform();
}

}  // namespace

void AimDot::Configure(const hx::RecordReader& values) {
    values.Field("animate", animate).Field("fadeSpeed", fadeSpeed);
}

void AimDot::Awake() {
    if (!spr) spr = GetComponentInChildren<hx::SpriteRenderer>(true);
}

bool AimDot::IsShow() const {
    return spr && spr->color().a >= 1;
}

void AimDot::SetColor(hx::Color color) {
    if (spr) spr->SetColor(color);
}

void AimDot::UpdateAnimation(hx::Vec2 start, hx::Vec2 next) {
    // Update moves the sprite by its local position, so both points are converted to its parent's
    // space. They must be set again if that parent moves.
    hx::Transform* space = spr ? SpriteParent(*spr) : &transform();
    startPoint = space->InverseTransformPoint(hx::Vec3(start, 0));
    nextPoint = space->InverseTransformPoint(hx::Vec3(next, 0));
}

void AimDot::SetScaleAnimation(hx::Vec3 target, float prevScale) {
    transform().SetLocalScale(hx::Vec3{prevScale, prevScale, 1});
    targetScale = target;
    targetTime = hx::Time::time() + duration;
}

void AimDot::Update() {
    const float dt = hx::Time::deltaTime();
    const float now = hx::Time::time();
    if (spr) {
        hx::Color c = spr->color();
        c.a = MoveTowards(c.a, shouldBeVisible ? 1.0f : 0.0f, fadeSpeed * dt);
        spr->SetColor(c);
        if (animate) {
            hx::Transform& t = spr->transform();
            hx::Vec3 p = t.localPosition();
            hx::Vec2 d = nextPoint - p.xy();
            float dist = d.Magnitude();
            float step = kMarchSpeed * dt;
            // At 0.02 s a step is 0.1 units, a quarter of a remaining 0.4. The first case also
            // covers a distance of zero, avoiding a division by it.
            hx::Vec2 moved = dist <= step ? nextPoint : p.xy() + d * (step / dist);
            t.SetLocalPosition({moved.x, moved.y, p.z});
            duration = 0.35f;
            // The march restarts on time, not on arrival: 0.35 s covers at most about 1.75 units,
            // and on a shorter path the dot waits at the end.
            if (now - startTime > duration) {
                t.SetLocalPosition({startPoint.x, startPoint.y, p.z});
                startTime = now;
            }
        }
    }
    if (targetTime > now) {
        // Progress is worked back from the end time. Each frame blends from the current scale, not
        // the first one, so the change is quick early on.
        float t = hx::Mathf::Clamp01((now - (targetTime - duration)) / duration);
        transform().SetLocalScale(hx::Vec3::Lerp(transform().localScale(), targetScale, t));
    }
}

}  // namespace hexpop
