#pragma once

#include "engine/core/RecordReader.h"

namespace hexpop {

// What may remove a ball; set per template.
struct DestroyProperties {
    bool destroyByExplosion = true;
    bool destroyByTouch = false;
    bool destroyOnFall = false;
};

inline void ReadRecord(const hx::RecordReader& r, DestroyProperties& p) {
    r.Field("destroyByExplosion", p.destroyByExplosion)
        .Field("destroyByTouch", p.destroyByTouch)
        .Field("destroyOnFall", p.destroyOnFall);
}

}  // namespace hexpop
