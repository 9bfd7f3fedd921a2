/*
 * Builds tweens that drive a Transform or an IColored through a getter and a setter. A shortcut
 * wraps its target's accessors in lambdas, hands them to a driver with the end value or punch, and
 * lets the current TweenManager own the driver and run it. The target is recorded on the tween,
 * and the DOKill functions use it to find the tweens again. Without a manager the shortcuts return
 * an empty Tween and DOKill returns 0.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenDrivers.h"

namespace hx {

namespace {

// Shared path of the Transform shortcuts: args go unchanged to the Driver's constructor, so their
// order must match it. The what string is passed to DOTween::Manager to name the calling shortcut.
template <class Driver, class... Args>
Tween Make(const char* what, Transform& target, float duration, Args&&... args) {
    TweenManager* m = DOTween::Manager(what);
    // Checked before the driver is built, so nothing is allocated when there is no manager to own
    // it.
    if (!m) return {};
    return m->CreateTweener(std::make_unique<Driver>(std::forward<Args>(args)...), duration)
        .SetTarget(&target);
}

template <class T>
using Value = detail::ValueDriver<T>;

}  // namespace

Tween DOMove(Transform& target, Vec3 end, float duration) {
    // The lambdas outlive this call, so they copy a pointer to the target instead of capturing the
    // reference parameter. The same pattern is used in the shortcuts below.
    Transform* t = &target;
    return Make<Value<Vec3>>(
        "DOMove", target, duration, [t] { return t->position(); },
        [t](Vec3 v) { t->SetPosition(v); }, end);
}

Tween DOMoveX(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Make<Value<float>>(
        "DOMoveX", target, duration, [t] { return t->position().x; },
        [t](float v) {
            // The whole position is read again at each step and only x is replaced. A DOMoveY on
            // the same target, or code that sets z meanwhile, therefore keeps its result; a
            // position stored at the start would overwrite it.
            Vec3 p = t->position();
            p.x = v;
            t->SetPosition(p);
        },
        end);
}

Tween DOMoveY(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Make<Value<float>>(
        "DOMoveY", target, duration, [t] { return t->position().y; },
        [t](float v) {
            Vec3 p = t->position();
            p.y = v;
            t->SetPosition(p);
        },
        end);
}

// Reads and writes the position relative to the parent, so a parent that moves during the tween
// carries the target along.
Tween DOLocalMove(Transform& target, Vec3 end, float duration) {
    Transform* t = &target;
    return Make<Value<Vec3>>(
        "DOLocalMove", target, duration, [t] { return t->localPosition(); },
        [t](Vec3 v) { t->SetLocalPosition(v); }, end);
}

Tween DOLocalMoveX(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Make<Value<float>>(
        "DOLocalMoveX", target, duration, [t] { return t->localPosition().x; },
        [t](float v) {
            // Read again at each step, as in DOMoveX, so y and z stay free for other tweens.
            Vec3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        end);
}

Tween DOLocalMoveY(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Make<Value<float>>(
        "DOLocalMoveY", target, duration, [t] { return t->localPosition().y; },
        [t](float v) {
            Vec3 p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        end);
}

Tween DOScale(Transform& target, float end, float duration) {
    // The end value goes to z as well: DOScale(t, 2, d) ends at {2, 2, 2}.
    return DOScale(target, Vec3{end, end, end}, duration);
}

Tween DOScale(Transform& target, Vec3 end, float duration) {
    Transform* t = &target;
    return Make<Value<Vec3>>(
        "DOScale", target, duration, [t] { return t->localScale(); },
        [t](Vec3 v) { t->SetLocalScale(v); }, end);
}

Tween DOScaleX(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Make<Value<float>>(
        "DOScaleX", target, duration, [t] { return t->localScale().x; },
        [t](float v) {
            // Only x is replaced, so DOScaleX and DOScaleY can run together with different ends,
            // as a squash and stretch needs.
            Vec3 s = t->localScale();
            s.x = v;
            t->SetLocalScale(s);
        },
        end);
}

Tween DOScaleY(Transform& target, float end, float duration) {
    Transform* t = &target;
    return Make<Value<float>>(
        "DOScaleY", target, duration, [t] { return t->localScale().y; },
        [t](float v) {
            Vec3 s = t->localScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        end);
}

namespace {
// Picks the driver for both world and local rotation; get and set decide which angle is driven.
// The two drivers take the same arguments, so only the way to the end angle differs.
template <class Get, class Set>
Tween Rotate(const char* what, Transform& target, float end, float duration, ERotateMode mode,
             Get get, Set set) {
    // From 10° to 350°, Fast turns back by 20°, while FastBeyond360 goes forward through 340°.
    if (mode == ERotateMode::Fast)
        return Make<detail::ShortestAngleDriver>(what, target, duration, get, set, end);
    return Make<Value<float>>(what, target, duration, get, set, end);
}
}  // namespace

Tween DORotate(Transform& target, float endDegrees, float duration, ERotateMode mode) {
    Transform* t = &target;
    return Rotate(
        "DORotate", target, endDegrees, duration, mode, [t] { return t->rotation(); },
        [t](float v) { t->SetRotation(v); });
}

Tween DOLocalRotate(Transform& target, float endDegrees, float duration, ERotateMode mode) {
    Transform* t = &target;
    return Rotate(
        "DOLocalRotate", target, endDegrees, duration, mode, [t] { return t->localRotation(); },
        [t](float v) { t->SetLocalRotation(v); });
}

Tween DORotateBy(Transform& target, float byDegrees, float duration) {
    // The angle is an amount to add, so it must be taken as given: going the shorter way round, a
    // turn by 360° would come out as no turn. SetRelative makes the end count from the start
    // value, so 90 from a start of 30 ends at 120.
    return DORotate(target, byDegrees, duration, ERotateMode::FastBeyond360).SetRelative();
}

Tween DOLocalRotateBy(Transform& target, float byDegrees, float duration) {
    return DOLocalRotate(target, byDegrees, duration, ERotateMode::FastBeyond360).SetRelative();
}

// A punch has no end value: the driver gets the swing's size and swings around the scale that the
// getter reports.
Tween DOPunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &target;
    // The duration is passed twice, first to the tweener through Make and then to the driver's
    // constructor. Both must be the same value.
    return Make<detail::PunchDriver>(
        "DOPunchScale", target, duration, [t] { return t->localScale(); },
        [t](Vec3 v) { t->SetLocalScale(v); }, punch, duration, vibrato, elasticity);
}

Tween DOPunchPosition(Transform& target, Vec3 punch, float duration, int vibrato,
                      float elasticity) {
    Transform* t = &target;
    // Uses the local position, so the punch direction is given in the parent's axes.
    return Make<detail::PunchDriver>(
        "DOPunchPosition", target, duration, [t] { return t->localPosition(); },
        [t](Vec3 v) { t->SetLocalPosition(v); }, punch, duration, vibrato, elasticity);
}

Tween DOPunchRotation(Transform& target, float punchDegrees, float duration, int vibrato,
                      float elasticity) {
    Transform* t = &target;
    return Make<detail::PunchDriver>(
        "DOPunchRotation", target, duration,
        [t] {
            // PunchDriver works on Vec3, so the single angle travels in x with y and z at zero.
            // The setter reads only x back, and the punch is packed in the same way.
            return Vec3{t->localRotation(), 0, 0};
        },
        [t](Vec3 v) { t->SetLocalRotation(v.x); }, Vec3{punchDegrees, 0, 0}, duration, vibrato,
        elasticity);
}

Tween DOFade(IColored& target, float endAlpha, float duration) {
    // Repeats the steps of Make, which accepts only a Transform as target.
    TweenManager* m = DOTween::Manager("DOFade");
    if (!m) return {};
    IColored* c = &target;
    // The setter fetches the current colour at each step and changes only its alpha, so a tint set
    // while the fade runs is kept.
    auto driver = std::make_unique<Value<float>>(
        [c] { return c->GetColor().a; }, [c](float a) { c->SetColor(c->GetColor().WithAlpha(a)); },
        endAlpha);
    // The tween is filed under the IColored pointer, so it is the IColored overload of DOKill that
    // finds it, not the Transform one.
    return m->CreateTweener(std::move(driver), duration).SetTarget(c);
}

Tween DOColor(IColored& target, Color end, float duration) {
    TweenManager* m = DOTween::Manager("DOColor");
    if (!m) return {};
    IColored* c = &target;
    // Drives all four channels, alpha included, so a DOFade running on the same target would
    // compete with it for the alpha.
    auto driver = std::make_unique<Value<Color>>([c] { return c->GetColor(); },
                                                 [c](Color v) { c->SetColor(v); }, end);
    return m->CreateTweener(std::move(driver), duration).SetTarget(c);
}

int DOKill(const Transform& target, bool complete) {
    // Asks for the current manager directly, since having none simply means there is nothing to
    // kill.
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTweensOf(&target, complete) : 0;
}

int DOKill(const IColored& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTweensOf(&target, complete) : 0;
}

}  // namespace hx
