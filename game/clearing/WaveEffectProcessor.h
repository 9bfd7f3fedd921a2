#pragma once

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace hexpop {

class Ball;

// The ripple around a landing ball: ring by ring, each ball's visual is pushed away from the
// landing point and springs back, each ring a little less.
class WaveEffectProcessor : public SingletonBehaviour<WaveEffectProcessor> {
public:
    static constexpr float kAttenuation = 0.05f;

    hx::RoutineHandle AnimateWaveEffect(Ball* ballLaunched, hx::Vec3 stopPos, int maxLayers,
                                        float waveRadius, float waveDuration,
                                        float delayBetweenLayers, float delayBeforeStart);

private:
    hx::Routine Wave(hx::Ref<Ball> ballLaunched, hx::Vec3 origin, int maxLayers, float radius,
                     float waveDuration, float delayBetweenLayers, float delayBeforeStart);
};

}  // namespace hexpop
