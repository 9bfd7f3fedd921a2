#pragma once

#include "engine/time/Time.h"

namespace hexpop {

// Frame timers on the engine's scaled game time, queried every frame by their owners.
class IntervalTime {
public:
    explicit IntervalTime(float interval)
        : interval(interval), nextTime(hx::Time::time() + interval) {}
    IntervalTime(float startInterval, float interval)
        : interval(interval), nextTime(hx::Time::time() + startInterval) {}

    bool IsNextTime() {
        float now = hx::Time::time();
        if (now > nextTime) {
            nextTime = now + interval;
            return true;
        }
        return false;
    }
    void ForceNextTime() { nextTime = 0; }

    float interval;
    float nextTime;
};

// Keeps its schedule when a tick comes late: the lateness is taken off the next wait.
class HighIntervalTime {
public:
    explicit HighIntervalTime(float interval) : interval(interval) {}

    bool IsNextTime() {
        float now = hx::Time::time();
        float late = now - nextTime;
        if (late >= 0) {
            nextTime = now + interval - late;
            return true;
        }
        return false;
    }

    float interval;
    float nextTime = 0;
};

struct FloatRange {
    float x = 0;
    float y = 0;
};

class IntervalRandomTime {
public:
    IntervalRandomTime(float x, float y) : time{x, y} { RandomNextTime(); }

    void RandomNextTime();
    bool IsNextTime() const { return nextTime < hx::Time::time(); }
    bool IsAutoNextTime() {
        if (!IsNextTime()) return false;
        RandomNextTime();
        return true;
    }

    FloatRange time;
    float nextTime = 0;
};

}  // namespace hexpop
