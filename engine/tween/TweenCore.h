#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace hx {
class TweenManager;
}

namespace hx::detail {

// What a tween drives: reads its start when the tween starts and applies eased progress.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Startup(bool relative, bool from) = 0;
    // t: eased progress in the loop (0 at the start values, 1 at the end values);
    // loopOffset: loops completed so far for incremental loops, else 0.
    virtual void Apply(float t, int loopOffset) = 0;
};

enum class ETweenKind { Tweener, Sequence };

struct SequenceItem {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    double Full() const;
};

// The state of one tween or sequence. Owned by the manager (roots) or by its sequence.
struct TweenCore {
    TweenManager* manager = nullptr;
    ETweenKind kind = ETweenKind::Tweener;
    std::unique_ptr<TweenDriver> driver;  // none for delayed calls

    // Timing.
    float duration = 0;  // one loop of a tweener (sequences use seqDuration)
    float delay = 0;
    int loops = 1;  // -1: forever
    ELoopType loopType = ELoopType::Restart;
    EEase ease = EEase::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool from = false;
    bool autoKill = true;

    // Play state.
    bool playing = true;
    bool started = false;     // start values read
    bool startFired = false;  // OnStart delivered
    bool complete = false;
    bool killed = false;   // gone for good (roots) or disabled inside its sequence
    double elapsed = 0;    // roots: position on the full timeline, delay included
    double lastTime = -1;  // last rendered position on the full timeline
    int completedLoops = 0;

    // Grouping and lifetime.
    const void* targetKey = nullptr;
    std::shared_ptr<LifeToken> targetLife;
    std::shared_ptr<LifeToken> linkLife;
    std::string id;
    TweenCore* parent = nullptr;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences.
    std::vector<SequenceItem> items;  // ordered by start, then by insertion
    double seqDuration = 0;
    double lastInsertTime = 0;
    double seqPos = 0;  // children's timeline position at the last render
    int seqLoop = 0;
    bool seqFresh = true;  // the next forward pass starts the loop (callbacks at 0 fire)

    double LoopDuration() const { return kind == ETweenKind::Sequence ? seqDuration : duration; }
    // Delay plus every loop; infinity for infinite loops.
    double FullDuration() const;
    bool TargetAlive() const {
        return (!targetLife || targetLife->alive) && (!linkLife || linkLife->alive);
    }
    TweenCore* Root() {
        TweenCore* c = this;
        while (c->parent) c = c->parent;
        return c;
    }
    bool Locked() const;  // a sequence that has started takes no new items
};

// Moves a tween to a position on its full timeline (delay included), applying values and
// delivering callbacks. Safe against callbacks that kill the tween.
void Render(TweenCore& c, double t);
// Puts a started tween back at its start values without callbacks.
void RewindToStart(TweenCore& c);
// Forgets the start values so that the next render reads them again (incremental sequences).
void ResetStartup(TweenCore& c);
// Calls a user callback, logging an exception instead of letting it escape.
void Call(const std::function<void()>& fn, const char* what);

}  // namespace hx::detail
