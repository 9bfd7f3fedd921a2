#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace hx::detail {

inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Drives a value through a getter and a setter from its start to an end value.
template <class T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(end) {}

    void Startup(bool relative, bool from) override {
        T current = getter_();
        T given = relative ? current + endInput_ : endInput_;
        start_ = from ? given : current;
        end_ = from ? current : given;
        Adjust();
    }
    void Apply(float t, int loopOffset) override {
        T change = end_ - start_;
        setter_(start_ + change * (static_cast<float>(loopOffset) + t));
    }

protected:
    virtual void Adjust() {}
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endInput_;
    T start_{};
    T end_{};
};

// A rotation that takes the shorter way round to the end angle.
class ShortestAngleDriver : public ValueDriver<float> {
public:
    using ValueDriver<float>::ValueDriver;

protected:
    void Adjust() override { end_ = start_ + Mathf::DeltaAngle(start_, end_); }
};

// A punch: an oscillation around the start value that decays back to it. The first swing
// reaches start + punch; later swings alternate in sign, shrink linearly and overshoot the
// start by elasticity (0: never past the start, 1: as far the other way).
class PunchDriver : public TweenDriver {
public:
    PunchDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                float duration, int vibrato, float elasticity)
        : getter_(std::move(getter)), setter_(std::move(setter)), punch_(punch) {
        segments_ = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        elasticity_ = Mathf::Clamp01(elasticity);
    }
    void Startup(bool, bool) override { start_ = getter_(); }
    void Apply(float t, int) override { setter_(start_ + punch_ * Offset(t)); }

    // The punch's share at eased progress t: 0 at both ends, 1 at the first peak.
    float Offset(float t) const {
        t = Mathf::Clamp01(t);
        float x = t * static_cast<float>(segments_);
        int k = std::min(static_cast<int>(x), segments_ - 1);
        float a = Waypoint(k);
        float b = Waypoint(k + 1);
        float f = x - static_cast<float>(k);
        float smooth = -0.5f * (std::cos(kPi * f) - 1);
        return a + (b - a) * smooth;
    }

private:
    float Waypoint(int i) const {
        if (i <= 0 || i >= segments_) return 0;
        if (i == 1) return 1;
        float decay = static_cast<float>(segments_ - i) / static_cast<float>(segments_);
        float sign = (i % 2 == 1) ? 1.0f : -elasticity_;
        return sign * decay;
    }

    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    Vec3 punch_;
    Vec3 start_{};
    int segments_ = 2;
    float elasticity_ = 1;
};

}  // namespace hx::detail
