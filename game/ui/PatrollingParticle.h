#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Routine.h"

namespace hexpop {

// Keeps fireflies around the centre of their system: every checkInterval seconds each one is
// pushed towards the centre, gently once it has strayed past the boundary and firmly inside.
class PatrollingParticle : public hx::Component {
public:
    hx::Ref<hx::ParticleSystem> fireflySystem;
    float boundary = 5;
    float checkInterval = 0.2f;
    float strengthOut = 0.2f;
    float strengthIn = 1.0f;

    // One push of every live particle.
    void Patrol();

    void Start() override;

private:
    hx::Routine PatrolRoutine();
    std::vector<hx::Particle> particles_;
};

}  // namespace hexpop
