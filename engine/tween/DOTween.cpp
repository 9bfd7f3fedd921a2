/*
 * Forwards static calls to the TweenManager that is current at the time of the call. The To
 * overloads meet in one template, which wraps getter, setter and end value in a driver and hands
 * that to the manager. Each entry point here obtains the manager through Manager, which does the
 * logging, so callers only choose a neutral result: an empty handle, 0, or nothing.
 */
#include "engine/tween/DOTween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenDrivers.h"

namespace hx {

namespace {

// The manager is looked up before the arguments are checked, so without one only that error is
// logged. The end value has the same type T as the getter and setter, which lets one template
// serve floats, vectors and colours.
template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    TweenManager* m = DOTween::Manager("DOTween::To");
    if (!m) return {};
    // Calling an empty std::function throws, so a missing accessor is refused here, before a
    // driver can hold it.
    if (!getter || !setter) {
        Log::Error("DOTween::To needs a getter and a setter");
        return {};
    }
    return m->CreateTweener(
        std::make_unique<detail::ValueDriver<T>>(std::move(getter), std::move(setter), end),
        duration);
}

}  // namespace

// Returns null after logging, so callers must still test the result; what is the call name put at
// the front of the message.
TweenManager* DOTween::Manager(const char* what) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Error(std::string(what) +
                   ": no tween manager (engine.AddSubsystem<hx::TweenManager>() first)");
    }
    return m;
}

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
    return MakeTo<float>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                  float duration) {
    return MakeTo<Vec2>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                  float duration) {
    return MakeTo<Vec3>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration) {
    return MakeTo<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween DOTween::Sequence() {
    TweenManager* m = Manager("DOTween::Sequence");
    return m ? m->CreateSequence() : Tween{};
}

Tween DOTween::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    TweenManager* m = Manager("DOTween::DelayedCall");
    return m ? m->DelayedCall(seconds, std::move(callback), ignoreTimeScale) : Tween{};
}

// The result is the count reported by the manager, or 0 when there is none.
int DOTween::KillById(const std::string& id, bool complete) {
    TweenManager* m = Manager("DOTween::Kill");
    return m ? m->KillById(id, complete) : 0;
}

int DOTween::KillAll(bool complete) {
    TweenManager* m = Manager("DOTween::KillAll");
    return m ? m->KillAll(complete) : 0;
}

void DOTween::SetTweensCapacity(int tweens, int sequences) {
    if (TweenManager* m = Manager("DOTween::SetTweensCapacity")) m->SetCapacity(tweens, sequences);
}

}  // namespace hx
