/*
 * Evaluates a tween or sequence at an absolute time, not by a step: Render strips the delay,
 * splits the rest into a loop number and a position, applies the values through ApplyAt and then
 * fires callbacks. For a sequence, ApplyAt moves a playhead (seqLoop, seqPos, seqFresh) along the
 * timeline and calls Render on the children, so sequences can nest. User callbacks may kill the
 * tween, so killed is tested again before work goes on. A negative lastTime marks a tween not
 * rendered yet.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace hx::detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Loops passed in one update beyond this are skipped rather than replayed one by one.
constexpr int kMaxLoopsPerRender = 256;

float EaseOf(const TweenCore& c, float x) {
    if (c.curve) return c.curve->EvaluateNormalized(x);
    return Ease::Evaluate(c.ease, x);
}

bool IsBackward(const TweenCore& c, int loop) {
    return c.loopType == ELoopType::Yoyo && (loop % 2) == 1;
}

void RewindChildren(TweenCore& seq) {
    // Goes last to first so that, when several children drive the same value, the earliest child's
    // start value is written last and stays.
    for (size_t i = seq.items.size(); i-- > 0;) {
        auto& tween = seq.items[i].tween;
        if (tween && !tween->killed) RewindToStart(*tween);
    }
}

// Moves the children of a sequence from timeline position a to b, in time order forwards
// and in reverse order backwards. Callbacks fire when their time is crossed.
void MoveChildren(TweenCore& seq, double a, double b, bool includeStart) {
    if (b >= a) {
        for (size_t i = 0; i < seq.items.size(); ++i) {
            if (seq.killed) return;
            SequenceItem& item = seq.items[i];
            if (!item.tween) {
                // The span is open at a and closed at b, so a callback exactly where the last
                // update stopped doesn't fire twice. includeStart admits one at a on a fresh pass,
                // such as a callback at 0.
                if ((item.start > a || (includeStart && item.start == a)) && item.start <= b)
                    Call(item.callback, "a sequence callback");
                continue;
            }
            TweenCore& child = *item.tween;
            // A child not reached yet is left alone, so its start values are read only when the
            // playhead arrives.
            if (child.killed || (b < item.start && !child.started)) continue;
            // A child jumped over lands on its end: start 1, length 0.5 and b = 2 give 0.5.
            double local = std::clamp(b - item.start, 0.0, item.Full());
            if (local != child.lastTime) Render(child, local);
        }
    } else {
        for (size_t i = seq.items.size(); i-- > 0;) {
            if (seq.killed) return;
            SequenceItem& item = seq.items[i];
            if (!item.tween) {
                // Mirror of the forward span: a callback at a has already fired on the way there,
                // one at b fires now.
                if (item.start < a && item.start >= b) Call(item.callback, "a sequence callback");
                continue;
            }
            TweenCore& child = *item.tween;
            if (child.killed || (!child.started && child.lastTime < 0)) continue;
            double local = std::clamp(b - item.start, 0.0, item.Full());
            if (local != child.lastTime) Render(child, local);
        }
    }
}

void RenderSequence(TweenCore& c, int loop, double pos) {
    double d = c.seqDuration;
    auto childPosition = [&](int l, double p) {
        double x = d > 0 ? p / d : 1.0;
        if (IsBackward(c, l)) x = 1 - x;
        // The sequence's own ease bends the playhead; the clamp keeps an overshooting ease inside
        // the timeline.
        return std::clamp(static_cast<double>(EaseOf(c, static_cast<float>(x))) * d, 0.0, d);
    };
    // An earlier loop is reached by rewinding and replaying from loop 0, which fires the crossed
    // callbacks again.
    if (loop < c.seqLoop) {
        RewindChildren(c);
        c.seqLoop = 0;
        c.seqPos = 0;
        c.seqFresh = true;
    }
    // A jump from loop 0 to 1000 plays only loop 999 to its end before entering 1000.
    if (loop - c.seqLoop > kMaxLoopsPerRender) {
        c.seqLoop = loop - 1;
        c.seqPos = childPosition(c.seqLoop, 0);
    }
    while (c.seqLoop < loop && !c.killed) {
        double end = IsBackward(c, c.seqLoop) ? 0 : d;
        MoveChildren(c, c.seqPos, end, c.seqFresh);
        c.seqFresh = false;
        ++c.seqLoop;
        if (c.loopType == ELoopType::Yoyo) {
            // The next loop starts where this one ended, without a rewind, and seqFresh stays
            // false so that a callback at the turning point fires once.
            c.seqPos = end;
        } else {
            if (c.loopType == ELoopType::Restart) {
                RewindChildren(c);
            } else {
                // Children forget their start values and read the current ones in the next loop,
                // which makes the movement add up.
                for (auto& item : c.items)
                    if (item.tween) ResetStartup(*item.tween);
            }
            c.seqPos = 0;
            c.seqFresh = true;
        }
    }
    if (c.killed) return;
    double target = childPosition(loop, pos);
    MoveChildren(c, c.seqPos, target, c.seqFresh);
    c.seqFresh = false;
    c.seqPos = target;
}

void ApplyAt(TweenCore& c, int loop, double pos) {
    if (c.kind == ETweenKind::Sequence) {
        RenderSequence(c, loop, pos);
        return;
    }
    if (!c.driver) return;
    double d = c.duration;
    double x = d > 0 ? pos / d : 1.0;
    if (IsBackward(c, loop)) x = 1 - x;
    c.driver->Apply(EaseOf(c, static_cast<float>(x)),
                    c.loopType == ELoopType::Incremental ? loop : 0);
}

}  // namespace

double SequenceItem::Full() const {
    return tween ? tween->FullDuration() : 0;
}

double TweenCore::FullDuration() const {
    if (loops < 0) return kInfinity;
    // Delay 0.5 and three loops of 2 give 6.5; the delay counts once, and 0 loops count as one.
    return delay + LoopDuration() * std::max(loops, 1);
}

bool TweenCore::Locked() const {
    return started || lastTime >= 0;
}

void Call(const std::function<void()>& fn, const char* what) {
    if (fn) Engine::Guard(what, fn);
}

void Render(TweenCore& c, double t) {
    if (c.killed) return;
    t = std::clamp(t, 0.0, c.FullDuration());
    // The time is still recorded, so a parent sequence doesn't render this child again for the
    // same position.
    if (!c.TargetAlive()) {
        c.lastTime = t;
        return;
    }
    if (t < c.delay) {
        // Back before the start (a rewinding sequence): the start values again.
        if (c.started) ApplyAt(c, 0, 0);
        c.complete = false;
        c.completedLoops = 0;
        c.lastTime = t;
        return;
    }
    if (!c.started) {
        c.started = true;
        if (c.driver) c.driver->Startup(c.relative, c.from);
        // Kept apart from started, which ResetStartup clears: start values may be read again, but
        // OnStart fires once.
        if (!c.startFired) {
            c.startFired = true;
            Call(c.onStart, "OnStart");
            if (c.killed) return;
        }
    }
    const double d = c.LoopDuration();
    const int loopCount = c.loops < 0 ? -1 : std::max(c.loops, 1);
    const double u = t - c.delay;
    int loop = 0;
    double pos = 0;
    bool end = false;
    // Zero length would divide by zero below, so the tween ends at once, even with infinite loops.
    if (d <= 0) {
        loop = loopCount < 0 ? 0 : loopCount - 1;
        end = true;
    } else if (loopCount > 0 && t >= c.FullDuration()) {
        // The end belongs to the last loop: three loops of 2 at 6 give loop 2 at position 2, not
        // loop 3 at 0.
        loop = loopCount - 1;
        pos = d;
        end = true;
    } else {
        // At 5 with loops of 2 this gives loop 2, position 1. The cap keeps the cast within int.
        double whole = std::min(std::floor(u / d), 1e9);
        loop = static_cast<int>(whole);
        pos = u - whole * d;
    }
    ApplyAt(c, loop, pos);
    if (c.killed) return;
    c.lastTime = t;
    Call(c.onUpdate, "OnUpdate");
    if (c.killed) return;
    int done = end ? std::max(loopCount, loop + 1) : loop;
    if (done > c.completedLoops) {
        int steps = std::min(done - c.completedLoops, kMaxLoopsPerRender);
        c.completedLoops = done;
        for (int i = 0; i < steps && !c.killed; ++i) Call(c.onStepComplete, "OnStepComplete");
        if (c.killed) return;
    } else {
        // Moving back lowers the count, so OnStepComplete fires again for loops played anew.
        c.completedLoops = done;
    }
    if (end) {
        if (!c.complete) {
            c.complete = true;
            Call(c.onComplete, "OnComplete");
        }
    } else {
        c.complete = false;
    }
}

void RewindToStart(TweenCore& c) {
    if (c.started && c.TargetAlive()) {
        if (c.kind == ETweenKind::Sequence) {
            RewindChildren(c);
        } else if (c.driver) {
            c.driver->Apply(0, 0);
        }
    }
    c.seqLoop = 0;
    c.seqPos = 0;
    c.seqFresh = true;
    c.complete = false;
    c.completedLoops = 0;
    // A started tween keeps its start values and rests at 0; an unstarted one returns to the
    // unrendered mark.
    c.lastTime = c.started ? 0 : -1;
}

// Unlike RewindToStart this applies no values; it makes the next Render past the delay read the
// start values afresh, down through nested children.
void ResetStartup(TweenCore& c) {
    c.started = false;
    c.complete = false;
    c.completedLoops = 0;
    c.lastTime = -1;
    c.seqLoop = 0;
    c.seqPos = 0;
    c.seqFresh = true;
    for (auto& item : c.items)
        if (item.tween) ResetStartup(*item.tween);
}

}  // namespace hx::detail
