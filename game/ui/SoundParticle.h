#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// Sounds of a particle effect, called by its particle events, on the effect's own audio
// source: the whoosh when it stops, the hit when a particle strikes.
class SoundParticle : public hx::Component {
public:
    void Stop();
    void Hit();
};

}  // namespace hexpop
