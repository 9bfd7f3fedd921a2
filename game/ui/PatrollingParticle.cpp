/*
 * Runs an endless coroutine that waits checkInterval seconds, then copies the particles out, adds
 * a velocity kick towards the system's origin to each, and writes them back.
 */
#include "game/ui/PatrollingParticle.h"

namespace hexpop {

void PatrollingParticle::Start() {
    StartCoroutine(PatrolRoutine());
}

hx::Routine PatrollingParticle::PatrolRoutine() {
    for (;;) {
        co_await hx::WaitForSeconds(checkInterval);
        Patrol();
    }
}

void PatrollingParticle::Patrol() {
    hx::ParticleSystem* system = fireflySystem.Get();
    if (!system) return;
    system->GetParticles(particles_);
    for (hx::Particle& p : particles_) {
        const float distance = p.position.Magnitude();
        // A particle exactly at the origin has no direction, and its zero distance would be a
        // divisor below.
        if (distance <= 0) continue;
        // Unit vector to the origin: (3, 4, 0) has distance 5 and gives (-0.6, -0.8, 0).
        const hx::Vec3 home = p.position * (-1.0f / distance);
        p.velocity = p.velocity + home * (distance > boundary ? strengthOut : strengthIn);
    }
    system->SetParticles(particles_);
}

}  // namespace hexpop
