/*
 * Starts up to four independent tweens on the object's rectangle each time it is enabled and kills
 * them when it is disabled. Every property is first set to its start value, then tweened with the
 * ease, delay and looping from its parameters. The rectangle serves as the tweens' common target,
 * which is how OnDisable finds them again.
 */
#include "game/ui/AnimateTransform.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, TweenAnimationParameters& out) {
    r.Field("startValue", out.startValue)
        .Field("targetValue", out.targetValue)
        .Field("duration", out.duration)
        .Field("delay", out.delay)
        .Field("easeType", out.easeType)
        .Field("loop", out.loop)
        .Field("loopType", out.loopType);
}

void AnimateTransform::Configure(const hx::RecordReader& values) {
    values.Field("position", position)
        .Field("rotation", rotation)
        .Field("scale", scale)
        .Field("sizeDelta", sizeDelta);
}

// Found on first use and kept; null when the object's transform is not a RectTransform, in which
// case OnEnable does nothing.
hx::RectTransform* AnimateTransform::Rect() {
    if (!rectTransform) rectTransform = dynamic_cast<hx::RectTransform*>(&transform());
    return rectTransform;
}

void AnimateTransform::Awake() {
    Rect();
}

namespace {

// An all-zero target means unused, so a scale down to {0, 0, 0} is not played, while {0, 0, 1} is.
bool Wanted(const std::optional<TweenAnimationParameters>& p) {
    return p && !(p->targetValue.x == 0 && p->targetValue.y == 0 && p->targetValue.z == 0);
}

void Play(hx::Tween tween, const TweenAnimationParameters& p, hx::RectTransform* rect) {
    tween.SetEase(p.easeType).SetDelay(p.delay).SetTarget(rect);
    // -1 loops without end, until OnDisable kills the tween.
    if (p.loop) tween.SetLoops(-1, p.loopType);
}

}  // namespace

void AnimateTransform::OnEnable() {
    hx::RectTransform* rect = Rect();
    if (!rect) return;
    if (Wanted(position)) {
        const auto& p = *position;
        // Set at once, not after the delay, so the rectangle waits at its start value.
        rect->SetAnchoredPosition({p.startValue.x, p.startValue.y});
        Play(hx::DOLocalMove(*rect, p.targetValue, p.duration), p, rect);
    }
    if (Wanted(rotation)) {
        const auto& p = *rotation;
        rect->SetLocalRotation(p.startValue.z);
        Play(hx::DOLocalRotate(*rect, p.targetValue.z, p.duration, hx::ERotateMode::FastBeyond360),
             p, rect);
    }
    if (Wanted(scale)) {
        const auto& p = *scale;
        rect->SetLocalScale(p.startValue);
        Play(hx::DOScale(*rect, p.targetValue, p.duration), p, rect);
    }
    if (Wanted(sizeDelta)) {
        const auto& p = *sizeDelta;
        rect->SetSizeDelta({p.startValue.x, p.startValue.y});
        // The tween calls these lambdas later, so they hold a checked reference and do nothing
        // once the rectangle is gone.
        hx::Ref<hx::RectTransform> r(rect);
        std::function<hx::Vec2()> get = [r] { return r ? r->sizeDelta() : hx::Vec2{}; };
        std::function<void(hx::Vec2)> set = [r](hx::Vec2 v) {
            if (r) r->SetSizeDelta(v);
        };
        Play(hx::DOTween::To(get, set, hx::Vec2{p.targetValue.x, p.targetValue.y}, p.duration), p,
             rect);
    }
}

void AnimateTransform::OnDisable() {
    if (rectTransform) hx::DOTween::Kill(rectTransform);
}

}  // namespace hexpop
