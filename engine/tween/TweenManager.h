#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace hx {

class GameObject;

namespace detail {
class TweenDriver;
struct TweenCore;
}  // namespace detail

// The tween subsystem: owns every running tween and advances them once a frame, after the
// routines (engine.AddSubsystem<hx::TweenManager>()). Tweens run on game time (scaled,
// stopped while the game clock is paused) unless SetUpdate(true) puts them on real time.
//
// Capacity: SetCapacity(tweens, sequences) reserves room for that many live tweens and
// sequences (nested ones included). Going past it never refuses a tween, since a refused
// tween would leave its completion callback unfired and the game waiting: the capacity grows
// by half and a warning says so, once per growth.
class TweenManager : public Subsystem {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    TweenManager();
    ~TweenManager() override;

    // The current engine's tween manager, or null when it has none.
    static TweenManager* Current();

    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    int liveTweens() const { return liveTweens_; }        // tweeners, nested ones included
    int liveSequences() const { return liveSequences_; }  // sequences, nested ones included
    // Top-level tweens and sequences that are active and not paused or complete.
    int PlayingCount() const;

    // New tweens use this ease unless told otherwise (OutQuad, as DOTween does).
    void SetDefaultEase(EEase ease) { defaultEase_ = ease; }
    EEase defaultEase() const { return defaultEase_; }

    // Creation; the DOTween facade and the shortcuts (DOMove, DOFade...) call these.
    Tween CreateTweener(std::unique_ptr<detail::TweenDriver> driver, float duration);
    Tween CreateSequence();
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

    // Kills the tweens whose target is target (see Tween::SetTarget; shortcuts target what
    // they drive). A matching tween inside a sequence is disabled there: it applies nothing
    // more and its sequence runs on. Returns how many were killed.
    template <class T>
    int KillTweensOf(const T* target, bool complete = false) {
        return KillByKey(detail::TargetKey(target), complete);
    }
    // Kills the tweens whose target is the object, its transform or one of its components.
    int KillTweensOnObject(const GameObject& object, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);
    template <class T>
    bool IsTweening(const T* target) const {
        return IsTweeningKey(detail::TargetKey(target));
    }
    template <class T>
    int PauseTweensOf(const T* target) {
        return SetPlayingByKey(detail::TargetKey(target), false);
    }
    template <class T>
    int PlayTweensOf(const T* target) {
        return SetPlayingByKey(detail::TargetKey(target), true);
    }

    void OnAfterRoutines() override;

    // Used by Tween handles.
    void Kill(detail::TweenCore& core, bool complete);
    void Complete(detail::TweenCore& core);
    bool Nest(detail::TweenCore& sequence, detail::TweenCore& child);

private:
    int KillByKey(const void* key, bool complete);
    bool IsTweeningKey(const void* key) const;
    int SetPlayingByKey(const void* key, bool playing);
    int KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete);
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    void Counted(const detail::TweenCore& core, int delta);
    void KillQuietly(detail::TweenCore& core);
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> roots_;
    int tweenCapacity_ = kDefaultTweenCapacity;
    int sequenceCapacity_ = kDefaultSequenceCapacity;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    EEase defaultEase_ = EEase::OutQuad;
};

}  // namespace hx
