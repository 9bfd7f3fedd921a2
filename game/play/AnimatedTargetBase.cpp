/*
 * Flies collected items' icons to their counters. Init places the icon, keeps the world-space
 * target and starts the flight. In the common path Fly asks the virtual GetTargetPosition for a
 * local end point, hands it to the group animator or a plain tween, and ends in the virtual
 * OnCompleted. AnimatedTarget bypasses Fly with a world-space sequence of its own.
 */
#include "game/play/AnimatedTargetBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/clearing/GroupAnimationManager.h"
#include "game/play/LevelManager.h"
#include "game/play/TargetManager.h"

namespace hexpop {

void AnimatedTargetBase::Configure(const hx::RecordReader& values) {
    hx::Component::Configure(values);
}

void AnimatedTargetBase::Awake() {
    if (!animator) animator = GetComponentInChildren<hx::Animator>(true);
}

// The start position must be set before Fly, because the flight begins wherever the transform
// stands.
void AnimatedTargetBase::Init(hx::Vec3 startPosition, hx::Vec3 target) {
    transform().SetPosition(startPosition);
    targetPosition = target;
    Fly();
}

hx::Vec3 AnimatedTargetBase::GetTargetPosition() {
    hx::Transform* parent = transform().parent();
    return parent ? parent->InverseTransformPoint(targetPosition) : targetPosition;
}

void AnimatedTargetBase::Fly() {
    hx::Vec3 local = GetTargetPosition();
    // The callback outlives this call, so it holds a Ref and tests it in case the icon is gone by
    // landing.
    hx::Ref<AnimatedTargetBase> self(this);
    auto done = [self] {
        if (self) self->OnCompleted();
    };
    if (auto* group = GroupAnimationManager::instance()) {
        group->Animate(transform(), time(), local, transform().rotation(), false, done);
        return;
    }
    // No group animator in this scene: a plain tween flies the icon.
    hx::DOLocalMove(transform(), local, time()).SetLink(this).OnComplete(done);
}

void AnimatedTarget::Configure(const hx::RecordReader& values) {
    AnimatedTargetBase::Configure(values);
    values.Field("delay", delay).Field("rotate", rotate);
}

void AnimatedTarget::Init(hx::Vec3 startPosition, hx::Vec3 target) {
    transform().SetPosition(startPosition);
    targetPosition = target;
    hx::Ref<AnimatedTarget> self(this);
    // With the default delay of 1 and time() of 0.5, the move starts at 1.2 s, OnCompleted runs at
    // 1.7 s and the icon is switched off at 2.2 s.
    hx::Tween sequence = hx::DOTween::Sequence().SetLink(this);
    sequence.Append(hx::DOScale(transform(), 2.0f, 0.2f));
    sequence.AppendInterval(delay);
    sequence.Append(
        hx::DOMove(transform(), target, time()).SetEase(hx::EEase::InOutBack).OnComplete([self] {
            if (self) self->OnCompleted();
        }));
    sequence.Append(hx::DOScale(transform(), 1.0f, 0.5f));
    // Landed on its display: the icon goes back to its pool.
    sequence.OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
    if (rotate) hx::DORotate(transform(), -1000.0f, 2 * time()).SetLink(this);
}

void ExtraItemAnimation::Init(hx::Vec3 startPosition, hx::Vec3 target) {
    // OnCompleted hides the first child, so a reused icon has to show it again before flying.
    if (!transform().children().empty())
        transform().children().front()->gameObject().SetActive(true);
    if (animator) {
        animator->Rebind();
        animator->SetTrigger("Count");
    }
    AnimatedTargetBase::Init(startPosition, target);
}

void ExtraItemAnimation::Update() {
    for (hx::Transform* child : transform().children()) {
        hx::Vec3 d = targetPosition - child->position();
        // Too close to give a direction, so the child keeps its last rotation.
        if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
        // Up (0, 1) turned by the angle points along d.
        float degrees = std::atan2(-d.x, d.y) * 57.29578f;
        // For d = (1, 0) the angle is -90, a clockwise quarter turn from up; for d = (0, 1) it is
        // 0.
        child->SetRotation(degrees);
    }
}

void ExtraItemAnimation::OnCompleted() {
    if (!transform().children().empty())
        transform().children().front()->gameObject().SetActive(false);
}

void BabyAnimatedTargetBase::Configure(const hx::RecordReader& values) {
    AnimatedTargetBase::Configure(values);
    values.Field("landingSounds", landingSounds);
}

// Each call picks a new random height and may schedule a sound, so call it once per flight, as Fly
// does. Without a landing rect the plain target is used.
hx::Vec3 BabyAnimatedTargetBase::GetTargetPosition() {
    hx::Vec3 point = targetPosition;
    LevelManager* lm = LevelManager::instance();
    hx::RectTransform* rect = lm ? lm->landingRect.Get() : nullptr;
    if (rect) {
        auto corners = rect->GetWorldCorners();
        float x0 = corners[0].x, y0 = corners[0].y;
        float x2 = corners[2].x, y2 = corners[2].y;
        float w = x2 - x0;
        auto* targets = TargetManager::instance();
        int n = targets ? targets->GetTargetCount(kBabiesTarget) : 0;
        float x = x0;
        if (w > 0) {
            // x0 + n ping-ponged over 0 … w.
            float m = std::fmod(x0 + static_cast<float>(n), 2 * w);
            // fmod keeps the sign of x0 + n. With x0 = -3, w = 6 and n = 2, m goes from -1 to 11,
            // and x becomes -3 + (6 - 5) = -2.
            if (m < 0) m += 2 * w;
            x = x0 + (w - std::abs(m - w));
        }
        float y = hx::Engine::Current().random().Range(std::min(y0, y2), std::max(y0, y2));
        point = {x, y, 0};
    }
    hx::Transform* parent = transform().parent();
    hx::Vec3 local = parent ? parent->InverseTransformPoint(point) : point;
    if (!landingSounds.empty()) {
        // The clip name is copied into the callback, which runs half a second after the spot is
        // picked.
        const std::string clip = landingSounds[hx::Engine::Current().random().Range(
            0, static_cast<int>(landingSounds.size()))];
        hx::Ref<BabyAnimatedTargetBase> self(this);
        Invoke(
            [self, clip] {
                if (!self) return;
                if (auto* source = self->GetComponent<hx::AudioSource>()) source->PlayOneShot(clip);
            },
            0.5f);
    }
    return local;
}

void BabyAnimatedTargetBase::OnCompleted() {
    if (animator) animator->SetTrigger("Landing");
}

}  // namespace hexpop
