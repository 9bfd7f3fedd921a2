#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/RecordReader.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace hx {

// How a tween with several loops runs them: each from the start again, back and forth, or
// each continuing from where the last ended (a move by 1 repeated 3 times moves by 3).
enum class ELoopType { Restart, Yoyo, Incremental };

namespace detail {
struct TweenCore;

// Tweens are grouped by the address of their target's most derived object, so a sprite
// registered through its IColored face is found again through the sprite itself.
template <class T>
const void* TargetKey(const T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return target ? dynamic_cast<const void*>(target) : nullptr;
    else
        return static_cast<const void*>(target);
}

template <class T>
std::shared_ptr<LifeToken> TargetLife(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target ? target->Life() : nullptr;
    } else if constexpr (std::is_polymorphic_v<T>) {
        auto* object = dynamic_cast<const Object*>(target);
        return object ? object->Life() : nullptr;
    } else {
        return nullptr;
    }
}
}  // namespace detail

// A checked handle to a tween or a sequence, DOTween style: settings chain
//   hx::DOMove(transform, {1, 2, 0}, 0.5f).SetEase(hx::EEase::OutBack).OnComplete(done);
// A tween starts at the first tween update after its creation; its start values are read
// when it actually starts (after its delay). Once a tween is killed (or has completed with
// auto-kill, the default) its handles are inert: every call on them is harmless and the
// queries answer "inactive".
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    bool IsActive() const;    // created, not killed
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // reached its end (a tween with auto-kill off stays active)
    bool IsSequence() const;
    bool IsNested() const;  // inside a sequence, which then controls it
    // Time played, without the delay; with loops, over all loops played so far.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (infinity for infinite loops); without the delay.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    const std::string& Id() const;

    // Settings. Delay, relative and from are read when the tween starts; a tween added to a
    // sequence has its timing fixed at that moment.
    Tween SetEase(EEase ease);
    Tween SetEase(const AnimationCurve& curve);
    // count -1: forever. Inside a sequence only the outermost sequence may loop forever.
    Tween SetLoops(int count, ELoopType type = ELoopType::Restart);
    Tween SetDelay(float seconds);
    // The end value given at creation is an offset from the start value.
    Tween SetRelative(bool relative = true);
    // Runs from the given value to the value the target has when the tween starts.
    Tween From(bool relative = false);
    // true: real time, ignoring the time scale and the paused game clock.
    Tween SetUpdate(bool ignoreTimeScale);
    // false: the tween stays alive after completing, so it can be restarted.
    Tween SetAutoKill(bool autoKill);
    // Groups the tween under a target for KillTweensOf; an Object target also ends the tween
    // quietly when it is destroyed.
    template <class T>
    Tween SetTarget(const T* target) {
        return SetTargetKey(detail::TargetKey(target), detail::TargetLife(target));
    }
    // Ends the tween quietly when object is destroyed, without changing its target.
    Tween SetLink(const Object* object);
    Tween SetId(std::string id);

    Tween OnStart(std::function<void()> callback);         // once, when it first starts
    Tween OnUpdate(std::function<void()> callback);        // every update, after the value
    Tween OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Tween OnComplete(std::function<void()> callback);      // once, after the final value
    Tween OnKill(std::function<void()> callback);          // when killed or auto-killed

    // Control. On a tween inside a sequence these do nothing (Kill disables it there).
    void Pause();
    void Play();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind();  // back to the start values, paused
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a time (without the delay, loops included) and applies the values there.
    void Goto(float seconds, bool andPlay = false);

    // Sequences (hx::DOTween::Sequence()). Only before the sequence has started; a tween
    // added to a sequence is controlled by it from then on.
    Tween Append(Tween tween);
    Tween Join(Tween tween);  // at the start of the last tween or interval added
    Tween Prepend(Tween tween);
    Tween Insert(float atSeconds, Tween tween);
    Tween AppendInterval(float seconds);
    Tween PrependInterval(float seconds);
    Tween AppendCallback(std::function<void()> callback);
    Tween PrependCallback(std::function<void()> callback);
    Tween InsertCallback(float atSeconds, std::function<void()> callback);

    bool operator==(const Tween& other) const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenManager;
    Tween SetTargetKey(const void* key, std::shared_ptr<LifeToken> life);
    std::shared_ptr<detail::TweenCore> Lock() const;
    std::weak_ptr<detail::TweenCore> core_;
};

// A sequence is a tween that plays other tweens and callbacks on its timeline.
using Sequence = Tween;

}  // namespace hx

HX_ENUM_NAMES(hx::ELoopType, {hx::ELoopType::Restart, "Restart"}, {hx::ELoopType::Yoyo, "Yoyo"},
              {hx::ELoopType::Incremental, "Incremental"});
