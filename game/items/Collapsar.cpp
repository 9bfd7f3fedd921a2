/*
 * Pulls a ball that touches this one into its centre and counts it as a hit. OnDirectlyTouched
 * unpins the ball and starts the Absorb coroutine, which spirals it inwards over kAbsorbSeconds,
 * destroys it and lowers hp. While hp stays above zero the circle sprite is redrawn with a new
 * alpha; at zero this ball destroys itself.
 */
#include "game/items/Collapsar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/shooting/BallColliderHandler.h"

namespace hexpop {

void Collapsar::Configure(const hx::RecordReader& values) {
    AbsorbingBall::Configure(values);
    // Awake looks the child up by circleChild_, so the name must be read before Awake runs.
    values.Field("hp", hp).Field("spriteCircle", circleChild_);
}

void Collapsar::Awake() {
    AbsorbingBall::Awake();
    if (hx::Transform* t = transform().Find(circleChild_))
        spriteCircle = t->gameObject().GetComponent<hx::SpriteRenderer>();
}

void Collapsar::OnDirectlyTouched(Ball* touchedByBall) {
    Ball::OnDirectlyTouched(touchedByBall);
    if (!touchedByBall) return;
    // The slot scan in LevelGridManager::AnyBallExists skips unpinned balls, so a ball being
    // swallowed no longer counts there.
    touchedByBall->ClearFlag(EBallFlags::Pinned);
    StartCoroutine(Absorb(touchedByBall));
}

hx::Routine Collapsar::Absorb(hx::Ref<Ball> absorbed) {
    hx::GameObject& go = absorbed->gameObject();
    hx::SortingGroup* group = go.GetComponent<hx::SortingGroup>();
    if (!group) group = go.AddComponent<hx::SortingGroup>();
    group->SetSortingOrder(5);
    hx::Ref<hx::SortingGroup> sorting = group;
    absorbed->colliderHandler().DisableCollider();

    hx::Vec3 center = transform().position();
    hx::Vec3 start = absorbed->transform().position();
    float radius0 = hx::Vec3::Distance(center, start);
    float angle0 = std::atan2(start.y - center.y, start.x - center.x);
    const float turns = 1;
    float elapsed = 0;
    auto removeSorting = [&sorting] {
        if (sorting) hx::GameObject::Destroy(sorting.Get());
    };
    while (elapsed < kAbsorbSeconds) {
        if (!absorbed || !absorbed->gameObject().activeInHierarchy()) {
            removeSorting();
            co_return;  // taken away by something else: no hit
        }
        float t = hx::Mathf::Clamp01(elapsed / kAbsorbSeconds);
        // One clockwise turn while the radius shrinks linearly: at t = 0.5 the ball is on the
        // opposite side at half its starting distance.
        float angle = angle0 - 2 * hx::kPi * turns * t;
        float radius = radius0 * (1 - t);
        absorbed->transform().SetPosition(
            {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle), center.z});
        float dt = hx::Time::deltaTime();
        hx::Vec3 s = absorbed->transform().localScale();
        // Shrinks by half of dt per frame, so roughly 14 percent over the whole 0.3 seconds.
        absorbed->transform().SetLocalScale(s - s * std::min(dt * 0.5f, 1.0f));
        elapsed += dt;
        co_await hx::NextFrame();
    }
    removeSorting();
    if (absorbed) absorbed->DestroyBall();
    if (absorbed) {
        --hp;
        if (hp > 0) {
            // Alpha rises with each hit: hp 4 gives 1/5, hp 3 gives 1/4, hp 1 gives 1/2.
            if (hx::SpriteRenderer* c = spriteCircle.Get())
                c->SetColor(c->color().WithAlpha(1.0f / static_cast<float>(hp + 1)));
            co_return;
        }
    }
    DestroyBall();
}

}  // namespace hexpop
